#pragma once

// What a connection string may name before it reaches the driver manager. Designs travel between people,
// and unixODBC loads whatever library a DRIVER path or a file DSN names, so only data sources and drivers
// that the system's ODBC configuration registers are reached, by name.

#include <QString>

namespace tamion::odbc {

// Jet's number for a connection ODBC may not make; the description is the user's message.
inline constexpr int ConnectRefused = 3423;

// Throws db::DbError(ConnectRefused, a Korean message naming the offending part) unless every DSN and
// DRIVER is a registered name, no key names a file or a library (FILEDSN, SAVEFILE, SETUP, LoadExt, ...),
// and the string splits the same way for every reader (braces only around a whole value).
void checkConnectAttributes(const QString& attributes);

// The password as Qt's ODBC driver may append it (";PWD=" + password): braced when it holds ";", starts
// with "{" or has outer spaces, so the driver manager never reads it as more attributes. Throws
// ConnectRefused for a control character, or a "}" in a password that needs braces (none can hold it).
QString guardedPassword(const QString& password);

} // namespace tamion::odbc
