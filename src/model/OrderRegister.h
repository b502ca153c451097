#pragma once
// The order register (table OrderLst of the register database) as every
// workplace of a configuration shares it: reads go to the database each
// time, every write is one short transaction, and the number of a row is
// unique regardless of letter case. The register window and kvf both work
// through this; neither keeps rows of its own between commands.
#include "tools/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace kv {

class TkvfOrder;

struct RegisterRow
{
    QString No;
    QDate RegDate;
    QString Customer;
    QString Object;
    QString Address;
    QString Phone;
    double Cost = 0;
    int Currency = 0;
    QString OrderFile; // file reference: "%" stands for the orders folder
    QString Note;
};

// The row an order gives, with the reference of its file (Note empty).
RegisterRow RegisterRowOf(const TkvfOrder &order, const QString &fileRef);

enum class RegisterFolder { Recycled, Archive };

// What became of the file of a row removed with its file.
struct MovedFile
{
    QString from;         // the file the row named
    QString to;           // where it is now; empty when it stayed
    QString target;       // where it was to go when the move failed
    int error = 0;        // the system's code of a failed move
    bool missing = false; // the row named no existing file
};

class TOrderRegister
{
public:
    // On a connection of the register database (TDM::connectionName).
    explicit TOrderRegister(const QString &connectionName);
    // On the register connection of the process-wide data module.
    TOrderRegister();

    // Reads; kv::Error on a database failure.
    QList<RegisterRow> rows() const; // by number
    int count() const;
    // The row with this number, letter case ignored (Windows-1251 rules).
    std::optional<RegisterRow> find(const QString &no) const;

    // Writes, each in one transaction; kv::Error on a database failure. Texts
    // are stored whole. False when a row with the number (any letter case) is
    // there already.
    bool add(const RegisterRow &row);
    // As add, for a row of an order file that must still be there once no
    // other workplace can write (kv::Error when it is not: it may have been
    // moved into the recycled or archive folder meanwhile).
    bool addFile(const RegisterRow &row);
    // Registers a saved order: the row of lastNo when the number changed
    // since (letter case ignored) and that row is still there, else the row
    // of the row's number in any letter case, is rewritten with every value
    // but the note; without either a row is added. One transaction, so two
    // workplaces saving one number cannot both add it; the file must be there
    // (kv::Error otherwise, as for addFile). True when a row was added.
    bool save(const RegisterRow &row, const QString &lastNo);
    // Rewrites date, customer, phone, object, address, cost and currency of
    // the row with exactly this number; false when it is gone.
    bool updateHeader(const QString &no, const RegisterRow &values);
    // Fields by name ("OrderFile", "Note", ...) of the row with exactly this
    // number; false when it is gone.
    bool updateFields(const QString &no, const QVariantMap &values);
    // Deletes the row with exactly this number; false when it was gone.
    bool remove(const QString &no);
    // Deletes the row with exactly this number and moves its file into the
    // recycled or archive folder (created when missing) under FreeTargetName,
    // as one step: the write lock is taken, the file moved, the row deleted
    // and the change committed, and the file goes back when that fails. So a
    // workplace registering the same file meanwhile finds either the row or
    // no file. A failed move or a missing file leaves the file where it is and
    // still deletes the row. nullopt when the row was gone; kv::Error on a
    // database failure.
    std::optional<MovedFile> removeMovingFile(const QString &no, RegisterFolder folder);
    void clear();

private:
    bool insert(const RegisterRow &row, bool fileMustExist);

    QString m_connection;
};

// ------------------------------------------------------------------ files

// Where a register row's file lies: the reference resolved against the
// orders folder and matched to the names that exist ("\" as a separator,
// letter case ignored, as the Windows program writes them).
QString RegisteredFilePath(const QString &fileRef);
// The reference stored for a file: relative to the orders folder when it lies there.
QString RegisterFileRef(const QString &path);

// The name a moved order file gets: its base name with every character that
// is unsafe in file names (and the full stop) replaced by "_", and its own
// extension, so that the file still opens as an order afterwards.
QString MovedFileBaseName(const QString &fileName);
// folder/base.ext, or the first free folder/base~N.ext for N = 1..9999;
// N = 10000 without a further test (the move then refuses to overwrite).
QString FreeTargetName(const QString &folder, const QString &fileName);

// Moves each file into the recycled or the archive folder (created when
// missing) under FreeTargetName. A missing file is warned about and skipped;
// a failed move shows its error. Returns the paths the files now have.
QStringList MoveOrderFiles(const QStringList &paths, RegisterFolder folder);

// ------------------------------------------------------------------ commands
// The register commands with their messages, shared by the window and kvf.

struct RegisterFilesResult
{
    int added = 0;
    int refused = 0; // no number, number registered already, unreadable file, failed write
    bool aborted = false;
};

// Reads every file in order and adds its row. A file without a number, or
// whose number is registered (any letter case), is refused with an error;
// a failed write asks whether to go on (OK / Abort).
RegisterFilesResult RegisterOrderFiles(TOrderRegister &reg, const QStringList &files);

// The file of a row, or the error naming number and path when it is missing.
std::optional<QString> ExistingOrderFile(const RegisterRow &row);

enum class RefreshResult { Refreshed, NoRow, MissingFile, LoadFailed, NumberChanged, WriteFailed };
// Reads the row's file again and rewrites its header values; the number and
// the file reference stay. Every outcome but Refreshed has been reported.
RefreshResult RefreshRegisterRow(TOrderRegister &reg, const QString &no);

// Deletes the rows of these numbers in this order and returns their files.
// A failed deletion reports the error and returns nothing (rows deleted
// before it stay deleted).
QStringList DeleteRegisterRows(TOrderRegister &reg, const QStringList &numbers);

// Deletes the rows and moves their files: into the archive folder when
// archiving, into the recycled folder when deleting with moveToRecycled,
// otherwise the files stay where they are. Each row goes with its file in one
// step (TOrderRegister::removeMovingFile); a failed deletion is reported and
// ends the command, the rows before it being gone with their files. Returns
// the moved files' new paths.
QStringList RemoveRegisterRows(TOrderRegister &reg, const QStringList &numbers, bool archive, bool moveToRecycled);

// Empties the register; the order files stay. False after reporting an error.
bool EmptyRegister(TOrderRegister &reg);

} // namespace kv
