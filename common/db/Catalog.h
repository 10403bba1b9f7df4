#pragma once

// Internal: table definitions in and out of SQLite. Columns are declared with Jet's type names so the types
// read back from any file; what SQLite cannot say (zero-length allowed, the primary index's name, the locale)
// lives in the table MSysProperties, whose absence means the defaults.

#include "db/Connection.h"
#include "db/Schema.h"

namespace tamion::db::detail {

inline constexpr char PropertiesTable[] = "MSysProperties";

bool isSystemTable(const QString& name);
void validateName(const QString& name); // throws 3125 for a name Jet refuses

QString declaredType(const FieldDef& field);
FieldType typeFromDeclared(const QString& declared, int* size = nullptr);

TableDef readTableDef(Connection& connection, const QString& table);
void createTable(Connection& connection, const TableDef& table);
void dropTable(Connection& connection, const QString& table);
void addField(Connection& connection, const QString& table, const FieldDef& field);
void deleteField(Connection& connection, const QString& table, const QString& field);
void createIndex(Connection& connection, const QString& table, const IndexDef& index);

void createPropertiesTable(Connection& connection);
QString databaseProperty(Connection& connection, const QString& name);
void setProperty(Connection& connection, const QString& table, const QString& field, const QString& name,
                 const QString& value);

} // namespace tamion::db::detail
