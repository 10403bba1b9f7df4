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

Translation parseCondition(const QString& condition, const QList<FieldDef>& fields);
QString parseOrder(const QString& order, const QList<FieldDef>& fields);

} // namespace tamion::db::detail
