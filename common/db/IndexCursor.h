#pragma once

// Internal: a position in a table's named index. Every step and seek is one or a few LIMIT 1 lookups on the
// index (equal leading keys, then a range on the next key), never a scan of the table. Ties are broken by
// rowid, which SQLite keeps as the index's last column; Null sorts first, as in Jet.

#include "db/Connection.h"
#include "db/Schema.h"

#include <optional>

namespace tamion::db::detail {

class IndexCursor {
public:
    struct Row {
        qint64 rowid = 0;
        QVariantList keys;   // as stored, for the next comparison
        QVariantList values; // the recordset's fields, typed
    };

    // `keyFields` are the index's fields in order; `fields` the columns a row carries.
    IndexCursor(Connection& connection, QString table, QList<FieldDef> keyFields, QList<FieldDef> fields);

    std::optional<Row> first();
    std::optional<Row> last();
    QList<Row> following(const Row& from, int count); // the next rows in index order, in one go
    std::optional<Row> previous(const Row& from);
    // op is "=", ">=", ">", "<=" or "<"; `keys` may be fewer than the index's fields.
    std::optional<Row> seek(const QString& op, const QVariantList& keys);
    std::optional<Row> byRowid(qint64 rowid);
    qint64 position(const Row& row); // rows before it in index order
    std::optional<Row> at(qint64 position);

private:
    struct Term {
        QString sql;
        QVariantList params;
    };
    // Leading keys equal to `values`, then `op` on the next key (or none when op is empty).
    QList<Row> lookUp(const QVariantList& equal, const QString& op, const QVariant& bound, bool forward,
                      int limit);
    QList<Row> descend(const QVariantList& values, const QString& op, bool forward, int limit);
    QString keyColumn(int index) const; // the index's columns, then rowid
    Term equalTerm(int index, const QVariant& value) const;
    std::optional<Term> rangeTerm(int index, const QString& op, const QVariant& value) const;
    QString orderBy(int fromKey, bool forward) const;
    QList<Row> fetch(const QString& where, const QVariantList& params, bool forward, int equalKeys = 0,
                     int limit = 1, qint64 offset = 0);
    static std::optional<Row> firstOf(QList<Row> rows);
    qint64 count(const QString& where, const QVariantList& params);

    Connection& connection_;
    QString table_;
    QList<FieldDef> keyFields_;
    QList<FieldDef> fields_;
    QString selectList_;
};

} // namespace tamion::db::detail
