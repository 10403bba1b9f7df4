#pragma once

// A database server reached through ODBC: its tables, their fields and keys, and recordsets whose selection
// and order the server computes. Failures throw tamion::db::DbError with Jet's numbers.

#include "db/DbError.h"
#include "db/Schema.h"

#include <QStringList>
#include <memory>

namespace tamion::odbc {

class ServerRecordset;
namespace detail {
struct Connection;
}

// Jet's numbers for what fails on the far side of ODBC.
inline constexpr int ConnectionFailed = 3151; // ODBC--connection failed
inline constexpr int CallFailed = 3146;       // ODBC--call failed

class ServerDatabase {
public:
    // Connects with ODBC attributes ("DSN=주소록" or "DRIVER={...};SERVER=..."). A `password` goes to this
    // connection only (as does a PWD in the attributes); it is never kept. Throws ConnectRefused, before
    // anything is loaded, for attributes checkConnectAttributes refuses, and 3151 with the driver's own text
    // when the connection fails.
    static std::unique_ptr<ServerDatabase> connect(const QString& attributes, const QString& password = {});
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    // Tables and views the connection may read, without Access's system tables (names beginning "MSys").
    QStringList tableNames() const;
    // The server's spelling of `table` (exact, else without regard to case); empty when there is none.
    QString findTable(const QString& table) const;
    // Fields in table order with Jet's types; throws 3078 when the table is missing.
    QList<db::FieldDef> fields(const QString& table) const;
    // The primary key's fields; empty when the table has none.
    QStringList primaryKey(const QString& table) const;

    // "SELECT * FROM table WHERE condition ORDER BY order" run by the server. `condition` and `order` are
    // Jet text a user may have written: parsed into clauses with bound values, never spliced (3075 outside
    // the grammar, 3070 for an unknown field). Throws 3078 for a missing table and 3146 with the server's
    // text when the query fails. Tables without a primary key give read-only recordsets.
    std::unique_ptr<ServerRecordset> openFiltered(const QString& table, const QString& condition = {},
                                                  const QString& order = {});

private:
    explicit ServerDatabase(std::shared_ptr<detail::Connection> connection);
    std::shared_ptr<detail::Connection> connection_;
};

// The connection failed because the server wants a password that was not given.
bool passwordWanted(const db::DbError& error);

} // namespace tamion::odbc
