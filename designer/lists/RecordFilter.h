#pragma once

// The record condition of record selection (DataFilter): clauses the selection window writes, one per line
// of its list, joined into the text after WHERE. Values are quoted and escaped here; the engine parses the
// text and binds every value, so a typed value never becomes SQL.

#include "db/Schema.h"

#include <QStringList>
#include <optional>

namespace drenvik {

// "같은 (=)" (a prefix match for text), "작거나 같은 (<=)", "크거나 같은 (>=)".
enum class FilterOperator { Like, AtMost, AtLeast };

// A field the window offers: its name as shown, the column it compares and the column's type.
struct FilterField {
    QString name;
    QString column;
    tamion::db::FieldType type = tamion::db::FieldType::Text;
};

// One clause: "[column] " + operator + value + " ", after `joiner` ("", "OR " or "AND "). Text is quoted
// with its quotes doubled, and a prefix match escapes the wildcards typed into it; numbers and dates must be
// numbers and dates. nullopt when the typed text does not fit the field.
std::optional<QString> filterClause(const FilterField& field, FilterOperator op, const QString& text,
                                    const QString& joiner);

// The find window's comparisons: "같은", "작은", "큰" and, for text, "포함된 ".
enum class FindComparison { Equal, AtMost, AtLeast, Contains };

// The criterion of a find: "[column]" + comparison + value, with the value quoted and escaped as in
// filterClause; nullopt when the typed text does not fit the field.
std::optional<QString> findCriterion(const FilterField& field, FindComparison comparison,
                                     const QString& text);

// The clauses of a stored condition, as the window lists them: split before each "AND " or "OR " that begins
// a clause (outside quoted values), so a value holding those words reads back whole.
QStringList splitFilter(const QString& filter);

// The first clause after the one before it was removed: without its leading "AND " or "OR ".
QString withoutJoiner(const QString& clause);

} // namespace drenvik
