#pragma once
// Bringing a shop's Paradox tables (the documentation of its hardware maker
// and its order register, as the program it used before kept them) into the
// catalogue and the register. Tables and fields are matched by name, letter
// case ignored; every value is checked against the column it goes into and
// a value that does not fit is reported and its row left out, never cut.
// Every source file is read whole before anything is written, and the
// writing is one transaction: a damaged file leaves the target untouched.
#include "core/RegisterSchema.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace kv {

struct ParadoxImportedTable
{
    QString file;  // the source file name
    QString table; // the table written
    qint64 read = 0;
    qint64 written = 0;
};

struct ParadoxImportReport
{
    QList<ParadoxImportedTable> tables;
    QStringList warnings; // unknown tables and fields, missing fields, values left out
};

// done of total steps (a row read or written is one step); what names the
// table being worked on. Called often: keep it cheap.
using ParadoxProgress = std::function<void(qint64 done, qint64 total, const QString &what)>;

// Imports every table of sourceDir whose file name (NAME.DB) is a catalogue
// table into the catalogue at target (a folder, where a missing catalogue
// file is created, or a server URI). A target table that holds rows is
// refused unless replace is set, when its rows are deleted first; tables the
// source lacks are left alone. Throws kv::Error naming the file or the
// table; nothing is written then.
ParadoxImportReport importParadoxCatalog(const QString &sourceDir, const QString &target, bool replace,
                                         const ParadoxProgress &progress = {});

// Imports the order register table (ORDERLST.DB) into the register on the
// named connection. References are kept as stored; a number the register or
// an earlier row of the file has already (letter case ignored) refuses the
// whole import unless skipDuplicates is set, when such rows are left out
// and reported. One file holds one order, as when orders are registered:
// a row imported takes its file's reference away from every other row
// (releaseRegisterFileRef, resolving references with resolve), so of rows
// naming one file the last one of the source keeps it; each reference taken
// away is reported. Throws kv::Error; nothing is written then.
ParadoxImportReport importParadoxRegister(const QString &file, const QString &connectionName,
                                          bool skipDuplicates, const RegisterFileResolver &resolve,
                                          const ParadoxProgress &progress = {});

} // namespace kv
