/*
 * Opens, creates and imports into the three databases, which are either SQLite files in a folder
 * or a PostgreSQL server named by a URI (isServerLocation tells them apart). openConnection
 * registers a Qt SQL connection under a name the caller picks; for the register's SQLite file it
 * also picks the journal mode from the file system of its folder, asked of statfs or of a probe
 * set by setFileSystemProbe. createDatabase, openDatabase and importSqlFile all go through
 * openConnection and then applySchema or runSqlScript, and on failure they remove the connection,
 * plus any file they just made, before throwing kv::Error naming the database. runSqlScript cuts a
 * script with splitSqlScript and runs it inside one write transaction, the same
 * begin/rollback/commit pattern WriteTransaction gives other callers. Process-wide state: the
 * probe, the set of folders already warned about, and atomic counters that make temporary
 * connection names unique.
 */
#include "Database.h"

#include "core/RegisterSchema.h"
#include "core/SqlDialect.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "tools/Win1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>

#include <QMutex>
#include <QSet>
#include <QTextStream>

#include <atomic>
#include <sys/vfs.h>

namespace kv {

namespace {

// Given to SQLite as QSQLITE_BUSY_TIMEOUT: a statement meeting a locked database retries for up to
// 10 seconds before it fails as busy.
constexpr int BusyTimeoutMs = 10000;

// Runs one statement and throws kv::Error with the database's text on failure; any result rows are
// discarded.
void execOrThrow(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw Error(SqlErrorText(q.lastError()));
}

} // namespace

QString databaseFileName(DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Catalog: return QStringLiteral("catalog.sqlite");
    case DatabaseKind::Registry: return QStringLiteral("register.sqlite");
    case DatabaseKind::Report: return QStringLiteral("reports.sqlite");
    }
    return {};
}

QString databaseAlias(DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Catalog: return QStringLiteral("KMDB_Catalog");
    case DatabaseKind::Registry: return QStringLiteral("KMDB_Registry");
    case DatabaseKind::Report: return QStringLiteral("KMDB_Report");
    }
    return {};
}

// dir is used as given, so a relative folder yields a relative path.
QString databasePath(DatabaseKind kind, const QString &dir)
{
    return QDir(dir).filePath(databaseFileName(kind));
}

// ------------------------------------------------------------------ file systems

namespace {

// The mount type of the longest mount point holding dir, from the kernel's
// table of this process's mounts ("fuse.sshfs", "fuseblk", ...).
QString mountTypeOf(const QString &dir)
{
    // When the table cannot be read the type is empty, and FileSystemTypeOf then answers plain
    // "fuse".
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // The canonical path resolves symlinks so it compares with the mount points the kernel lists;
    // for a folder that does not exist it is empty, and then only "/" holds it.
    const QString path = QFileInfo(dir).canonicalFilePath();
    QString best, type;
    QTextStream in(&f);
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        // id parent dev root mountpoint options [optional...] - type source options
        const QStringList parts = line.split(QLatin1Char(' '));
        // The optional fields vary in number, so the type is found just after the "-" separator,
        // not at a fixed column.
        const qsizetype dash = parts.indexOf(QStringLiteral("-"));
        if (parts.size() < 5 || dash < 0 || dash + 1 >= parts.size())
            continue;
        QString point = parts.at(4);
        // mountinfo writes a space in a mount point as \040; other escapes are left as they are.
        point.replace(QLatin1String("\\040"), QLatin1String(" "));
        // Appending '/' keeps "/mnt/a" from holding "/mnt/ab"; "/" is tested apart because "/"
        // plus '/' would be "//".
        const bool holds = point == QLatin1String("/") || path == point || path.startsWith(point + QLatin1Char('/'));
        // Longest point wins: for "/home/u/reg", "/home" beats "/"; with ">=" a later line for the
        // same point replaces an earlier one.
        if (holds && point.size() >= best.size()) {
            best = point;
            type = parts.at(dash + 1);
        }
    }
    return type;
}

// Empty until setFileSystemProbe sets one; it is read and replaced without a lock.
FileSystemProbe &probe()
{
    static FileSystemProbe p;
    return p;
}

QString fileSystemOf(const QString &dir)
{
    // An empty std::function tests false, so without a probe the statfs check runs.
    return probe() ? probe()(dir) : FileSystemTypeOf(dir);
}

} // namespace

QString FileSystemTypeOf(const QString &dir)
{
    struct statfs st {};
    // A folder statfs cannot examine (missing, no permission) counts as local, which leads to WAL.
    if (::statfs(QFile::encodeName(dir).constData(), &st) != 0)
        return QStringLiteral("local");
    switch (static_cast<unsigned long>(st.f_type)) {
    case 0x6969: return QStringLiteral("nfs");
    case 0x517B: return QStringLiteral("smb");
    case 0xFF534D42: return QStringLiteral("cifs");
    case 0xFE534D42: return QStringLiteral("smb2");
    case 0x73757245: return QStringLiteral("coda");
    case 0x5346414F:
    case 0x6B414653: return QStringLiteral("afs");
    case 0x01021997: return QStringLiteral("9p");
    case 0x00C36400: return QStringLiteral("ceph");
    // This type alone does not tell the FUSE subtype, so the mount table is asked; "fuse.sshfs" or
    // "fuseblk" pass through, anything else becomes plain "fuse".
    case 0x65735546: {
        const QString type = mountTypeOf(dir);
        return type.startsWith(QLatin1String("fuse")) ? type : QStringLiteral("fuse");
    }
    default: return QStringLiteral("local");
    }
}

// An empty type also counts as not networked, so a probe answering "" leads to WAL.
bool IsNetworkFileSystem(const QString &type)
{
    // A FUSE mount on a block device (ntfs-3g, exFAT) is a local disk.
    return type != QLatin1String("local") && type != QLatin1String("fuseblk") && !type.isEmpty();
}

// Moving the old probe out and the new one in lets a test put back the previous probe afterwards;
// passing an empty function brings back the statfs check.
FileSystemProbe setFileSystemProbe(FileSystemProbe p)
{
    FileSystemProbe previous = std::move(probe());
    probe() = std::move(p);
    return previous;
}

// A server connection: the password comes from libpq's own places
// (~/.pgpass, PGPASSWORD), so no message can show it.
void openServerConnection(const QString &uri, const QString &connectionName)
{
    const ServerAddress a = parseServerUri(uri);
    // Qt replaces a connection already registered under this name.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    // Invalid when the QPSQL plugin cannot be loaded.
    if (!db.isValid())
        throw Error(QStringLiteral("Драйвер PostgreSQL (QPSQL) не установлен"));
    db.setHostName(a.host);
    db.setPort(a.port);
    db.setUserName(a.user);
    db.setDatabaseName(a.database);
    db.setConnectOptions(a.options);
    // On failure the connection stays registered under connectionName; the callers'
    // closeConnection removes it.
    if (!db.open())
        throw Error(QStringLiteral("Нет связи с сервером баз данных [%1:%2]:\r\n%3")
                        .arg(a.host)
                        .arg(a.port)
                        .arg(SqlErrorText(db.lastError())));
}

namespace {

// Once per folder and process: every command of kvf and every reopening in
// the program would repeat it otherwise.
bool firstWarningFor(const QString &dir)
{
    // The mutex guards the set against concurrent callers; keys are the absolute folder strings
    // chooseJournal passes.
    static QMutex mutex;
    static QSet<QString> warned;
    QMutexLocker lock(&mutex);
    if (warned.contains(dir))
        return false;
    warned.insert(dir);
    return true;
}

QString pragmaResult(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw Error(SqlErrorText(q.lastError()));
    // The first column of the first row, or empty when there is none; journal_mode answers with
    // the mode now in effect.
    return q.next() ? q.value(0).toString() : QString();
}

// WAL where every process is on this host; a rollback journal on a share.
void chooseJournal(QSqlDatabase &db, const QString &path)
{
    // The folder of the file, also the key for the one-time warning.
    const QString dir = QFileInfo(path).absolutePath();
    const QString fs = fileSystemOf(dir);
    if (!IsNetworkFileSystem(fs)) {
        // The answer is not checked: a file that cannot enter WAL keeps its mode, with no warning.
        pragmaResult(db, QStringLiteral("PRAGMA journal_mode=WAL"));
        return;
    }
    // Leaving WAL needs the database to itself; while another workplace holds
    // it the mode stays, and the warning says so.
    QString mode;
    try {
        // SQLite refuses to leave WAL while other connections hold the file; the error is caught
        // and the current mode read so the warning can name it.
        mode = pragmaResult(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
    } catch (const Error &) {
        mode = pragmaResult(db, QStringLiteral("PRAGMA journal_mode"));
    }
    // The switch away from WAL is tried on every open; only the message is limited to once per
    // folder.
    if (!firstWarningFor(dir))
        return;
    QString text = QStringLiteral("Реестр заказов находится в сетевой папке (%1):\r\n%2\r\n"
                                  "Реестр ведется без журнала WAL, который в сетевых папках не работает. "
                                  "Надежный способ общей работы нескольких рабочих мест - сервер PostgreSQL.")
                       .arg(fs, dir);
    // E.g. another workplace keeps the file in WAL, the mode reads "wal", and the extra sentence
    // names it.
    if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        text += QStringLiteral("\r\nРежим журнала базы изменить не удалось (%1): база открыта другим рабочим местом.")
                    .arg(mode);
    ShowWarningBox(text);
}

// Opens the file (creating it when create is set) with the connection's settings.
void openConnection(DatabaseKind kind, const QString &path, const QString &connectionName)
{
    // A server URI stands where the file path would; kind matters only to the SQLite branch below.
    if (isServerLocation(path)) {
        openServerConnection(path, connectionName);
        return;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    // Connect options take effect only when set before open().
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!db.open())
        throw Error(SqlErrorText(db.lastError()));
    // Only the register gets a journal choice; catalog and reports keep the mode their file
    // already has.
    if (kind == DatabaseKind::Registry)
        chooseJournal(db, path);
}

void closeConnection(const QString &connectionName)
{
    {
        // The inner scope ends this handle before removeDatabase, which Qt expects to find no
        // handle to the connection still alive.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

// The backend of the open connection picks the SQLite or PostgreSQL text of the schema;
// runSqlScript runs it as one transaction, named after the database file in errors.
void applySchema(DatabaseKind kind, const QString &connectionName)
{
    const SqlBackend backend = sqlBackend(QSqlDatabase::database(connectionName, false));
    runSqlScript(connectionName, schemaSqlFor(backend, kind), databaseFileName(kind));
}

// On a server there is no file to look for, so a database counts as existing when any of its
// kind's tables are present.
bool hasTables(DatabaseKind kind, const QString &connectionName)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    return !existingTables(db, kind).isEmpty();
}

} // namespace

void createDatabase(DatabaseKind kind, const QString &dir)
{
    if (isServerLocation(dir)) {
        // The counter gives each call its own connection name ("kv_create_server_1", "_2", ...),
        // so simultaneous creations do not collide.
        static std::atomic<int> serverSerial{0};
        const QString conn = QStringLiteral("kv_create_server_%1").arg(++serverSerial);
        const QString where = locationDisplayName(dir);
        try {
            openConnection(kind, dir, conn);
            if (hasTables(kind, conn))
                throw Error(QStringLiteral("База данных [%1] уже существует").arg(databaseAlias(kind)));
            applySchema(kind, conn);
        } catch (const Error &e) {
            closeConnection(conn);
            throw Error(QStringLiteral("Ошибка создания базы данных [%1]:\r\n%2").arg(where, e.text()));
        }
        closeConnection(conn);
        return;
    }
    if (!QFileInfo(dir).isDir())
        throw Error(QStringLiteral("Каталог [%1] не найден").arg(dir));
    const QString path = databasePath(kind, dir);
    // An existing file is refused rather than overwritten.
    if (QFileInfo::exists(path))
        throw Error(QStringLiteral("База данных [%1] уже существует").arg(path));
    static std::atomic<int> serial{0};
    const QString conn = QStringLiteral("kv_create_%1").arg(++serial);
    try {
        openConnection(kind, path, conn);
        applySchema(kind, conn);
    } catch (const Error &e) {
        closeConnection(conn);
        // After the connection is closed, the half-built file is deleted so a later create or open
        // does not meet a partial schema.
        QFile::remove(path);
        throw Error(QStringLiteral("Ошибка создания базы данных [%1]:\r\n%2").arg(path, e.text()));
    }
    closeConnection(conn);
}

void openDatabase(DatabaseKind kind, const QString &dir, const QString &connectionName)
{
    const QString alias = databaseAlias(kind);
    // On success the connection stays open under the caller's name until closeDatabase.
    if (isServerLocation(dir)) {
        try {
            openConnection(kind, dir, connectionName);
            // On a server the schema is applied only when none of the kind's tables exist; the
            // register is upgraded either way.
            if (!hasTables(kind, connectionName))
                applySchema(kind, connectionName);
            if (kind == DatabaseKind::Registry)
                upgradeRegisterSchema(connectionName);
        } catch (const Error &e) {
            closeConnection(connectionName);
            throw Error(QStringLiteral("Ошибка подключения к базе данных [%1] (%2):\r\n%3")
                            .arg(alias, locationDisplayName(dir), e.text()));
        }
        return;
    }
    if (!QFileInfo(dir).isDir())
        throw Error(QStringLiteral("Ошибка подключения к базе данных [%1]:\r\nкаталог [%2] не найден")
                        .arg(alias, dir));
    const QString path = databasePath(kind, dir);
    // Read before opening, because SQLite creates a missing file on open; it decides both the
    // schema run and the cleanup.
    const bool exists = QFileInfo::exists(path);
    try {
        openConnection(kind, path, connectionName);
        if (!exists)
            applySchema(kind, connectionName);
        if (kind == DatabaseKind::Registry)
            upgradeRegisterSchema(connectionName);
    } catch (const Error &e) {
        closeConnection(connectionName);
        // Only a file this call created is deleted; an existing database is left on failure.
        if (!exists)
            QFile::remove(path);
        throw Error(QStringLiteral("Ошибка подключения к базе данных [%1] (%2):\r\n%3").arg(alias, path, e.text()));
    }
}

void closeDatabase(const QString &connectionName)
{
    closeConnection(connectionName);
}

std::vector<SqlStatement> splitSqlScript(const QString &script)
{
    static const QRegularExpression triggerStart(
        QStringLiteral("^CREATE\\s+(TEMP\\s+|TEMPORARY\\s+)?TRIGGER\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression endsWithEnd(QStringLiteral("\\bEND\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
    std::vector<SqlStatement> out;
    QString current;
    bool hasCode = false; // something besides blanks and comments
    int line = 1, startLine = 1;
    const qsizetype n = script.size();
    auto flush = [&]() {
        const QString text = current.trimmed();
        if (hasCode && !text.isEmpty())
            out.push_back(SqlStatement{text, startLine});
        current.clear();
        hasCode = false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        // The comment is skipped to its newline, which is counted and kept here because the loop's
        // ++i steps over it.
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < n && script.at(i) != QLatin1Char('\n'))
                ++i;
            if (i < n) {
                ++line;
                current += QLatin1Char('\n');
            }
            continue;
        }
        // A block comment becomes one space so the tokens on its two sides stay apart; newlines
        // inside it are still counted.
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            i += 2;
            while (i < n && !(script.at(i) == QLatin1Char('*') && i + 1 < n && script.at(i + 1) == QLatin1Char('/'))) {
                if (script.at(i) == QLatin1Char('\n'))
                    ++line;
                ++i;
            }
            ++i; // on the closing '/'
            current += QLatin1Char(' ');
            continue;
        }
        // Quoted text is copied as it stands, so semicolons and comment marks inside it neither
        // split nor vanish; '[' closes with ']', and a quote also marks the start of code.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            if (!hasCode) {
                hasCode = true;
                startLine = line;
            }
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            current += c;
            ++i;
            while (i < n) {
                const QChar d = script.at(i);
                current += d;
                if (d == QLatin1Char('\n'))
                    ++line;
                if (d == close) {
                    // A doubled quote is one quote character inside the literal.
                    if (close != QLatin1Char(']') && i + 1 < n && script.at(i + 1) == close) {
                        // Both quotes of the pair are kept, e.g. 'it''s' stays one literal, and i
                        // moves past the second.
                        current += close;
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            continue;
        }
        if (c == QLatin1Char(';')) {
            const QString sofar = current.trimmed();
            // Inside a trigger body semicolons end inner statements, so "CREATE TRIGGER t ...
            // BEGIN UPDATE b SET x=1;" keeps its ';' and the split waits for the text to end in
            // END.
            if (triggerStart.match(sofar).hasMatch() && !endsWithEnd.match(sofar).hasMatch()) {
                current += c;
                continue;
            }
            // The ending semicolon itself is not part of the statement text.
            flush();
            continue;
        }
        if (c == QLatin1Char('\n'))
            ++line;
        if (!c.isSpace() && !hasCode) {
            hasCode = true;
            startLine = line;
        }
        current += c;
    }
    // The last statement needs no semicolon.
    flush();
    return out;
}

// Returns how many statements were executed; skipped transaction lines and statements the dialect
// adapts to nothing are not counted.
int runSqlScript(const QString &connectionName, const QString &script, const QString &scriptName)
{
    // Anchored at both ends, so only a statement that is wholly BEGIN, COMMIT or END matches and
    // is skipped: the script already runs in one transaction.
    static const QRegularExpression transactionControl(
        QStringLiteral("^(BEGIN(\\s+(DEFERRED|IMMEDIATE|EXCLUSIVE))?(\\s+TRANSACTION)?|COMMIT(\\s+TRANSACTION)?|"
                       "END(\\s+TRANSACTION)?)$"),
        QRegularExpression::CaseInsensitiveOption);
    // ROLLBACK is refused rather than skipped: running it would end the transaction the script
    // runs in.
    static const QRegularExpression rollback(QStringLiteral("^ROLLBACK\\b"), QRegularExpression::CaseInsensitiveOption);

    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (db.isValid())
        reconnectIfLost(db);
    if (!db.isValid() || !db.isOpen())
        throw Error(QStringLiteral("База данных для сценария [%1] не открыта").arg(scriptName));
    const std::vector<SqlStatement> statements = splitSqlScript(script);
    const SqlBackend backend = sqlBackend(db);
    // A failing begin throws before any statement runs, with no rollback issued.
    for (const QString &begin : beginWriteStatements(backend))
        execOrThrow(db, begin);
    int run = 0, number = 0;
    for (const SqlStatement &st : statements) {
        // Skipped statements are numbered too, so the number in the message is the statement's
        // place in the script.
        ++number;
        QString failure;
        if (transactionControl.match(st.text).hasMatch())
            continue;
        if (rollback.match(st.text).hasMatch()) {
            failure = QStringLiteral("управление транзакцией в сценарии не допускается");
        } else {
            const QString text = adaptScriptStatement(backend, st.text);
            QSqlQuery q(db);
            if (text.isEmpty())
                ; // nothing to do on this back end
            else if (q.exec(text))
                ++run;
            else
                failure = SqlErrorText(q.lastError());
        }
        if (!failure.isEmpty()) {
            QSqlQuery r(db);
            // The rollback's own result is ignored; the error reported is the statement's.
            r.exec(QStringLiteral("ROLLBACK"));
            throw Error(QStringLiteral("Ошибка в операторе %1 (строка %2) сценария [%3]:\r\n%4\r\n(%5)")
                            .arg(QString::number(number), QString::number(st.line), scriptName, st.text, failure));
        }
    }
    try {
        // A script that wrote register rows leaves their number keys to the program.
        if (script.contains(QLatin1String("OrderLst"), Qt::CaseInsensitive)
            && existingTables(db, DatabaseKind::Registry).contains(QStringLiteral("OrderLst")))
            completeRegisterKeys(db);
        resumeKeySequences(db);
        // Inside the try so a failing key step or COMMIT rolls back everything the script did.
        execOrThrow(db, QStringLiteral("COMMIT"));
    } catch (const Error &e) {
        QSqlQuery r(db);
        r.exec(QStringLiteral("ROLLBACK"));
        throw Error(QStringLiteral("Ошибка завершения сценария [%1]:\r\n%2").arg(scriptName, e.text()));
    }
    return run;
}

int importSqlFile(DatabaseKind kind, const QString &dir, const QString &file)
{
    const bool server = isServerLocation(dir);
    const QString path = server ? dir : databasePath(kind, dir);
    // Checked first because opening a missing SQLite path would create an empty file; on a server,
    // existence is judged from its tables after connecting.
    if (!server && !QFileInfo::exists(path))
        throw Error(QStringLiteral("База данных [%1] не найдена").arg(path));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Не удается открыть файл [%1]:\r\n%2").arg(file, f.errorString()));
    const QByteArray bytes = f.readAll();
    // hasError is set by bytes that are not valid UTF-8; the whole file is then read as
    // Windows-1251 instead.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString script = utf8.decode(bytes);
    if (utf8.hasError())
        script = cp1251::decode(bytes);
    // Without this, the byte-order mark would stay in the first statement (trimming does not
    // remove it) and stop the ^-anchored BEGIN and CREATE TRIGGER patterns from matching.
    if (script.startsWith(QChar(0xFEFF)))
        script.remove(0, 1);

    static std::atomic<int> serial{0};
    const QString conn = QStringLiteral("kv_import_%1").arg(++serial);
    try {
        openConnection(kind, path, conn);
        if (server && !hasTables(kind, conn))
            throw Error(QStringLiteral("База данных [%1] на сервере [%2] не создана")
                            .arg(databaseAlias(kind), locationDisplayName(dir)));
        const int n = runSqlScript(conn, script, QFileInfo(file).fileName());
        closeConnection(conn);
        return n;
    } catch (...) {
        closeConnection(conn);
        throw;
    }
}

QString SqlErrorText(const QSqlError &e)
{
    // The driver's database text is preferred over the combined message when it has any.
    const QString db = e.databaseText().trimmed();
    return plainServerText(db.isEmpty() ? e.text().trimmed() : db);
}

// Runs the dialect's begin statements in order; m_db is a handle to the caller's connection.
WriteTransaction::WriteTransaction(const QSqlDatabase &db) : m_db(db)
{
    reconnectIfLost(m_db);
    for (const QString &begin : beginWriteStatements(sqlBackend(m_db))) {
        QSqlQuery q(m_db);
        if (!q.exec(begin)) {
            const QString text = SqlErrorText(q.lastError());
            // Only when a later begin statement fails is a transaction already open that needs
            // rolling back.
            if (begin != beginWriteStatements(sqlBackend(m_db)).first()) {
                QSqlQuery r(m_db);
                r.exec(QStringLiteral("ROLLBACK"));
            }
            m_done = true;
            throw Error(text);
        }
    }
}

WriteTransaction::~WriteTransaction()
{
    // Runs while commit has not succeeded, including after a failed COMMIT; its result is ignored,
    // so destruction never throws.
    if (!m_done) {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("ROLLBACK"));
    }
}

void WriteTransaction::commit()
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("COMMIT")))
        throw Error(SqlErrorText(q.lastError()));
    // Set only after COMMIT succeeds, so a failed commit leaves the destructor to roll back.
    m_done = true;
}

} // namespace kv
