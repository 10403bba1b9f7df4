/*
 * Finds rows of a table in key order by building small SELECT statements, nearly all of them with
 * a row limit. Steps and ordered seeks go through descend, which splits a comparison on several
 * keys into levels and hands each to lookUp; lookUp joins the SQL terms and their parameters, and
 * fetch runs the query and builds the rows. No current position is kept between calls: the caller
 * passes a Row back in, and its stored keys and rowid say where to go on from.
 */
#include "db/IndexCursor.h"

#include "db/Values.h"

namespace tamion::db::detail {

IndexCursor::IndexCursor(Connection& connection, QString table, QList<FieldDef> keyFields,
                         QList<FieldDef> fields)
    : connection_(connection), table_(std::move(table)), keyFields_(std::move(keyFields)),
      fields_(std::move(fields)) {
    // fetch reads the columns by number in this order: rowid, the keys, then the fields. A change
    // here needs the same change there.
    QStringList columns{QStringLiteral("rowid")};
    for (const FieldDef& field : std::as_const(keyFields_))
        columns << quoteName(field.name);
    for (const FieldDef& field : std::as_const(fields_))
        columns << quoteName(field.name);
    selectList_ = columns.join(QStringLiteral(", "));
}

QString IndexCursor::keyColumn(int index) const {
    // The index one past the last key means rowid, so callers can treat it as one more key that
    // settles ties.
    return index < keyFields_.size() ? quoteName(keyFields_.at(index).name) : QStringLiteral("rowid");
}

IndexCursor::Term IndexCursor::equalTerm(int index, const QVariant& value) const {
    // In SQL "= NULL" is true for no row, so a Null key needs its own test and binds nothing.
    if (value.isNull()) return {keyColumn(index) + QStringLiteral(" IS NULL"), {}};
    return {keyColumn(index) + QStringLiteral(" = ?"), {value}};
}

// Has three outcomes: a term with SQL, a term with empty SQL when no row needs to be excluded, and
// nullopt when no row can match.
std::optional<IndexCursor::Term> IndexCursor::rangeTerm(int index, const QString& op,
                                                        const QVariant& value) const {
    const QString column = keyColumn(index);
    if (op == u"IS NULL") return Term{column + QStringLiteral(" IS NULL"), {}};
    if (!value.isNull()) return Term{column + u' ' + op + QStringLiteral(" ?"), {value}};
    // Null is the smallest key.
    if (op == u">") return Term{column + QStringLiteral(" IS NOT NULL"), {}};
    if (op == u">=") return Term{};
    if (op == u"<=") return Term{column + QStringLiteral(" IS NULL"), {}};
    // What remains is "<" against Null, and nothing sorts below Null.
    return std::nullopt;
}

// Keys held equal stay out of ORDER BY: this SQLite would otherwise sort the whole range instead of reading
// the index in order.
QString IndexCursor::orderBy(int fromKey, bool forward) const {
    QStringList keys;
    // Runs up to and including keyFields_.size(), so rowid comes last. With two keys and the first
    // held equal (fromKey 1) the order is the second key, then rowid.
    for (int i = fromKey; i <= keyFields_.size(); ++i)
        keys << keyColumn(i) + (forward ? QString() : QStringLiteral(" DESC"));
    return keys.join(QStringLiteral(", "));
}

std::optional<IndexCursor::Row> IndexCursor::firstOf(QList<Row> rows) {
    if (rows.isEmpty()) return std::nullopt;
    return std::move(rows.first());
}

QList<IndexCursor::Row> IndexCursor::fetch(const QString& where, const QVariantList& params, bool forward,
                                           int equalKeys, int limit, qint64 offset) {
    QVariantList all = params;
    // LIMIT and OFFSET hold the last two placeholders, so their values must follow those of the
    // WHERE text.
    all << limit << offset;
    // All four texts go into one arg call, which fills the places in a single pass; a percent sign
    // inside a table or column name is then not taken for a place.
    auto query = connection_.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT ? OFFSET ?")
                                       .arg(selectList_, quoteName(table_),
                                            where.isEmpty() ? QStringLiteral("1") : where,
                                            orderBy(equalKeys, forward)),
                                   all);
    QList<Row> rows;
    while (query.next()) {
        Row row;
        row.rowid = query.int64(0);
        int column = 1;
        for (qsizetype i = 0; i < keyFields_.size(); ++i)
            row.keys << query.raw(column++);
        for (const FieldDef& field : std::as_const(fields_))
            row.values << query.value(column++, field.type);
        rows << std::move(row);
    }
    return rows;
}

qint64 IndexCursor::count(const QString& where, const QVariantList& params) {
    auto query = connection_.query(QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                                       .arg(quoteName(table_), where.isEmpty() ? QStringLiteral("1") : where),
                                   params);
    query.next();
    return query.int64(0);
}

QList<IndexCursor::Row> IndexCursor::lookUp(const QVariantList& equal, const QString& op,
                                            const QVariant& bound, bool forward, int limit) {
    QStringList terms;
    QVariantList params;
    for (int i = 0; i < equal.size(); ++i) {
        const Term term = equalTerm(i, equal.at(i));
        terms << term.sql;
        params += term.params;
    }
    if (!op.isEmpty()) {
        const auto range = rangeTerm(int(equal.size()), op, bound);
        // No value can satisfy the range, so the query is spared.
        if (!range) return {};
        if (!range->sql.isEmpty()) terms << range->sql;
        params += range->params;
    }
    // The number of equal keys tells orderBy where to start, at the first key that can still vary.
    return fetch(terms.join(QStringLiteral(" AND ")), params, forward, int(equal.size()), limit);
}

QList<IndexCursor::Row> IndexCursor::descend(const QVariantList& values, const QString& op, bool forward,
                                             int limit) {
    // (k1..km) op (v1..vm) in index order: equal on the first L keys and past vL+1, deepest level first. Each
    // level's rows all come before the next level's, so the levels' rows together are the next rows in order.
    const QString strict = op.left(1);
    QList<Row> rows;
    // After a row with keys (5, 'a') and rowid 9, ">" runs up to three queries: k1 = 5, k2 = 'a',
    // rowid > 9; then k1 = 5, k2 > 'a'; then k1 > 5. The loop stops once the limit is filled.
    for (qsizetype level = values.size() - 1; level >= 0 && rows.size() < limit; --level) {
        const QVariantList equal = values.mid(0, level);
        // Equality may count at the deepest level alone. With ">=" further up, the rows already
        // found deeper down would come back a second time.
        const QString levelOp = level == values.size() - 1 ? op : strict;
        rows += lookUp(equal, levelOp, values.at(level), forward, limit - int(rows.size()));
        // "<" passes over Null in SQL, so these rows need a query of their own, run second because
        // they come last going backwards. A Null bound is left out: rangeTerm has already dealt
        // with it, and "<" must find nothing there.
        if (!forward && !values.at(level).isNull() &&
            rows.size() < limit) // Null keys sort before every value
            rows += lookUp(equal, QStringLiteral("IS NULL"), {}, forward, limit - int(rows.size()));
    }
    return rows;
}

std::optional<IndexCursor::Row> IndexCursor::first() {
    return firstOf(fetch({}, {}, true));
}
std::optional<IndexCursor::Row> IndexCursor::last() {
    return firstOf(fetch({}, {}, false));
}

// With rowid as the last value the start is unique, so rows with equal keys are neither skipped
// nor repeated. Just the values are compared; the row itself need not exist any more.
QList<IndexCursor::Row> IndexCursor::following(const Row& from, int count) {
    return descend(from.keys + QVariantList{from.rowid}, QStringLiteral(">"), true, count);
}

std::optional<IndexCursor::Row> IndexCursor::previous(const Row& from) {
    return firstOf(descend(from.keys + QVariantList{from.rowid}, QStringLiteral("<"), false, 1));
}

std::optional<IndexCursor::Row> IndexCursor::seek(const QString& op, const QVariantList& keys) {
    if (keys.isEmpty() || keys.size() > keyFields_.size())
        throw DbError(jet::InvalidArgument,
                      QStringLiteral("Seek needs 1 to %1 key values.").arg(keyFields_.size()));
    QVariantList stored;
    for (qsizetype i = 0; i < keys.size(); ++i)
        stored << toKey(keyFields_.at(i), keys.at(i));
    // With fewer keys than the index has, this gives the first matching row in index order.
    if (op == u"=") return firstOf(lookUp(stored, {}, {}, true, 1));
    if (op == u">=" || op == u">") return firstOf(descend(stored, op, true, 1));
    // Going backwards gives the nearest row from below: on a two-key index, "<=" with the single
    // key 5 finds the last row whose first key is 5.
    if (op == u"<=" || op == u"<") return firstOf(descend(stored, op, false, 1));
    throw DbError(jet::InvalidArgument, QStringLiteral("'%1' is no seek comparison.").arg(op));
}

std::optional<IndexCursor::Row> IndexCursor::byRowid(qint64 rowid) {
    return firstOf(fetch(QStringLiteral("rowid = ?"), {rowid}, true));
}

// Adds up separate groups, one for each level: rows equal on the leading keys and smaller on the
// next. For keys (5, 'a') and rowid 9 that is k1 below 5, then k1 = 5 with k2 below 'a', then both
// equal with rowid below 9. No row falls into two groups, so the sum is a position counted from 0.
qint64 IndexCursor::position(const Row& row) {
    const QVariantList values = row.keys + QVariantList{row.rowid};
    qint64 before = 0;
    for (qsizetype level = 0; level < values.size(); ++level) {
        if (values.at(level).isNull()) continue; // nothing sorts before Null
        QStringList terms;
        QVariantList params;
        for (int i = 0; i < level; ++i) {
            const Term term = equalTerm(i, values.at(i));
            terms << term.sql;
            params += term.params;
        }
        const QString column = keyColumn(int(level));
        terms << QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(column);
        params << values.at(level);
        before += count(terms.join(QStringLiteral(" AND ")), params);
    }
    return before;
}

// Uses the count from position as the OFFSET in the same order, so the two undo each other. A
// position past the end gives nullopt.
std::optional<IndexCursor::Row> IndexCursor::at(qint64 position) {
    return firstOf(fetch({}, {}, true, 0, 1, position));
}

} // namespace tamion::db::detail
