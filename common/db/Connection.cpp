/*
 * Runs SQL on one SQLite handle, keeping prepared statements for reuse and turning SQLite's result
 * codes into DbError with Jet's numbers. Connection::query finds or prepares a statement, binds
 * its values and lends it to a Query, which steps through the rows and on destruction either
 * resets the statement for the next user or finalizes it. Table definitions are cached under the
 * schema version they were read at. Transactions nest by a depth counter that maps the outermost
 * level to BEGIN and the inner ones to savepoints, and Savepoint undoes its work unless it is
 * released.
 */
#include "db/Connection.h"

#include "db/Catalog.h"
#include "db/Values.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace tamion::db::detail {

// Doubling the inner quotes keeps the whole name one identifier: a"b becomes "a""b".
QString quoteName(const QString& name) {
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// ---- Query

Query::Query(Connection& connection, sqlite3_stmt* statement, bool owned)
    : connection_(&connection), statement_(statement), owned_(owned) {}

Query::Query(Query&& other) noexcept
    : connection_(other.connection_), statement_(other.statement_), owned_(other.owned_) {
    // Leaves the source without a statement, so its destructor does not finalize or reset the one
    // now held here.
    other.statement_ = nullptr;
}

Query::~Query() {
    if (!statement_) return;
    if (owned_) {
        sqlite3_finalize(statement_);
    } else {
        // A cached statement goes back ready for reuse. Without the reset it would stay busy and
        // could hold its read lock; without clearing, its old values would stay bound, large texts
        // and blobs included.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
}

// Parameters count from 1, whereas the columns read below count from 0.
void Query::bind(int index, const QVariant& value) {
    bindVariant(statement_, index, value);
}

void Query::bindAll(const QVariantList& values) {
    // SQLite reads an unbound parameter as NULL without complaint, so a wrong number of values has
    // to be caught here.
    const int expected = sqlite3_bind_parameter_count(statement_);
    if (values.size() != expected)
        throw DbError(jet::TooFewParameters,
                      QStringLiteral("Too few parameters. Expected %1.").arg(expected - values.size()));
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
}

// Returns true while a row is ready to read and false at the end; any other result throws, so
// callers need not check for errors.
bool Query::next() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The statement's own code is the extended one once stepped; reset gives it back.
    const int code = sqlite3_reset(statement_);
    connection_->fail(code == SQLITE_OK ? rc : code);
}

int Query::columnCount() const {
    return sqlite3_column_count(statement_);
}
bool Query::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}
qint64 Query::int64(int column) const {
    return sqlite3_column_int64(statement_, column);
}

QString Query::text(int column) const {
    // The text is fetched before its length, because the fetch may convert the value to UTF-8 and
    // the byte count must be that of the converted form. A NULL gives a null pointer and length 0,
    // hence an empty string.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(statement_, column));
}

QVariant Query::value(int column, FieldType type) const {
    return columnValue(statement_, column, type);
}

QVariant Query::raw(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(statement_, column);
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement_, column);
    case SQLITE_TEXT:
        return text(column);
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        // Copies the bytes, since SQLite's pointer is valid only until the statement is stepped,
        // reset or finalized.
        return QByteArray(data, sqlite3_column_bytes(statement_, column));
    }
    default:
        return {};
    }
}

// Judges by the value in the current row, not by the column's declaration, so the answer can
// differ from row to row; NULL counts as Text.
FieldType Query::storageType(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return FieldType::Long;
    case SQLITE_FLOAT:
        return FieldType::Double;
    case SQLITE_BLOB:
        return FieldType::LongBinary;
    default:
        return FieldType::Text;
    }
}

QString Query::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(statement_, column));
}

// Empty for an expression, which has no declared type; the table and origin names below are
// likewise empty for a column that is not taken straight from a table.
QString Query::declaredType(int column) const {
    return QString::fromUtf8(sqlite3_column_decltype(statement_, column));
}

QString Query::tableName(int column) const {
    return QString::fromUtf8(sqlite3_column_table_name(statement_, column));
}

QString Query::originName(int column) const {
    return QString::fromUtf8(sqlite3_column_origin_name(statement_, column));
}

// ---- Connection

Connection::Connection(sqlite3* db, QString path, bool readOnly)
    : db_(db), path_(std::move(path)), readOnly_(readOnly) {}

Connection::~Connection() {
    // The cached statements belong to the connection and no Query finalizes them. If a Query still
    // holds a statement of its own, sqlite3_close_v2 puts off the real closing until that one is
    // finalized.
    for (sqlite3_stmt* statement : std::as_const(statements_))
        sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
}

// The cache is keyed by the exact SQL text, so values should go in as parameters: text with values
// written into it would take a new entry for each value.
Query Connection::query(const QString& sql, const QVariantList& params) {
    sqlite3_stmt* statement = statements_.value(sql);
    bool owned = false;
    // A busy statement has been stepped and is neither finished nor reset, so another Query is
    // still reading from it. Reusing it would disturb that reader's rows; the same SQL run inside
    // such a loop gets a second statement instead.
    if (!statement || sqlite3_stmt_busy(statement)) {
        const QByteArray utf8 = sql.toUtf8();
        const char* tail = nullptr;
        statement = nullptr;
        const int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &statement, &tail);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(statement);
            fail(rc);
        }
        // SQLite compiles only the first statement and points tail at what follows: "SELECT 1;
        // SELECT 2" leaves " SELECT 2", which is refused rather than silently dropped. A closing
        // ";" with blanks after it passes.
        if (tail && QByteArray(tail).trimmed().size() > 0) {
            sqlite3_finalize(statement);
            throw DbError(jet::CharactersAfterEnd,
                          QStringLiteral("Characters found after end of SQL statement."));
        }
        // Empty text or a lone comment prepares without an error but yields no statement.
        if (!statement) throw DbError(jet::InvalidSqlStatement, QStringLiteral("Invalid SQL statement."));
        if (statements_.contains(sql) || statements_.size() > 400) {
            owned = true; // the cached one is in use (or the cache is full): this one lives with the query
        } else {
            statements_.insert(sql, statement);
        }
    }
    // Built before the values are bound, so that if bindAll throws, the destructor still resets or
    // finalizes the statement.
    Query query(*this, statement, owned);
    query.bindAll(params);
    return query;
}

// Steps to the end and discards any rows. The count returned is that of the latest INSERT, UPDATE
// or DELETE; another kind of statement, such as BEGIN, leaves the earlier count standing.
int Connection::exec(const QString& sql, const QVariantList& params) {
    auto statement = query(sql, params);
    while (statement.next()) {
    }
    return sqlite3_changes(db_);
}

qint64 Connection::lastInsertRowid() const {
    return sqlite3_last_insert_rowid(db_);
}

void Connection::fail(int rc) const {
    throw errorFor(rc);
}

// Must run before another call on the handle, since sqlite3_errmsg describes only the latest
// failure. Several cases pick names out of SQLite's English message text, so these patterns depend
// on its wording.
DbError Connection::errorFor(int rc) const {
    const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    const auto captured = [&](const char* pattern) {
        return QRegularExpression(QString::fromLatin1(pattern)).match(message).captured(1);
    };
    // The low byte is the primary code and the higher bits refine it: SQLITE_CONSTRAINT_UNIQUE is
    // 2067, or 8 * 256 + 19, and 19 is SQLITE_CONSTRAINT. The inner switch needs the full code to
    // tell the constraints apart.
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        switch (rc) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
            return DbError(
                jet::DuplicateKey,
                QStringLiteral("The changes you requested to the table were not successful because they "
                               "would create duplicate values in the index or primary key (%1).")
                    .arg(message));
        case SQLITE_CONSTRAINT_NOTNULL:
            return DbError(
                jet::RequiredNull,
                QStringLiteral("Field '%1' can't contain a Null value because its Required property is "
                               "set to True.")
                    .arg(captured("NOT NULL constraint failed: [^.]*\\.(.*)$")));
        case SQLITE_CONSTRAINT_CHECK: {
            const QString constraint = captured("CHECK constraint failed: (.*)$");
            // Constraint names have the form field:kind, and all but the last part is the field,
            // so a ":" within the name survives: "a:b:size" gives "a:b". A name with another
            // ending falls through to the general validation error.
            const QString field = constraint.section(u':', 0, -2);
            if (constraint.endsWith(u":zerolength"))
                return DbError(jet::ZeroLengthNotAllowed,
                               QStringLiteral("Field '%1' cannot be a zero-length string.").arg(field));
            if (constraint.endsWith(u":size"))
                return DbError(jet::FieldTooSmall,
                               QStringLiteral("The field '%1' is too small to accept the amount "
                                              "of data you attempted to add.")
                                   .arg(field));
            break;
        }
        default:
            break;
        }
        return DbError(
            3317,
            QStringLiteral("One or more values are prohibited by the validation rule (%1).").arg(message));
    case SQLITE_NOTADB:
        return DbError(jet::UnrecognizedFormat,
                       QStringLiteral("Unrecognized database format '%1'.").arg(path_));
    case SQLITE_CANTOPEN:
        return DbError(jet::CannotOpenFile, QStringLiteral("Couldn't open file '%1'.").arg(path_));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbError(jet::RecordLocked,
                       QStringLiteral("Could not update; currently locked (%1).").arg(message));
    case SQLITE_READONLY:
        return DbError(jet::ReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
    case SQLITE_FULL:
        return DbError(jet::DiskFull, QStringLiteral("Disk or network error: the disk is full."));
    case SQLITE_IOERR:
        return DbError(3043, QStringLiteral("Disk or network error (%1).").arg(message));
    case SQLITE_CORRUPT:
        return DbError(3049, QStringLiteral("Cannot open database '%1'. It may be damaged.").arg(path_));
    case SQLITE_TOOBIG:
        return DbError(3035, QStringLiteral("System resource exceeded: the value is too big."));
    case SQLITE_ERROR:
        // The optional "main." is left out of the captured name. An empty capture means that the
        // message is of another kind, and the next pattern is tried.
        if (const QString table = captured("^no such table: (?:main\\.)?(.*)$"); !table.isEmpty())
            return DbError(
                jet::TableNotFound,
                QStringLiteral("The database engine cannot find the input table or query '%1'. Make sure "
                               "it exists and that its name is spelled correctly.")
                    .arg(table));
        if (const QString column = captured("^no such column: (.*)$"); !column.isEmpty())
            return DbError(jet::TooFewParameters,
                           QStringLiteral("Too few parameters. Expected 1 ('%1' is no field).").arg(column));
        // The engine's own limits on how deep an expression nests and how many values it binds.
        if (message.contains(u"parser stack overflow") ||
            message.startsWith(u"Expression tree is too large") ||
            message.startsWith(u"too many SQL variables"))
            return DbError(jet::QueryTooComplex, QStringLiteral("Query is too complex (%1).").arg(message));
        if (message.contains(u"syntax error") || message.contains(u"unrecognized token"))
            return DbError(jet::SyntaxError,
                           QStringLiteral("Syntax error in query expression (%1).").arg(message));
        break;
    default:
        break;
    }
    return DbError(jet::ReservedError, QStringLiteral("Reserved error (%1): %2").arg(rc).arg(message));
}

bool Connection::hasTable(const QString& table) {
    return !canonicalTableName(table).isEmpty();
}

// Returns the name as the schema spells it, or an empty string when there is no such table. Views
// do not count, and NOCASE folds ASCII letters only.
QString Connection::canonicalTableName(const QString& table) {
    auto query = this->query(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
        {table});
    return query.next() ? query.text(0) : QString();
}

TableDef Connection::tableDef(const QString& table) {
    qint64 version;
    {
        // Asked on every call, so a schema change made through another connection is noticed too.
        // The block ends the query, and with it the read, before the table definition is looked
        // up.
        auto query = this->query(QStringLiteral("PRAGMA schema_version"));
        query.next();
        version = query.int64(0);
    }
    if (version != tablesVersion_) {
        tables_.clear();
        tablesVersion_ = version;
    }
    // The key is the name as asked for in lower case, so differently cased requests share one
    // entry, while the definition is read under the schema's own spelling.
    const QString key = table.toLower();
    if (auto it = tables_.constFind(key); it != tables_.constEnd()) return it.value();
    const QString name = canonicalTableName(table);
    if (name.isEmpty())
        throw DbError(jet::ItemNotFound,
                      QStringLiteral("Item '%1' not found in this collection.").arg(table));
    TableDef def = readTableDef(*this, name);
    tables_.insert(key, def);
    return def;
}

void Connection::schemaChanged() {
    tables_.clear();
    tablesVersion_ = -1;
}

void Connection::begin() {
    // The first begin sends BEGIN; a second, at depth 1, sends SAVEPOINT level1. The depth rises
    // only afterwards, so a begin that throws leaves it unchanged.
    exec(depth_ == 0 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT level%1").arg(depth_));
    ++depth_;
}

void Connection::requireTransaction() const {
    if (depth_ == 0)
        throw DbError(
            jet::CommitWithoutBegin,
            QStringLiteral("You tried to commit or rollback a transaction without first beginning a "
                           "transaction."));
}

void Connection::commit() {
    requireTransaction();
    // Lowered first so that the name matches the one begin used: from depth 2 it falls to 1 and
    // level1 is released, and from depth 1 it falls to 0 and COMMIT runs.
    --depth_;
    exec(depth_ == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE level%1").arg(depth_));
}

void Connection::rollback() {
    requireTransaction();
    --depth_;
    if (depth_ == 0) {
        exec(QStringLiteral("ROLLBACK"));
    } else {
        exec(QStringLiteral("ROLLBACK TO level%1").arg(depth_));
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so it has to be released
        // as well.
        exec(QStringLiteral("RELEASE level%1").arg(depth_));
    }
    // A rollback also takes the schema version back, and a later change can reach the same number
    // again: definitions cached at version 6, rolled back to 5, would look current once another
    // change makes it 6.
    schemaChanged();
}

void Connection::requireWritable() const {
    if (readOnly_)
        throw DbError(jet::ReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
}

// ---- Savepoint

Savepoint::Savepoint(Connection& connection) : connection_(connection) {
    // The fixed name can nest, because SQLite resolves a savepoint name to the innermost one.
    // Outside a transaction the savepoint opens one itself, and releasing it then commits.
    connection_.exec(QStringLiteral("SAVEPOINT layer"));
}

Savepoint::~Savepoint() {
    // Without a successful release, as when an exception passes through, the work since the
    // constructor is undone. DbError is caught because an exception leaving a destructor would end
    // the program.
    if (done_) return;
    try {
        connection_.exec(QStringLiteral("ROLLBACK TO layer"));
        connection_.exec(QStringLiteral("RELEASE layer"));
    } catch (const DbError&) {
        // the transaction is already gone; nothing is left to undo
    }
    connection_.schemaChanged();
}

void Savepoint::release() {
    connection_.exec(QStringLiteral("RELEASE layer"));
    // Set only after the release has succeeded; if it throws, the destructor still rolls back.
    done_ = true;
}

} // namespace tamion::db::detail
