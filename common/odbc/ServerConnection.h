#pragma once

// Internal: one named Qt ODBC connection, released when the database and its last recordset are gone.

#include "db/DbError.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace tamion::odbc::detail {

struct Connection {
    QString name;
    QSqlDatabase database;
    ~Connection() {
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
};

// The server's or driver's own text of a failure.
inline QString driverText(const QSqlError& error) {
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

} // namespace tamion::odbc::detail
