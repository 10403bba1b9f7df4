/*
 * Keeps a window over one server query: records are read forwards into a list, and changes made
 * since are laid over it by position. open() resolves the key columns, parses condition and order,
 * and calls run(), which executes the SELECT and makes the first record current. The move methods
 * only change the position, while value() reads through the overlays or, during an edit, from the
 * buffer. update() and deleteCurrent() change the server first and the local overlays only after
 * it succeeded. requery() drops all overlays and runs the same SELECT again.
 */
#include "odbc/ServerRecordset.h"

#include "db/Condition.h"
#include "db/Connection.h"
#include "odbc/ServerConnection.h"
#include "odbc/ServerDatabase.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <limits>
#include <optional>

namespace tamion::odbc {

using db::DbError;
using db::FieldDef;
using db::FieldType;
using db::detail::quoteName;
using db::detail::Translation;
namespace jet = db::jet;

namespace {

[[noreturn]] void noCurrentRecord() {
    throw DbError(jet::NoCurrentRecord, QStringLiteral("No current record."));
}

[[noreturn]] void callFailed(const QSqlQuery& query) {
    throw DbError(CallFailed, detail::driverText(query.lastError()));
}

// A value as the link reads it: yes/no as bool, Null kept as Null of the field's type.
QVariant typedValue(const FieldDef& field, const QVariant& value) {
    if (field.type != FieldType::Boolean) return value;
    if (value.isNull()) return QVariant(QMetaType::fromType<bool>());
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        return text == u"1" || text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    }
    return value.toBool();
}

// Joins key values into one text that can be looked up in a set. The separator keeps ("1", "23")
// apart from ("12", "3"), and the marker keeps Null apart from an empty text.
QString keyText(const QVariantList& values) {
    QStringList parts;
    for (const QVariant& value : values)
        parts << (value.isNull() ? QStringLiteral("\x01") : value.toString());
    return parts.join(u'\x1f');
}

} // namespace

struct ServerRecordset::Impl {
    // Declared before the query, so it is destroyed after it: Qt wants no query left on a
    // connection that is being removed. Holding it also keeps the recordset usable once its
    // ServerDatabase is gone.
    std::shared_ptr<detail::Connection> connection;
    QString table;
    QList<FieldDef> fields;
    QStringList key;
    // Positions in fields of the names in key, in the same order. Both lists are empty when the
    // recordset is read-only.
    QList<int> keyColumns;
    Translation selection;           // the WHERE clause's SQL and values; empty: every record
    QString order;                   // the ORDER BY clause; empty: the server's order
    // Released once the last record has been read, so an empty optional also means that rows is
    // complete.
    std::optional<QSqlQuery> query;  // read forwards, record by record, as far as anyone looks
    QList<QVariantList> rows;        // the records the query returned so far
    QList<QVariantList> added;       // records added since, after the last one
    // Overlays rows and added alike. Positions stay valid because an added record can be reached
    // only after rows has stopped growing.
    QHash<int, QVariantList> edited; // records edited since, by position
    QSet<int> deleted;               // records deleted since, by position
    int pos = -1;                    // -1 before the first record; past the last after it

    EditMode mode = EditMode::None;
    // The whole record being edited, with one entry per field; touched marks the columns
    // setValue() has set. Both count only while mode is not None.
    QVariantList buffer;
    QList<bool> touched;

    // Reads on until `position` is read or the query has no more records.
    void fetchUntil(int position) {
        // With 3 records read and position 5 asked for, this reads 3 more, so that rows.at(5)
        // exists. A negative position reads nothing.
        while (query && rows.size() <= position) {
            if (!query->next()) {
                // next() returns false both at the end and on a failure; only the error tells a
                // complete result from a broken one.
                if (query->lastError().isValid()) callFailed(*query);
                query.reset();
                break;
            }
            QVariantList values;
            for (int column = 0; column < fields.size(); ++column)
                values << typedValue(fields.at(column), query->value(column));
            rows << values;
        }
    }
    // Added records count only after the query has ended, since their positions start at
    // rows.size() and would shift while rows still grows. With 10 rows and 2 added, positions 0 to
    // 11 are within.
    bool within(int position) {
        if (position < 0) return false;
        fetchUntil(position);
        return position < rows.size() || (!query && position < rows.size() + added.size());
    }
    // Asks for a position beyond any result, so the query is read to its end. Deleted records keep
    // their positions and are counted.
    int size() {
        fetchUntil(std::numeric_limits<int>::max() - 1);
        return int(rows.size() + added.size());
    }
    bool hasCurrent() { return within(pos); }

    // The columns are named in the order of fields, which lets fetchUntil() read each value by its
    // index.
    QString columnList() const {
        QStringList names;
        for (const FieldDef& field : fields)
            names << quoteName(field.name);
        return names.join(QStringLiteral(", "));
    }

    // Returns a statement that is bound but not yet executed. Values bind by position, so params
    // must follow the order of the question marks in the SQL.
    QSqlQuery prepare(const QString& sql, const QVariantList& params) const {
        QSqlQuery statement(connection->database);
        statement.setForwardOnly(true);
        if (!statement.prepare(sql)) callFailed(statement);
        for (const QVariant& param : params)
            statement.addBindValue(param);
        return statement;
    }

    void run() {
        query.reset();
        query.emplace(connection->database);
        // Qt needs this before the statement is prepared and executed; it spares the driver a
        // scrollable cursor.
        query->setForwardOnly(true);
        QString sql = QStringLiteral("SELECT ") + columnList() + QStringLiteral(" FROM ") + quoteName(table);
        if (!selection.sql.isEmpty()) sql += QStringLiteral(" WHERE ") + selection.sql;
        if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order;
        if (!query->prepare(sql)) callFailed(*query);
        for (const QVariant& param : selection.params)
            query->addBindValue(param);
        if (!query->exec()) callFailed(*query);
        // Every overlay is keyed by a position in the old result, so all go together, and before
        // within(0), which counts rows to decide whether to read.
        rows.clear();
        added.clear();
        edited.clear();
        deleted.clear();
        mode = EditMode::None;
        // An empty result leaves the position at -1, where both eof() and bof() are true.
        pos = within(0) ? 0 : -1;
    }

    // Deletion is tested first, then an edited copy, then the record as read or added: with 10
    // rows, position 11 is added.at(1). The reference points into these lists, so copy the record
    // before reading on or changing them.
    const QVariantList& values() {
        if (!hasCurrent()) noCurrentRecord();
        if (deleted.contains(pos)) throw DbError(jet::RecordDeleted, QStringLiteral("Record is deleted."));
        if (const auto it = edited.constFind(pos); it != edited.constEnd()) return *it;
        return pos < rows.size() ? rows.at(pos) : added.at(pos - rows.size());
    }

    // Moving drops an edit in progress without sending it. The position is not checked here;
    // callers do that.
    void moveTo(int position) {
        mode = EditMode::None;
        pos = position;
    }

    void requireUpdatable() const {
        if (key.isEmpty())
            throw DbError(jet::NotUpdatable,
                          QStringLiteral("Cannot update. The table '%1' has no primary key.").arg(table));
    }

    // A key of A and B gives "A = ? AND B = ?" with the names quoted. keyValues() supplies the
    // values in the same order.
    QString keyCondition() const {
        QStringList parts;
        for (const QString& name : key)
            parts << quoteName(name) + QStringLiteral(" = ?");
        return parts.join(QStringLiteral(" AND "));
    }

    QVariantList keyValues(const QVariantList& row) const {
        QVariantList values;
        for (const int column : keyColumns)
            values << row.at(column);
        return values;
    }

    // The first position from `from` on of a record the server finds with `condition` within the selection.
    std::optional<int> find(const QString& condition, int from) {
        // The server answers with keys, not positions, so a record without a key could not be
        // matched to its place in rows.
        if (key.isEmpty())
            throw DbError(jet::OperationNotSupported,
                          QStringLiteral("Finding needs the primary key of '%1'.").arg(table));
        const Translation wanted = db::detail::parseCondition(condition, fields, db::detail::Dialect::Server);
        QStringList keyNames;
        for (const QString& name : key)
            keyNames << quoteName(name);
        QString sql = QStringLiteral("SELECT ") + keyNames.join(QStringLiteral(", ")) +
                      QStringLiteral(" FROM ") + quoteName(table) + QStringLiteral(" WHERE ");
        // The brackets keep an OR inside either condition from reaching across the AND: (A = 1 OR
        // B = 2) AND (C = 3). The selection's values are bound first because its question marks
        // come first.
        if (!selection.sql.isEmpty()) sql += u'(' + selection.sql + QStringLiteral(") AND ");
        sql += u'(' + wanted.sql + u')';
        const QVariantList params = selection.params + wanted.params;
        QSqlQuery statement = prepare(sql, params);
        if (!statement.exec()) callFailed(statement);
        QSet<QString> found;
        while (statement.next()) {
            QVariantList values;
            // Passed through typedValue() like the records in rows, so that a yes/no key gives the
            // same text on both sides.
            for (int column = 0; column < key.size(); ++column)
                values << typedValue(fields.at(keyColumns.at(column)), statement.value(column));
            found.insert(keyText(values));
        }
        // values() reads at pos, so the search moves pos along and puts it back when nothing
        // matches. Deleted records are skipped because values() would throw on them.
        const int saved = pos;
        for (int at = std::max(from, 0); within(at); ++at) {
            if (deleted.contains(at)) continue;
            pos = at;
            if (found.contains(keyText(keyValues(values())))) return at;
        }
        pos = saved;
        return std::nullopt;
    }
};

ServerRecordset::ServerRecordset(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
ServerRecordset::~ServerRecordset() = default;

std::unique_ptr<ServerRecordset> ServerRecordset::open(std::shared_ptr<detail::Connection> connection,
                                                       const QString& table, QList<FieldDef> fields,
                                                       QStringList primaryKey, const QString& condition,
                                                       const QString& order) {
    auto impl = std::make_unique<Impl>();
    impl->connection = std::move(connection);
    impl->table = table;
    impl->fields = std::move(fields);
    for (const QString& name : primaryKey) {
        const auto it = std::find_if(impl->fields.begin(), impl->fields.end(),
                                     [&](const FieldDef& field) { return field.name == name; });
        // One key column missing from the fields spoils the whole key, since part of a key could
        // match several records; the recordset then becomes read-only. The break must follow the
        // clear, because the loop runs over primaryKey itself.
        if (it == impl->fields.end()) {
            impl->keyColumns.clear();
            primaryKey.clear();
            break;
        }
        impl->keyColumns << int(it - impl->fields.begin());
    }
    impl->key = primaryKey;
    if (!condition.trimmed().isEmpty())
        impl->selection = db::detail::parseCondition(condition, impl->fields, db::detail::Dialect::Server);
    if (!order.trimmed().isEmpty())
        impl->order = db::detail::parseOrder(order, impl->fields, db::detail::Dialect::Server);
    impl->run();
    return std::unique_ptr<ServerRecordset>(new ServerRecordset(std::move(impl)));
}

const QList<FieldDef>& ServerRecordset::fields() const {
    return d->fields;
}

int ServerRecordset::fieldIndex(const QString& name) const {
    const auto it = std::find_if(d->fields.begin(), d->fields.end(), [&](const FieldDef& field) {
        return field.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return it == d->fields.end() ? -1 : int(it - d->fields.begin());
}

const QStringList& ServerRecordset::primaryKey() const {
    return d->key;
}

// True on an empty recordset even at position -1. Asking for the size reads the query to its end,
// so moveNext(), which asks here first, does so too.
bool ServerRecordset::eof() const {
    return d->size() == 0 || d->pos >= d->size();
}
bool ServerRecordset::bof() const {
    return d->size() == 0 || d->pos < 0;
}
int ServerRecordset::recordCount() const {
    return d->size();
}
int ServerRecordset::absolutePosition() const {
    return d->hasCurrent() ? d->pos : -1;
}

// Accepts 0 to size() - 1. A deleted record may be moved to, but reading it throws.
void ServerRecordset::setAbsolutePosition(int position) {
    if (position < 0 || position >= d->size()) noCurrentRecord();
    d->moveTo(position);
}

void ServerRecordset::moveFirst() {
    if (d->size() == 0) noCurrentRecord();
    d->moveTo(0);
}

void ServerRecordset::moveLast() {
    if (d->size() == 0) noCurrentRecord();
    d->moveTo(d->size() - 1);
}

// From the last record this steps to size(), which is EOF; another call there throws.
// movePrevious() mirrors it, going from 0 to -1.
void ServerRecordset::moveNext() {
    if (eof()) noCurrentRecord();
    d->moveTo(d->pos + 1);
}

void ServerRecordset::movePrevious() {
    if (bof()) noCurrentRecord();
    d->moveTo(d->pos - 1);
}

bool ServerRecordset::findFirst(const QString& condition) {
    const std::optional<int> at = d->find(condition, 0);
    if (at) d->moveTo(*at);
    return at.has_value();
}

bool ServerRecordset::findNext(const QString& condition) {
    // Starts after the current record; before the first one, at -1, that is position 0.
    const std::optional<int> at = d->find(condition, d->pos + 1);
    if (at) d->moveTo(*at);
    return at.has_value();
}

QVariant ServerRecordset::value(int field) const {
    if (field < 0 || field >= d->fields.size())
        throw DbError(jet::ItemNotFound, QStringLiteral("Item not found in this collection."));
    // During an edit the buffer is read, so values set but not yet sent are visible. After
    // addNew() this works without a current record.
    if (d->mode != EditMode::None) return d->buffer.at(field);
    return d->values().at(field);
}

bool ServerRecordset::updatable() const {
    return !d->key.isEmpty();
}
ServerRecordset::EditMode ServerRecordset::editMode() const {
    return d->mode;
}

void ServerRecordset::edit() {
    d->requireUpdatable();
    // values() throws without a current record or on a deleted one, before the buffer or mode has
    // changed.
    d->buffer = d->values();
    d->touched = QList<bool>(d->fields.size(), false);
    d->mode = EditMode::Edit;
}

void ServerRecordset::addNew() {
    d->requireUpdatable();
    d->buffer.clear();
    // Each field starts as Null, typed bool for yes/no fields and text for the others. The current
    // position stays where it was.
    for (const FieldDef& field : d->fields)
        d->buffer << QVariant(field.type == FieldType::Boolean ? QMetaType::fromType<bool>()
                                                               : QMetaType::fromType<QString>());
    d->touched = QList<bool>(d->fields.size(), false);
    d->mode = EditMode::AddNew;
}

void ServerRecordset::setValue(int field, const QVariant& value) {
    if (d->mode == EditMode::None)
        throw DbError(jet::UpdateWithoutEdit,
                      QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    if (field < 0 || field >= d->fields.size())
        throw DbError(jet::ItemNotFound, QStringLiteral("Item not found in this collection."));
    d->buffer[field] = value;
    d->touched[field] = true;
}

void ServerRecordset::update() {
    if (d->mode == EditMode::None)
        throw DbError(jet::UpdateWithoutEdit,
                      QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    QStringList names;
    QVariantList params;
    // Only touched columns are sent, so the server keeps its own values or defaults for the rest.
    // names and params grow in step to match the question marks.
    for (int column = 0; column < d->fields.size(); ++column) {
        if (!d->touched.at(column)) continue;
        names << quoteName(d->fields.at(column).name);
        params << d->buffer.at(column);
    }
    if (d->mode == EditMode::Edit) {
        // An edit that set nothing sends nothing and simply ends.
        if (!names.isEmpty()) {
            const QString sql = QStringLiteral("UPDATE ") + quoteName(d->table) + QStringLiteral(" SET ") +
                                names.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? WHERE ") +
                                d->keyCondition();
            // The key comes from values(), not from the buffer, so the WHERE clause still finds
            // the record when the edit changes a key field. The new values bind first: SET A = ?,
            // B = ? WHERE K = ?.
            QSqlQuery statement = d->prepare(sql, params + d->keyValues(d->values()));
            if (!statement.exec()) callFailed(statement);
            // Qt gives -1 when the driver does not know the count, and that passes; only a
            // definite 0 means the record is gone.
            if (statement.numRowsAffected() == 0)
                throw DbError(jet::RecordDeleted, QStringLiteral("The record is no longer on the server."));
            d->edited.insert(d->pos, d->buffer);
        }
    } else {
        QString sql = QStringLiteral("INSERT INTO ") + quoteName(d->table);
        if (names.isEmpty()) {
            // With no column set there is no list to write, and the server fills the whole record
            // from its defaults.
            sql += QStringLiteral(" DEFAULT VALUES");
        } else {
            sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                   QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
        }
        QSqlQuery statement = d->prepare(sql, params);
        if (!statement.exec()) callFailed(statement);
        d->added << d->buffer;
    }
    // Reached only on success: after a throw the mode and buffer remain, so the caller can correct
    // a value and try again, or cancel.
    d->mode = EditMode::None;
}

void ServerRecordset::cancelUpdate() {
    d->mode = EditMode::None;
}

void ServerRecordset::deleteCurrent() {
    d->requireUpdatable();
    const QVariantList key = d->keyValues(d->values());
    QSqlQuery statement = d->prepare(QStringLiteral("DELETE FROM ") + quoteName(d->table) +
                                         QStringLiteral(" WHERE ") + d->keyCondition(),
                                     key);
    if (!statement.exec()) callFailed(statement);
    // The record is only marked, and the position stays on it: reading it now throws RecordDeleted
    // until the caller moves on.
    d->deleted.insert(d->pos);
    d->mode = EditMode::None;
}

void ServerRecordset::requery() {
    d->run();
}

} // namespace tamion::odbc
