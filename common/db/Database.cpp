/*
 * Creates and opens database files on SQLite and offers them through calls that follow Jet's rules
 * and error numbers. The ways of making or opening a database end with one Connection held in
 * Impl, and the later calls go through it. A key must be applied straight after the handle opens,
 * before a statement reads or writes the file. SQL text is translated from Jet's dialect first,
 * then either executed or turned into a dynaset or snapshot that works on the same connection. The
 * guards at the end tie a transaction to a scope, so an early exit still ends it.
 */
#include "db/Database.h"

#include "db/Catalog.h"
#include "db/CompleteFile.h"
#include "db/Condition.h"
#include "db/ConnectString.h"
#include "db/Connection.h"
#include "db/JetLike.h"
#include "db/JetSql.h"
#include "db/Recordset.h"
#include "db/RecordsetFactory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace tamion::db {

using detail::Connection;

namespace {

// createOn stores the locale under this name and open reads it back, so a change here would lose
// the locale of files already written.
const QString LocaleProperty = QStringLiteral("Locale");

const QString PasswordKey = QStringLiteral("PWD");

// Removes ";pwd=..." from a locale string (Jet accepts the password there when creating).
QString takePassword(QString& locale) {
    // Without a password the locale string stays exactly as the caller wrote it; otherwise it is
    // rebuilt from its driver and the remaining attributes.
    const ConnectString parsed = ConnectString::parse(locale);
    if (!parsed.contains(PasswordKey)) return {};
    const QString rest = parsed.attributesText({PasswordKey});
    // The semicolon is added only when attributes remain, so a string that held nothing but a
    // password leaves just the driver text, which may be empty.
    locale = rest.isEmpty() ? parsed.driver() : parsed.driver() + u';' + rest;
    return parsed.value(PasswordKey);
}

sqlite3* openHandle(const QString& path, int flags) {
    sqlite3* db = nullptr;
    // SQLite usually hands back a handle even when opening fails, so the failure path has to close
    // it too; closing a null handle does nothing.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw DbError(jet::CannotOpenFile, QStringLiteral("Couldn't open file '%1'.").arg(path));
    }
    // Extended codes carry detail in their upper bits, so code that compares a result with a basic
    // code must mask it with 0xff first, as open does.
    sqlite3_extended_result_codes(db, 1);
    // A statement that meets another connection's lock retries for up to 500 ms before it reports
    // busy.
    sqlite3_busy_timeout(db, 500);
    detail::registerJetLike(db);
    return db;
}

// The length counts UTF-8 bytes, not characters: a key of one "é" is passed as 2 bytes. A wrong
// key is not noticed here, but only when the first page is read.
void applyKey(sqlite3* db, const QString& key) {
    const QByteArray bytes = key.toUtf8();
    sqlite3_key(db, bytes.constData(), int(bytes.size()));
}

// Other covers whatever has neither known header: encrypted databases, unrelated files and empty
// ones. The caller tells them apart by size and password.
enum class FileKind { Plain, Jet, Other };

FileKind fileKind(const QString& path, qint64& size) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(jet::CannotOpenFile, QStringLiteral("Couldn't open file '%1'.").arg(path));
    size = file.size();
    const QByteArray head = file.read(32);
    // The explicit length of 16 keeps the zero byte that ends the SQLite header; without it the
    // text would stop at 15 bytes.
    if (head.startsWith(QByteArray("SQLite format 3\0", 16))) return FileKind::Plain;
    // Jet's name follows four leading bytes and is 15 characters long. A file too short for it
    // yields a shorter piece, which matches neither name and falls through to Other.
    if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB") return FileKind::Jet;
    return FileKind::Other;
}

qint64 pragmaNumber(Connection& connection, const char* name) {
    auto query = connection.query(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
    return query.next() ? query.int64(0) : 0;
}

DbError wrongKey(const QString& path) {
    return DbError(jet::NotValidPassword, QStringLiteral("Not a valid password for '%1'.").arg(path));
}

} // namespace

struct Database::Impl {
    // Shared because recordsets work on the same connection as the Database that opened them.
    std::shared_ptr<Connection> connection;
    QString locale;
};

Database::Database(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
// Defined here, where Impl is complete; the header only declares Impl, and its unique_ptr could
// not delete it there.
Database::~Database() = default;

std::unique_ptr<Database> Database::create(const QString& path, const QString& localeAndPassword,
                                           const QString& key) {
    return createFile(path, localeAndPassword, key, false);
}

std::unique_ptr<Database> Database::createScratch(const QString& path, const QString& locale) {
    return createFile(path, locale, {}, true);
}

std::unique_ptr<Database> Database::createFile(const QString& path, const QString& localeAndPassword,
                                               const QString& key, bool scratch) {
    QString locale = localeAndPassword;
    const QString localePassword = takePassword(locale);
    // An explicit key wins over a password in the locale string, which is taken out of the locale
    // in either case.
    const QString password = key.isEmpty() ? localePassword : key;
    // SQLite's create flag would quietly open a file that is already there, so existence is tested
    // first.
    if (QFileInfo::exists(path))
        throw DbError(jet::FileExists, QStringLiteral("Database '%1' already exists.").arg(path));
    if (!QFileInfo(path).absoluteDir().exists())
        throw DbError(3044, QStringLiteral("'%1' isn't a valid path.").arg(QFileInfo(path).absolutePath()));
    sqlite3* handle = openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!password.isEmpty()) applyKey(handle, password);
    // A rollback still works with the journal in memory; only a crash loses the file, which is thrown away.
    if (scratch)
        sqlite3_exec(handle,
                     "PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF; PRAGMA locking_mode = EXCLUSIVE",
                     nullptr, nullptr, nullptr);
    // When createOn throws, its connection is destroyed before the handler runs, so the file is
    // already closed when it is removed.
    try {
        return createOn(handle, path, locale);
    } catch (const DbError&) {
        QFile::remove(path); // no half-made database is left behind
        throw;
    }
}

std::unique_ptr<Database> Database::createInMemory(const QString& locale) {
    // The empty path marks a database without a file; passesQuickCheck relies on it to skip the
    // size comparison.
    return createOn(openHandle(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), {},
                    locale);
}

std::unique_ptr<Database> Database::createOn(sqlite3* handle, const QString& path, const QString& locale) {
    auto connection = std::make_shared<Connection>(handle, path, false);
    // Declared after the connection, so on an exception it is undone first, while the connection
    // still exists. The properties table and the locale are thus stored together or not at all.
    detail::Savepoint savepoint(*connection);
    detail::createPropertiesTable(*connection);
    detail::setProperty(*connection, {}, {}, LocaleProperty, locale);
    savepoint.release();
    auto impl = std::make_unique<Impl>();
    impl->connection = std::move(connection);
    impl->locale = locale;
    return std::unique_ptr<Database>(new Database(std::move(impl)));
}

void Database::createComplete(const QString& path, const QString& locale,
                              const std::function<void(Database&)>& fill, const QString& key,
                              Existing existing) {
    writeComplete(
        path,
        [&](const QString& partial) {
            try {
                // The Database is a temporary that closes at the end of this statement, so the
                // file is complete and closed before writeComplete goes on to give it its final
                // name.
                fill(*create(partial, locale, key));
            } catch (...) {
                QFile::remove(partial + QStringLiteral("-journal")); // a write cut short may leave one
                throw;
            }
        },
        existing);
}

std::unique_ptr<Database> Database::open(const QString& path, const QString& connect, OpenOptions options) {
    const ConnectString parsed = ConnectString::parse(connect);
    // An empty driver, as in ";PWD=key", and "MS Access" in either case both mean this engine.
    if (!parsed.driver().isEmpty() && parsed.driver().compare(u"MS Access", Qt::CaseInsensitive) != 0)
        throw DbError(jet::CannotFindIsam,
                      QStringLiteral("Could not find installable ISAM '%1'.").arg(parsed.driver()));
    const QString password = parsed.value(PasswordKey);
    const QFileInfo info(path);
    if (!info.exists())
        throw DbError(jet::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    // A folder also passes the existence test above, so it needs its own refusal.
    if (info.isDir())
        throw DbError(jet::CannotOpenFile, QStringLiteral("Couldn't open file '%1'.").arg(path));
    qint64 size = 0;
    const FileKind kind = fileKind(path, size);
    if (kind == FileKind::Jet)
        throw DbError(jet::NotIsam,
                      QStringLiteral("'%1' is a Jet file: it is not in the expected format.").arg(path));
    // An encrypted file looks like noise: whole pages of it are taken as encrypted, anything else is no
    // database.
    const bool pageShaped = size > 0 && size % 512 == 0;
    // For example, 1024 bytes is two units of 512 and may be encrypted, while 1000 leaves a
    // remainder of 488 and is refused. An empty file is refused as well.
    if (kind == FileKind::Other && !pageShaped)
        throw DbError(jet::UnrecognizedFormat,
                      QStringLiteral("Unrecognized database format '%1'.").arg(path));
    if (kind == FileKind::Other && password.isEmpty()) throw wrongKey(path);

    // Without the create flag, a file that vanished since the checks above gives an error instead
    // of a new, empty database.
    sqlite3* handle = openHandle(path, options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    if (kind == FileKind::Other) applyKey(handle, password); // a plain file opens whatever key is given
    // From here the connection owns the handle, so a throw from the checks below closes it.
    auto connection = std::make_shared<Connection>(handle, path, options.readOnly);
    const auto check = [&](const QString& sql) {
        char* message = nullptr;
        const int rc = sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &message);
        sqlite3_free(message);
        if (rc == SQLITE_OK) return;
        // A wrong key decrypts the first page to noise, which SQLite reports as not being a
        // database. The mask drops the extended part: busy is 5, and its variant 261 also gives 5.
        if ((rc & 0xff) == SQLITE_NOTADB) throw wrongKey(path);
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            throw DbError(jet::CannotOpenFile,
                          QStringLiteral("Couldn't use '%1'; file already in use.").arg(path));
        throw connection->errorFor(rc);
    };
    // Set before the first read, whose lock is then kept.
    if (options.exclusive || options.keepLock) check(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    // Opening alone reads nothing from the file. This query forces the first page to be read, so a
    // wrong key or a lock shows up here and not in the caller's first statement.
    check(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    // Take the write lock now and keep it, so no other connection reads or writes meanwhile.
    if (options.exclusive && !options.readOnly) check(QStringLiteral("BEGIN EXCLUSIVE; COMMIT"));
    auto impl = std::make_unique<Impl>();
    // The locale must be read before the connection is moved, since the local pointer is null
    // afterwards.
    impl->locale = detail::databaseProperty(*connection, LocaleProperty);
    impl->connection = std::move(connection);
    return std::unique_ptr<Database>(new Database(std::move(impl)));
}

QString Database::path() const {
    return d->connection->path();
}
QString Database::locale() const {
    return d->locale;
}
bool Database::readOnly() const {
    return d->connection->readOnly();
}
bool Database::passesQuickCheck() const {
    // With 10 pages of 4096 bytes the file must hold at least 40960 bytes; a shorter one fails
    // before the check starts. An SQLite error during either step also counts as failure.
    try {
        // A file shorter than the pages its header counts is cut short or lies, and the check would size its
        // work by that count: a header claiming four billion pages cost half a gigabyte and seconds.
        if (!d->connection->path().isEmpty() &&
            pragmaNumber(*d->connection, "page_count") * pragmaNumber(*d->connection, "page_size") >
                QFileInfo(d->connection->path()).size())
            return false;
        // The argument 1 stops the check at its first problem. A sound database gives the single
        // row "ok".
        auto query = d->connection->query(QStringLiteral("PRAGMA quick_check(1)"));
        return query.next() && query.text(0) == u"ok";
    } catch (const DbError&) {
        return false;
    }
}

sqlite3* Database::handle() const {
    return d->connection->handle();
}

QStringList Database::tableNames(bool withSystem) const {
    QStringList names;
    // Sorting by rowid gives the tables in the order of the schema table, not alphabetically.
    auto query = d->connection->query(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    while (query.next()) {
        const QString name = query.text(0);
        if (withSystem || !detail::isSystemTable(name)) names << name;
    }
    return names;
}

bool Database::hasTable(const QString& name) const {
    return d->connection->hasTable(name);
}
TableDef Database::tableDef(const QString& name) const {
    return d->connection->tableDef(name);
}
void Database::createTable(const TableDef& table) {
    detail::createTable(*d->connection, table);
}
void Database::dropTable(const QString& name) {
    detail::dropTable(*d->connection, name);
}
void Database::addField(const QString& table, const FieldDef& field) {
    detail::addField(*d->connection, table, field);
}
void Database::deleteField(const QString& table, const QString& field) {
    detail::deleteField(*d->connection, table, field);
}
void Database::createIndex(const QString& table, const IndexDef& index) {
    detail::createIndex(*d->connection, table, index);
}

int Database::execute(const QString& jetSql, const QVariantList& params) {
    const detail::Translation translated = detail::translateStatement(jetSql, params);
    // The test looks at the translated text, so it judges what SQLite would really run.
    if (translated.sql.startsWith(u"SELECT", Qt::CaseInsensitive))
        throw DbError(3065, QStringLiteral("Cannot execute a select query."));
    const int changed = d->connection->exec(translated.sql, translated.params);
    static const QStringList schemaWords = {QStringLiteral("CREATE"), QStringLiteral("DROP"),
                                            QStringLiteral("ALTER")};
    // Only the first word counts: "CREATE TABLE x" gives "CREATE". The connection is told after
    // the statement has run, so that later lookups do not rely on table definitions read before
    // the change.
    if (schemaWords.contains(translated.sql.section(u' ', 0, 0).toUpper())) d->connection->schemaChanged();
    return changed;
}

std::unique_ptr<Recordset> Database::openRecordset(const QString& jetSql, const QVariantList& params) {
    auto& connection = *d->connection;
    // A plain select on one table becomes an updatable dynaset here; whatever simpleSelect does
    // not accept goes on to the snapshot below.
    if (auto select = detail::simpleSelect(jetSql, params)) {
        const QString table = connection.canonicalTableName(select->table);
        if (table.isEmpty())
            throw DbError(
                jet::TableNotFound,
                QStringLiteral("The database engine cannot find the input table or query '%1'. Make sure it "
                               "exists and that its name is spelled correctly.")
                    .arg(select->table));
        const TableDef def = connection.tableDef(table);
        QList<FieldDef> fields;
        for (const QString& column : std::as_const(select->columns)) {
            const FieldDef* field = def.field(column);
            // Jet takes an unknown name in a query for a parameter without a value, hence this
            // error number for a missing column.
            if (!field)
                throw DbError(
                    jet::TooFewParameters,
                    QStringLiteral("Too few parameters. Expected 1 ('%1' is no field).").arg(column));
            fields << *field;
        }
        // An empty column list stands for "*", so the fields come from the table definition in
        // their defined order.
        if (select->columns.isEmpty()) fields = def.fields;
        return detail::RecordsetFactory::dynaset(d->connection, table, fields, select->tail, select->ordered);
    }
    const detail::Translation translated = detail::translateStatement(jetSql, params);
    if (!translated.sql.startsWith(u"SELECT", Qt::CaseInsensitive))
        throw DbError(3219, QStringLiteral("Invalid operation: only a SELECT opens a recordset."));
    return detail::RecordsetFactory::snapshot(d->connection, translated);
}

std::unique_ptr<Recordset> Database::openFiltered(const QString& tableName, const QString& condition,
                                                  const QString& orderBy) {
    auto& connection = *d->connection;
    const QString table = connection.canonicalTableName(tableName);
    if (table.isEmpty())
        throw DbError(
            jet::TableNotFound,
            QStringLiteral("The database engine cannot find the input table or query '%1'.").arg(tableName));
    const TableDef def = connection.tableDef(table);
    detail::Translation tail;
    if (!condition.trimmed().isEmpty()) {
        // The parser returns the clause with its values kept apart as parameters. Putting "WHERE "
        // in front changes only the text, so placeholders and values still match.
        tail = detail::parseCondition(condition, def.fields);
        tail.sql = QStringLiteral("WHERE ") + tail.sql;
    }
    // Text of blanks alone counts as no order. With no condition the tail is just " ORDER BY ...",
    // and the leading space separates it from a WHERE clause when there is one.
    if (!orderBy.trimmed().isEmpty())
        tail.sql += QStringLiteral(" ORDER BY ") + detail::parseOrder(orderBy, def.fields);
    return detail::RecordsetFactory::dynaset(d->connection, table, def.fields, tail,
                                             !orderBy.trimmed().isEmpty());
}

std::unique_ptr<Recordset> Database::openTable(const QString& tableName, const QString& index) {
    const QString table = d->connection->canonicalTableName(tableName);
    if (table.isEmpty())
        throw DbError(jet::CannotFindObject,
                      QStringLiteral("The database engine could not find the object '%1'.").arg(tableName));
    return detail::RecordsetFactory::table(d->connection, d->connection->tableDef(table), index);
}

void Database::beginTransaction() {
    d->connection->begin();
}
void Database::commit() {
    d->connection->commit();
}
void Database::rollback() {
    d->connection->rollback();
}

Transaction::~Transaction() {
    if (done_) return;
    // An exception must not leave a destructor, least of all while another one is already
    // unwinding the stack.
    try {
        db_.rollback();
    } catch (const DbError&) {
        // rolling back an already ended transaction has nothing left to undo
    }
}

void Transaction::commit() {
    db_.commit();
    // Set only after the commit succeeds: if it throws, the destructor still rolls back.
    done_ = true;
}

ReadHold::ReadHold(Database* db) {
    if (!db) return;
    try {
        db->beginTransaction();
        // Remembered only once the transaction has begun, so the destructor never ends one that
        // this hold did not start.
        db_ = db;
    } catch (const DbError&) {
        // the records are read one by one instead
    }
}

ReadHold::~ReadHold() {
    if (!db_) return;
    try {
        db_->commit();
    } catch (const DbError&) {
        // A failed commit can leave the transaction open; rolling back keeps it from lingering and
        // upsetting the nesting of later begin and commit calls.
        try {
            db_->rollback();
        } catch (const DbError&) {
            // the transaction ended already
        }
    }
}

} // namespace tamion::db
