#pragma once

// Internal: Jet values in and out of SQLite storage. Dates are stored as "yyyy-MM-dd HH:mm:ss" text, yes/no
// as 1/0, single precision rounded to float on the way in and out.

#include "db/Schema.h"

#include <QDateTime>
#include <QVariant>
#include <optional>

struct sqlite3_stmt;

namespace tamion::db::detail {

QMetaType metaTypeFor(FieldType type);
QVariant nullOf(FieldType type); // a real Null of the field's type

QString dateToStorage(const QDateTime& value);
std::optional<QDateTime> dateFromStorage(const QString& text);
// Jet's own number form: days since 1899-12-30. Nothing outside Jet's calendar (years 100 to 9999).
std::optional<QDateTime> dateFromOle(double days);

// Converts a value for a field: type conversion, range, text size and zero-length checks. Returns a value
// ready to bind (null, qint64, double, QString or QByteArray). Throws DbError.
QVariant toStorage(const FieldDef& field, const QVariant& value);

// A stored value (null, qint64, double, QString, QByteArray) as the Jet type.
QVariant fromStorage(FieldType type, const QVariant& stored);

// A key for comparing with a field (seek keys): converted like a stored value, without size checks.
QVariant toKey(const FieldDef& field, const QVariant& value);

// Binds any value: Null, numbers, text, bytes; dates as stored text, yes/no as 1/0.
void bindVariant(sqlite3_stmt* statement, int index, const QVariant& value);

// Reads a column as the Jet type.
QVariant columnValue(sqlite3_stmt* statement, int column, FieldType type);

} // namespace tamion::db::detail
