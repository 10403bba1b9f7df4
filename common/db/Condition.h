#pragma once

// Internal: conditions and sort orders that a user may have written, parsed with a small grammar into SQL
// with bound values. Field names are checked against the table; anything outside the grammar (a second
// statement, a subquery, a function call) is refused with 3075.
//
//   condition := or ; or := and {OR and} ; and := not {AND not} ; not := NOT not | predicate
//   predicate := operand [ (=|<>|<|<=|>|>=) operand | [NOT] LIKE operand | IS [NOT] NULL
//                        | [NOT] BETWEEN operand AND operand | [NOT] IN ( literal {, literal} ) ]
//   operand   := field | literal | ( or ) ; literal := 'text' | "text" | number | -number | #date# | TRUE |
//   FALSE | NULL order     := field [ASC|DESC] {, field [ASC|DESC]}

#include "db/JetSql.h"
#include "db/Schema.h"

namespace tamion::db::detail {

// How a parsed condition is written: for the engine's own SQLite (LIKE is Jet's, yes/no and dates compare in
// their stored forms), or in standard SQL for a database server reached through ODBC (typed values bound as
// they are, TRUE/FALSE for yes/no, LIKE through UPPER with the pattern's wildcards translated; Jet's "#"
// and "[set]" patterns have no standard form and are refused with 3075).
enum class Dialect { Engine, Server };

Translation parseCondition(const QString& condition, const QList<FieldDef>& fields,
                           Dialect dialect = Dialect::Engine);
QString parseOrder(const QString& order, const QList<FieldDef>& fields, Dialect dialect = Dialect::Engine);

} // namespace tamion::db::detail
