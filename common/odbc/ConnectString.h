#pragma once

// ODBC connection strings as a link keeps them: "ODBC;" and the attributes ("DSN=주소;UID=kim"), never a
// password. Read with the one connect-string parser (db/ConnectString.h).

#include <QString>
#include <QStringList>

namespace tamion::odbc {

inline const QString OdbcPrefix = QStringLiteral("ODBC;");

// The "key=value" attributes of a connection string as written; empty ones dropped.
QStringList connectAttributes(const QString& attributes);
// The attributes without PWD or PASSWORD, rejoined with ";".
QString withoutPassword(const QString& attributes);
// What a link stores: "ODBC;" + the attributes without a password.
QString storedConnect(const QString& attributes);
// The attributes of a stored connect string ("ODBC;DSN=x" -> "DSN=x"); empty for the bare "ODBC;".
QString attributesOf(const QString& stored);
// The value of one attribute (case-insensitive key), braces removed; empty when absent.
QString attributeValue(const QString& attributes, const QString& key);
// A short name of the source for questions: its DSN, else its driver, else its database.
QString sourceName(const QString& attributes);

} // namespace tamion::odbc
