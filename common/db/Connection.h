#pragma once

// Internal to the engine layer: one open SQLite connection with a statement cache, Jet error mapping and a
// cache of table definitions. Shared by the Database and its recordsets, so a recordset never outlives it.

#include "db/DbError.h"
#include "db/Schema.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace tamion::db::detail {

class Connection;

// One statement in use. Resetting on destruction releases the read lock, so no open recordset blocks a
// schema change or another connection.
class Query {
public:
    Query(Connection& connection, sqlite3_stmt* statement, bool owned);
    ~Query();
    Query(Query&& other) noexcept;
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    Query& operator=(Query&&) = delete;

    void bind(int index, const QVariant& value); // 1-based
    void bindAll(const QVariantList& values);
    bool next(); // steps; false when done; throws on error
    int columnCount() const;
    bool isNull(int column) const;
    qint64 int64(int column) const;
    QString text(int column) const;
    QVariant value(int column, FieldType type) const;
    QVariant raw(int column) const;          // as stored: null, qint64, double, QString or QByteArray
    FieldType storageType(int column) const; // Jet type that fits the stored value
    QString columnName(int column) const;
    QString declaredType(int column) const;
    QString tableName(int column) const;
    QString originName(int column) const;
    sqlite3_stmt* statement() const { return statement_; }

private:
    Connection* connection_;
    sqlite3_stmt* statement_;
    bool owned_;
};

class Connection {
public:
    Connection(sqlite3* db, QString path, bool readOnly);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }
    bool readOnly() const { return readOnly_; }

    // Native SQL (already translated); values bind to "?" in order.
    Query query(const QString& sql, const QVariantList& params = {});
    int exec(const QString& sql, const QVariantList& params = {}); // returns rows changed
    qint64 lastInsertRowid() const;

    // Throws the DbError that matches an SQLite failure.
    [[noreturn]] void fail(int rc) const;
    DbError errorFor(int rc) const;

    // Table definitions, read once per schema version.
    TableDef tableDef(const QString& table); // throws 3265 when missing
    bool hasTable(const QString& table);
    QString canonicalTableName(const QString& table); // the stored spelling, empty when missing
    void schemaChanged();

    // Nested transactions: the outer one is BEGIN/COMMIT, inner ones are savepoints.
    void begin();
    void commit();
    void rollback();

    void requireWritable() const;

private:
    // Throws Jet's "commit or rollback without begin" when no transaction is open.
    void requireTransaction() const;

    sqlite3* db_;
    QString path_;
    bool readOnly_;
    int depth_ = 0;
    QHash<QString, sqlite3_stmt*> statements_;
    QHash<QString, TableDef> tables_;
    qint64 tablesVersion_ = -1;
};

QString quoteName(const QString& name); // "name" with quotes doubled

// Runs a block all-or-nothing inside whatever transaction is open.
class Savepoint {
public:
    explicit Savepoint(Connection& connection);
    ~Savepoint();
    void release();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

private:
    Connection& connection_;
    bool done_ = false;
};

} // namespace tamion::db::detail
