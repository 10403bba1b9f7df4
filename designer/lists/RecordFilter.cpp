/*
 * Writes conditions as text and takes them apart again. filterClause ends each clause with a
 * blank, and splitFilter needs that blank to recognise the joiner of the next one. findCriterion
 * shares filterClause for numbers, dates and Booleans but writes text comparisons itself. When the
 * first clause is removed, withoutJoiner makes the next one fit to stand at the start.
 */
#include "lists/RecordFilter.h"

#include <QDate>

namespace drenvik {

using tamion::db::FieldType;

namespace {

// Doubling keeps a typed quote inside the value: it's becomes 'it''s'.
QString quoted(QString text) {
    return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
}

// What was typed, matched as it stands inside a LIKE pattern.
QString likeLiteral(const QString& text) {
    // Each wildcard is put in brackets of its own, so 5*3 becomes 5[*]3. A closing bracket alone
    // needs no escape.
    QString escaped;
    for (const QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            escaped += u'[' + QString(c) + u']';
        else
            escaped += c;
    }
    return escaped;
}

bool isText(FieldType type) {
    return type == FieldType::Text || type == FieldType::Memo;
}

} // namespace

// For a text field City, Like with "Se" and the joiner "AND " gives "AND [City] LIKE 'Se*' ".
// Wildcards are escaped for LIKE alone; the range comparisons take the text as typed.
std::optional<QString> filterClause(const FilterField& field, FilterOperator op, const QString& text,
                                    const QString& joiner) {
    QString value;
    if (isText(field.type)) {
        value = op == FilterOperator::Like ? quoted(likeLiteral(text) + u'*') : quoted(text);
    } else if (field.type == FieldType::Date) {
        // Accepts ISO dates such as 2024-05-01, which becomes #2024-05-01#. Writing the parsed
        // date back keeps the typed characters out of the condition.
        const QDate date = QDate::fromString(text.trimmed(), Qt::ISODate);
        if (!date.isValid()) return std::nullopt;
        value = u'#' + date.toString(Qt::ISODate) + u'#';
    } else if (field.type == FieldType::Boolean) {
        const QString word = text.trimmed().toUpper();
        if (word != u"TRUE" && word != u"FALSE") return std::nullopt;
        value = word;
    } else {
        bool number = false;
        // The conversion only tests the text; the typed digits themselves go into the clause, so
        // no precision is lost by reformatting.
        text.trimmed().toDouble(&number);
        if (!number) return std::nullopt;
        value = text.trimmed();
    }
    // Like means plain equality for fields that are not text.
    const QString comparison = op == FilterOperator::Like
                                   ? (isText(field.type) ? QStringLiteral("LIKE ") : QStringLiteral("= "))
                               : op == FilterOperator::AtMost ? QStringLiteral("<= ")
                                                              : QStringLiteral(">= ");
    return joiner + u'[' + field.column + QStringLiteral("] ") + comparison + value + u' ';
}

std::optional<QString> findCriterion(const FilterField& field, FindComparison comparison,
                                     const QString& text) {
    const QString column = u'[' + field.column + u']';
    if (comparison == FindComparison::Contains) {
        if (!isText(field.type)) return std::nullopt;
        return column + QStringLiteral(" LIKE ") + quoted(u'*' + likeLiteral(text) + u'*');
    }
    const FilterOperator op = comparison == FindComparison::AtMost    ? FilterOperator::AtMost
                              : comparison == FindComparison::AtLeast ? FilterOperator::AtLeast
                                                                      : FilterOperator::Like;
    // Text is handled here because Equal must match the whole value, where filterClause would
    // write a prefix match.
    if (isText(field.type)) {
        const QString sign = op == FilterOperator::AtMost    ? QStringLiteral("<=")
                             : op == FilterOperator::AtLeast ? QStringLiteral(">=")
                                                             : QStringLiteral("=");
        return column + sign + u' ' + quoted(text);
    }
    // The empty joiner lets the criterion start at the column, and trimming drops the clause's
    // closing blank.
    std::optional<QString> clause = filterClause(field, op, text, {});
    if (!clause) return std::nullopt;
    return clause->trimmed();
}

// Slices the text without dropping a character, so joining the parts gives the condition back.
// "[A] = 1 AND [B] = 2 " splits at index 8 into "[A] = 1 " and "AND [B] = 2 ".
QStringList splitFilter(const QString& filter) {
    QStringList clauses;
    qsizetype start = 0;
    bool inQuotes = false;
    for (qsizetype i = 0; i < filter.size(); ++i) {
        if (filter[i] == u'\'') {
            inQuotes = !inQuotes; // a doubled quote leaves and enters again
            continue;
        }
        // `i == start` keeps a clause from being split at its own joiner, and also guards the look
        // at i - 1 when i is 0.
        if (inQuotes || i == start || filter[i - 1] != u' ') continue;
        for (const QString& joiner : {QStringLiteral("AND ["), QStringLiteral("OR [")}) {
            if (filter.mid(i, joiner.size()).compare(joiner, Qt::CaseInsensitive) == 0) {
                clauses << filter.mid(start, i - start);
                start = i;
                break;
            }
        }
    }
    if (start < filter.size()) clauses << filter.mid(start);
    return clauses;
}

// "AND [B] = 2 " becomes "[B] = 2 ". A clause starting with its column comes back unchanged.
QString withoutJoiner(const QString& clause) {
    if (clause.startsWith(QStringLiteral("AN"), Qt::CaseInsensitive)) return clause.mid(4);
    if (clause.startsWith(QStringLiteral("OR "), Qt::CaseInsensitive)) return clause.mid(3);
    return clause;
}

} // namespace drenvik
