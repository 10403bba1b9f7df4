/*
 * Moves through and edits the rows of a query or table held in a SQLite connection, with DAO's
 * rules for position and errors. The factory functions at the end fill an Impl and call
 * initialise(), which reads the keys or rows and goes to the first record. A dynaset or unindexed
 * table holds a list of rowids and fetches the current row when it is read; a snapshot holds whole
 * rows; an indexed table goes through a cursor and holds no list. Edits gather in a buffer between
 * addNew() or edit() and update(), and a successful move drops them.
 */
#include "db/Recordset.h"

#include "db/Catalog.h"
#include "db/Condition.h"
#include "db/IndexCursor.h"
#include "db/RecordsetFactory.h"
#include "db/Values.h"

#include <QSet>
#include <QtEndian>

namespace tamion::db {

using detail::Connection;
using detail::IndexCursor;
using detail::quoteName;

namespace {

[[noreturn]] void noCurrentRecord() {
    throw DbError(jet::NoCurrentRecord, QStringLiteral("No current record."));
}

[[noreturn]] void notSupported(const QString& what) {
    throw DbError(jet::OperationNotSupported,
                  QStringLiteral("Operation is not supported for this type of object (%1).").arg(what));
}

// Packs a rowid, or a row position for a snapshot, into eight bytes, high byte first: 258 becomes
// six zero bytes, then 1 and 2.
Recordset::Bookmark encodeBookmark(qint64 key) {
    Recordset::Bookmark mark(sizeof(qint64), Qt::Uninitialized);
    qToBigEndian(key, mark.data());
    return mark;
}

// The size check comes first because the conversion reads eight bytes whatever the array holds. It
// proves only the length; setBookmark() still has to look the key up.
qint64 decodeBookmark(const Recordset::Bookmark& mark) {
    if (mark.size() != sizeof(qint64)) throw DbError(3159, QStringLiteral("Not a valid bookmark."));
    return qFromBigEndian<qint64>(mark.constData());
}

} // namespace

// State behind a Recordset. Which members count depends on kind and cursor: rows for a snapshot,
// row and ahead with a current index, keys and current otherwise. The public const methods can
// still load and cache here, since a const unique_ptr does not make what it points to const.
struct Recordset::Impl {
    enum class Kind { Dynaset, Table, Snapshot };
    // Bof and Eof mean there is no current record, and pos and row may then hold leftovers from an
    // earlier one. Test at before using either.
    enum class At { Bof, Row, Eof };

    std::shared_ptr<Connection> connection;
    Kind kind = Kind::Dynaset;
    QString table;
    QList<FieldDef> fields;
    // For a dynaset or table only the tail after "FROM table " is held, with its parameters;
    // loadKeys() puts the SELECT in front.
    detail::Translation source; // the rowids of a dynaset, or the whole select of a snapshot
    QString fetchSql;           // one row by rowid
    QStringList counters;       // columns declared COUNTER that are not the rowid: numbered here on AddNew

    QList<qint64> keys;       // dynaset and table in stored order
    QList<QVariantList> rows; // snapshot
    qsizetype pos = 0;
    At at = At::Bof;
    // at stays Row after a delete, so this flag is what separates a deleted current record from a
    // readable one. Moves that land somewhere clear it.
    bool deleted = false; // the current record was deleted through this recordset

    QVariantList current; // the current row of a keyset
    // False means current is stale and values() must run fetchSql again; placeAt(), move(0) and an
    // update of an existing record reset it.
    bool loaded = false;

    std::unique_ptr<IndexCursor> cursor; // table with a current index
    QString indexName;
    std::optional<IndexCursor::Row> row;
    QList<IndexCursor::Row> ahead; // the next rows in index order, read in one go
    int batch = 2;
    // Cached row count for an indexed table; -1 means not counted yet. Adding and deleting adjust
    // it only once it is known.
    qint64 indexedCount = -1;

    EditMode mode = EditMode::None;
    QVariantList buffer; // typed values being edited
    QVariantList stored; // the same, ready to write
    // One flag per field, set by setValue(). update() writes only flagged columns, so untouched
    // ones keep their stored value or get the database's own default.
    QList<bool> touched;
    bool noMatch = false;
    Bookmark lastModified;

    bool indexed() const { return cursor != nullptr; }
    bool onRecord() const { return at == At::Row && !deleted; }
    bool keyset() const { return kind != Kind::Snapshot && !indexed(); }

    // With a current index the first call counts the whole table and later calls reuse the number.
    // The other kinds answer from their lists.
    qsizetype size() {
        if (kind == Kind::Snapshot) return rows.size();
        if (!indexed()) return keys.size();
        if (indexedCount < 0) {
            auto query = connection->query(QStringLiteral("SELECT count(*) FROM %1").arg(quoteName(table)));
            query.next();
            indexedCount = query.int64(0);
        }
        return indexedCount;
    }

    // The order of this query becomes the order of the recordset. Later changes to the table do
    // not reorder keys until they are loaded again.
    void loadKeys() {
        keys.clear();
        if (kind == Kind::Snapshot) {
            loadSnapshot();
            return;
        }
        auto query = connection->query(
            QStringLiteral("SELECT rowid FROM %1 ").arg(quoteName(table)) + source.sql, source.params);
        while (query.next())
            keys << query.int64(0);
    }

    // Reads the whole result into memory. Field types must be settled before the first row's
    // values are taken, because each value is read as its field's type; with no rows they are
    // settled after the loop from the column information alone.
    void loadSnapshot() {
        rows.clear();
        auto query = connection->query(source.sql, source.params);
        const bool first = fields.isEmpty();
        bool typed = !first;
        while (query.next()) {
            if (!typed) {
                for (int column = 0; column < query.columnCount(); ++column)
                    fields << snapshotField(query, column);
                typed = true;
            }
            QVariantList values;
            for (int column = 0; column < fields.size(); ++column)
                values << query.value(column, fields.at(column).type);
            rows << values;
        }
        if (!typed)
            for (int column = 0; column < query.columnCount(); ++column)
                fields << snapshotField(query, column);
    }

    // A column with a declared type takes the full definition of its base table field when that
    // can be found, but keeps the name it has in the result, so an alias survives. An expression
    // has no declared type and goes by the storage type in the row at hand, or Double if that is
    // null; the first row thus decides for the whole column.
    FieldDef snapshotField(const detail::Query& query, int column) {
        FieldDef field;
        field.name = query.columnName(column);
        const QString declared = query.declaredType(column);
        if (!declared.isEmpty()) {
            field.type = detail::typeFromDeclared(declared, &field.size);
            const QString origin = query.originName(column), base = query.tableName(column);
            if (!origin.isEmpty() && !base.isEmpty()) {
                if (const FieldDef* source = connection->tableDef(base).field(origin)) {
                    const QString name = field.name;
                    field = *source;
                    field.name = name;
                }
            }
        } else {
            field.type = query.isNull(column) ? FieldType::Double : query.storageType(column);
        }
        field.allowZeroLength = true;
        return field;
    }

    // Moves within keys or rows; the caller must have checked the range. Clearing loaded makes the
    // next read fetch the new row instead of returning the old one.
    void placeAt(qsizetype position) {
        at = At::Row;
        pos = position;
        deleted = false;
        loaded = false;
    }
    // Sets the result of a cursor lookup as the current record, or goes to the given end when
    // nothing was found. Rows read ahead followed the old position, so they are dropped first.
    void placeRow(std::optional<IndexCursor::Row> found, At otherwise) {
        forgetAhead();
        deleted = false;
        if (found) {
            row = std::move(found);
            at = At::Row;
        } else {
            at = otherwise;
        }
    }
    void leaveEdit() { mode = EditMode::None; }
    void forgetAhead() {
        ahead.clear();
        batch = 2;
    }
    // Walking on reads a growing batch of following rows at once (a seek is often followed by a few moves).
    void stepForward() {
        // Batches grow 2, 4, 8, 16, 32 and stay at 32. The first step reads two rows and uses one,
        // the second uses the other, and the third reads four. An empty batch means the index has
        // no further row. A deleted row still serves as the starting point, since row keeps its
        // contents.
        if (ahead.isEmpty()) {
            ahead = cursor->following(*row, batch);
            batch = std::min(batch * 2, 32);
        }
        deleted = false;
        if (ahead.isEmpty()) {
            at = At::Eof;
            return;
        }
        row = ahead.takeFirst();
        at = At::Row;
    }

    void requireCurrent() {
        if (at != At::Row) noCurrentRecord();
        if (deleted) throw DbError(jet::RecordDeleted, QStringLiteral("Record is deleted."));
    }

    // Values of the current record in field order. A keyset row is fetched on first read and kept
    // until loaded is cleared; if its rowid no longer exists, the record counts as deleted. The
    // reference points into this object's own storage, so copy the values if they must outlast a
    // move, as edit() does.
    const QVariantList& values() {
        requireCurrent();
        if (kind == Kind::Snapshot) return rows.at(pos);
        if (indexed()) return row->values;
        if (!loaded) {
            auto query = connection->query(fetchSql, {keys.at(pos)});
            if (!query.next()) throw DbError(jet::RecordDeleted, QStringLiteral("Record is deleted."));
            current.clear();
            for (int column = 0; column < fields.size(); ++column)
                current << query.value(column, fields.at(column).type);
            loaded = true;
        }
        return current;
    }

    // Not for snapshots, which have no keys; callers deal with that kind beforehand.
    qint64 currentRowid() {
        requireCurrent();
        return indexed() ? row->rowid : keys.at(pos);
    }

    void requireUpdatable() {
        if (kind == Kind::Snapshot)
            throw DbError(jet::NotUpdatable,
                          QStringLiteral("Cannot update. Database or object is read-only."));
        connection->requireWritable();
    }

    int checkedField(int field) const {
        if (field < 0 || field >= fields.size())
            throw DbError(jet::ItemNotFound,
                          QStringLiteral("Item %1 not found in this collection.").arg(field));
        return field;
    }

    // The index must be chosen before this call, because an indexed table skips reading the
    // rowids. An empty result is no error here and leaves the position at Bof.
    void initialise() {
        if (kind == Kind::Snapshot || !indexed()) loadKeys();
        first(false);
    }

    // Looks the index up before changing anything, so an unknown name leaves the earlier cursor in
    // place. The rowid list is emptied because the cursor now supplies the order; initialise()
    // must follow to place the recordset on a row.
    void useIndex(const QString& indexName) {
        const TableDef def = connection->tableDef(table);
        const auto it = std::find_if(def.indexes.begin(), def.indexes.end(), [&](const IndexDef& index) {
            return index.name.compare(indexName, Qt::CaseInsensitive) == 0;
        });
        if (it == def.indexes.end())
            throw DbError(jet::NotAnIndex,
                          QStringLiteral("'%1' isn't an index in this table.").arg(indexName));
        QList<FieldDef> keyFields;
        for (const QString& name : it->fields)
            keyFields << *def.field(name);
        cursor = std::make_unique<IndexCursor>(*connection, table, keyFields, fields);
        forgetAhead();
        this->indexName = it->name;
        indexedCount = -1;
        keys.clear();
    }

    // Walks the keyset from `start` by `step` to the first record that meets the condition.
    bool find(const QString& condition, qsizetype start, qsizetype step) {
        if (!keyset()) notSupported(QStringLiteral("find"));
        const detail::Translation where = detail::parseCondition(condition, fields);
        QSet<qint64> matches;
        {
            auto query = connection->query(
                QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(quoteName(table), where.sql),
                where.params);
            while (query.next())
                matches.insert(query.int64(0));
        }
        for (qsizetype i = start; i >= 0 && i < keys.size(); i += step) {
            if (matches.contains(keys.at(i))) {
                leaveEdit();
                placeAt(i);
                noMatch = false;
                return true;
            }
        }
        noMatch = true;
        return false;
    }

    // Moves to the first record; with `strict` an empty recordset is an error (DAO's MoveFirst).
    void first(bool strict) {
        leaveEdit();
        if (indexed()) {
            auto found = cursor->first();
            if (!found && strict) noCurrentRecord();
            placeRow(std::move(found), At::Bof);
            return;
        }
        if (size() == 0) {
            if (strict) noCurrentRecord();
            at = At::Bof;
            return;
        }
        placeAt(0);
    }
};

Recordset::Recordset(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Recordset::~Recordset() = default;

const QList<FieldDef>& Recordset::fields() const {
    return d->fields;
}

int Recordset::fieldIndex(const QString& name) const {
    const auto it = std::find_if(d->fields.begin(), d->fields.end(), [&](const FieldDef& field) {
        return field.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return it == d->fields.end() ? -1 : int(it - d->fields.begin());
}

// On a record the result cannot be empty: only away from one is it counted, which for a table read through
// an index is a pass over the whole table.
bool Recordset::eof() const {
    return d->at == Impl::At::Eof || (!d->onRecord() && d->size() == 0);
}
bool Recordset::bof() const {
    return d->at == Impl::At::Bof || (!d->onRecord() && d->size() == 0);
}
int Recordset::recordCount() const {
    return int(d->size());
}

// With an index the cursor has to work out the position; otherwise it is the list position already
// held.
int Recordset::absolutePosition() const {
    if (d->at != Impl::At::Row || d->deleted) return -1;
    return d->indexed() ? int(d->cursor->position(*d->row)) : int(d->pos);
}

// The range is checked before the edit is dropped, so a bad position changes nothing. On an
// indexed table the check may trigger the row count.
void Recordset::setAbsolutePosition(int position) {
    if (position < 0 || position >= d->size())
        throw DbError(jet::InvalidArgument, QStringLiteral("Invalid argument: position %1.").arg(position));
    d->leaveEdit();
    if (d->indexed())
        d->placeRow(d->cursor->at(position), Impl::At::Eof);
    else
        d->placeAt(position);
}

void Recordset::moveFirst() {
    d->first(true);
}

void Recordset::moveLast() {
    d->leaveEdit();
    if (d->indexed()) {
        auto found = d->cursor->last();
        if (!found) noCurrentRecord();
        d->placeRow(std::move(found), Impl::At::Eof);
        return;
    }
    if (d->size() == 0) noCurrentRecord();
    d->placeAt(d->size() - 1);
}

// From Bof this goes to the first record. An empty recordset never gets that far, since eof() is
// already true and the call throws.
void Recordset::moveNext() {
    if (eof()) noCurrentRecord();
    d->leaveEdit();
    if (d->at == Impl::At::Bof) {
        d->first(false);
        return;
    }
    if (d->indexed()) {
        d->stepForward();
        return;
    }
    // With keys 10, 20, 30, deleting at position 1 leaves 10, 30, so position 1 already holds the
    // next record and adding one would skip 30.
    const qsizetype next = d->deleted ? d->pos : d->pos + 1; // a deleted record's successor took its place
    if (next >= d->size()) {
        d->at = Impl::At::Eof;
        d->deleted = false;
    } else {
        d->placeAt(next);
    }
}

// From Eof this goes to the last record. After a delete it needs no correction, because the
// records before pos have not shifted.
void Recordset::movePrevious() {
    if (bof()) noCurrentRecord();
    d->leaveEdit();
    if (d->at == Impl::At::Eof) {
        moveLast();
        return;
    }
    if (d->indexed()) {
        d->placeRow(d->cursor->previous(*d->row), Impl::At::Bof);
        return;
    }
    if (d->pos == 0) {
        d->at = Impl::At::Bof;
        d->deleted = false;
    } else {
        d->placeAt(d->pos - 1);
    }
}

void Recordset::move(int rows) {
    // A move by 0 stays on the record but makes a keyset row be fetched again, which picks up
    // changes made elsewhere.
    if (rows == 0) {
        d->requireCurrent();
        d->loaded = false;
        return;
    }
    // Without a usable list position the move is made in single steps, and from Bof or Eof the
    // first step lands on the first or last record. It stops quietly at an end, where moveNext()
    // or movePrevious() would throw.
    if (d->indexed() || d->at != Impl::At::Row) {
        for (int i = 0; i < std::abs(rows); ++i) {
            if (rows > 0 ? eof() : bof()) break;
            rows > 0 ? moveNext() : movePrevious();
        }
        return;
    }
    d->leaveEdit();
    // After a delete the successor sits at pos, so a forward move counts one less: from a deleted
    // position 1, a move by 1 targets 1 and a move by -1 targets 0.
    const qsizetype target = d->pos + rows - (d->deleted && rows > 0 ? 1 : 0);
    if (target < 0) {
        d->at = Impl::At::Bof;
    } else if (target >= d->size()) {
        d->at = Impl::At::Eof;
    } else {
        d->placeAt(target);
        return;
    }
    d->deleted = false;
}

// A snapshot bookmark is a position in its rows; the others hold the rowid, so they still find the
// record after keys are reordered or an index is chosen.
Recordset::Bookmark Recordset::bookmark() const {
    if (d->kind == Impl::Kind::Snapshot) {
        d->requireCurrent();
        return encodeBookmark(d->pos);
    }
    return encodeBookmark(d->currentRowid());
}

// A mark of the wrong size throws before anything changes. One that matches no record keeps the
// position, but any open edit has already ended.
void Recordset::setBookmark(const Bookmark& mark) {
    const qint64 key = decodeBookmark(mark);
    d->leaveEdit();
    if (d->kind == Impl::Kind::Snapshot) {
        if (key < 0 || key >= d->rows.size()) throw DbError(3159, QStringLiteral("Not a valid bookmark."));
        d->placeAt(key);
        return;
    }
    if (d->indexed()) {
        auto found = d->cursor->byRowid(key);
        if (!found) throw DbError(3159, QStringLiteral("Not a valid bookmark."));
        d->placeRow(std::move(found), Impl::At::Eof);
        return;
    }
    const qsizetype position = d->keys.indexOf(key);
    if (position < 0) throw DbError(3159, QStringLiteral("Not a valid bookmark."));
    d->placeAt(position);
}

bool Recordset::findFirst(const QString& condition) {
    return d->find(condition, 0, 1);
}

bool Recordset::findLast(const QString& condition) {
    return d->find(condition, d->keys.size() - 1, -1);
}

bool Recordset::findNext(const QString& condition) {
    qsizetype start = 0;
    // The search starts after the current record, or at pos if that one was deleted, since its
    // successor is there now. At Bof it starts from 0, and at Eof there is nothing left to search.
    if (d->at == Impl::At::Row) start = d->deleted ? d->pos : d->pos + 1;
    if (d->at == Impl::At::Eof) start = d->keys.size();
    return d->find(condition, start, 1);
}

bool Recordset::findPrevious(const QString& condition) {
    // The start of -1 stays for Bof, where nothing comes before, and makes the walk end at once.
    qsizetype start = -1;
    if (d->at == Impl::At::Row) start = d->pos - 1;
    if (d->at == Impl::At::Eof) start = d->keys.size() - 1;
    return d->find(condition, start, -1);
}

bool Recordset::noMatch() const {
    return d->noMatch;
}

// An empty name drops the cursor and goes back to rowid order, which reads the keys again. Either
// way the recordset ends on the first record in the new order, and an open edit is lost.
void Recordset::setIndex(const QString& indexName) {
    if (d->kind != Impl::Kind::Table) notSupported(QStringLiteral("index on a dynaset"));
    d->leaveEdit();
    if (indexName.isEmpty()) {
        d->cursor.reset();
        d->indexName.clear();
    } else {
        d->useIndex(indexName);
    }
    d->initialise();
}

QString Recordset::index() const {
    return d->indexName;
}

// A failed seek gives up the current record and goes to Eof, unlike a failed find.
bool Recordset::seek(const QString& comparison, const QVariantList& keys) {
    if (d->kind != Impl::Kind::Table) notSupported(QStringLiteral("seek on a dynaset"));
    if (!d->indexed())
        throw DbError(jet::NoCurrentIndex, QStringLiteral("Operation invalid without a current index."));
    d->leaveEdit();
    auto found = d->cursor->seek(comparison.trimmed(), keys);
    d->noMatch = !found;
    d->placeRow(std::move(found), Impl::At::Eof);
    return !d->noMatch;
}

QVariant Recordset::value(int field) const {
    d->checkedField(field);
    // During an edit, reads come from the buffer, so values already set are visible. After
    // addNew() this works even without a current record.
    if (d->mode != EditMode::None) return d->buffer.at(field);
    return d->values().at(field);
}

void Recordset::setValue(int field, const QVariant& value) {
    d->checkedField(field);
    if (d->mode == EditMode::None)
        throw DbError(jet::UpdateWithoutEdit,
                      QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const FieldDef& def = d->fields.at(field);
    if (def.autoIncrement) throw DbError(3164, QStringLiteral("Field '%1' can't be updated.").arg(def.name));
    // Conversion comes before any of the three lists is changed, so a value it rejects leaves the
    // edit as it was. The buffer gets the stored form converted back, so reading the field shows
    // what will be written, not what was passed in.
    const QVariant stored = detail::toStorage(def, value);
    d->stored[field] = stored;
    d->buffer[field] = detail::fromStorage(def.type, stored);
    d->touched[field] = true;
}

bool Recordset::updatable() const {
    return d->kind != Impl::Kind::Snapshot && !d->connection->readOnly();
}
Recordset::EditMode Recordset::editMode() const {
    return d->mode;
}

// Defaults go into the buffer only, for reading and for the required check in update(). The fields
// stay untouched, so the INSERT leaves them out. The current position is not changed.
void Recordset::addNew() {
    d->requireUpdatable();
    d->buffer.clear();
    d->stored.clear();
    for (const FieldDef& field : std::as_const(d->fields)) {
        const bool hasDefault = field.defaultValue.isValid() && !field.defaultValue.isNull();
        d->buffer << (hasDefault ? field.defaultValue : detail::nullOf(field.type));
        d->stored << QVariant();
    }
    d->touched = QList<bool>(d->fields.size(), false);
    d->mode = EditMode::AddNew;
}

void Recordset::edit() {
    d->requireUpdatable();
    // Throws without a current record, before the mode changes.
    d->buffer = d->values();
    d->stored = QVariantList(d->fields.size());
    d->touched = QList<bool>(d->fields.size(), false);
    d->mode = EditMode::Edit;
}

// Checks required fields, writes the touched columns, then brings the position data up to date.
// The mode is reset only at the end, so after an error the edit stays open and can be corrected or
// cancelled.
void Recordset::update() {
    if (d->mode == EditMode::None)
        throw DbError(jet::UpdateWithoutEdit,
                      QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    d->requireUpdatable();
    // Goes through the whole buffer, not just touched fields, so a null that an existing record
    // already had in a required field also stops the update.
    for (int i = 0; i < d->fields.size(); ++i) {
        const FieldDef& field = d->fields.at(i);
        if (field.required && !field.autoIncrement && d->buffer.at(i).isNull())
            throw DbError(jet::RequiredNull,
                          QStringLiteral("Field '%1' can't contain a Null value because its "
                                         "Required property is set to True.")
                              .arg(field.name));
    }
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < d->fields.size(); ++i) {
        if (!d->touched.at(i)) continue;
        columns << quoteName(d->fields.at(i).name);
        values << d->stored.at(i);
    }
    auto& connection = *d->connection;
    if (d->mode == EditMode::AddNew) {
        QStringList placeholders(columns.size(), QStringLiteral("?"));
        // Counter columns follow the touched ones and carry a subquery instead of "?", so the
        // bound values still line up. A highest value of 7 gives 8, and an empty table gives 1.
        for (const QString& counter : std::as_const(d->counters)) {
            columns << counter;
            placeholders << QStringLiteral("(SELECT coalesce(max(%1), 0) + 1 FROM %2)")
                                .arg(counter, quoteName(d->table));
        }
        // SQLite accepts no empty column list, so a record with nothing set needs this form.
        if (columns.isEmpty()) {
            connection.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(d->table)));
        } else {
            connection.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(quoteName(d->table), columns.join(QStringLiteral(", ")),
                                     placeholders.join(QStringLiteral(", "))),
                            values);
        }
        const qint64 rowid = connection.lastInsertRowid();
        if (d->indexed()) {
            // An unknown count must stay -1; raising it to 0 would pass for a count of an empty
            // table.
            if (d->indexedCount >= 0) ++d->indexedCount;
        } else {
            d->keys << rowid; // new records join the end of a dynaset, as in DAO
        }
        d->lastModified = encodeBookmark(rowid);
    } else {
        const qint64 rowid = d->currentRowid();
        if (!columns.isEmpty()) {
            QStringList assignments;
            for (const QString& column : std::as_const(columns))
                assignments << column + QStringLiteral(" = ?");
            // The rowid belongs to the last "?", so it is added after the column values.
            values << rowid;
            const int changed =
                connection.exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                    .arg(quoteName(d->table), assignments.join(QStringLiteral(", "))),
                                values);
            if (changed == 0) throw DbError(jet::RecordDeleted, QStringLiteral("Record is deleted."));
        }
        // The edit may have changed key fields, so the row is read again and later steps start
        // from its new place in the index. A keyset record keeps its position even if it no longer
        // fits the order or condition.
        if (d->indexed()) d->row = d->cursor->byRowid(rowid);
        d->loaded = false;
        d->lastModified = encodeBookmark(rowid);
    }
    d->mode = EditMode::None;
    d->forgetAhead(); // rows read ahead may no longer follow in this order
}

void Recordset::cancelUpdate() {
    if (d->mode == EditMode::None)
        throw DbError(jet::UpdateWithoutEdit,
                      QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    d->leaveEdit();
}

// The rowid is taken first, so without a current record nothing is deleted. Removing the key
// leaves pos on the successor, which the moves and finds allow for through the deleted flag.
void Recordset::deleteCurrent() {
    d->requireUpdatable();
    const qint64 rowid = d->currentRowid();
    d->leaveEdit();
    d->connection->exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteName(d->table)), {rowid});
    d->forgetAhead();
    if (d->indexed()) {
        if (d->indexedCount > 0) --d->indexedCount;
    } else {
        d->keys.removeAt(d->pos);
    }
    d->deleted = true;
}

Recordset::Bookmark Recordset::lastModified() const {
    return d->lastModified;
}

// Runs the source again and goes to the first record. A snapshot's fields are cleared so that they
// are worked out anew from the result.
void Recordset::requery() {
    d->leaveEdit();
    d->indexedCount = -1;
    if (d->kind == Impl::Kind::Snapshot) d->fields.clear();
    d->initialise();
}

namespace detail {

namespace {

// Finds the listed fields whose declared type is exactly COUNTER or AUTOINCREMENT, ignoring case.
// Columns 1 and 2 of table_info are name and declared type. The names come back quoted, ready for
// update() to put into SQL.
QStringList counterColumns(Connection& connection, const QString& table, const QList<FieldDef>& fields) {
    QStringList counters;
    auto query = connection.query(QStringLiteral("PRAGMA table_info(%1)").arg(quoteName(table)));
    while (query.next()) {
        const QString declared = query.text(2).trimmed().toUpper();
        const bool listed = std::any_of(fields.begin(), fields.end(), [&](const FieldDef& field) {
            return field.name.compare(query.text(1), Qt::CaseInsensitive) == 0;
        });
        if (listed && (declared == u"COUNTER" || declared == u"AUTOINCREMENT"))
            counters << quoteName(query.text(1));
    }
    return counters;
}

} // namespace

std::unique_ptr<Recordset> RecordsetFactory::dynaset(std::shared_ptr<Connection> connection,
                                                     const QString& table, const QList<FieldDef>& fields,
                                                     const Translation& tail, bool ordered) {
    auto impl = std::make_unique<Recordset::Impl>();
    impl->connection = std::move(connection);
    impl->kind = Recordset::Impl::Kind::Dynaset;
    impl->table = table;
    impl->fields = fields;
    impl->source = tail;
    // The rowid settles ties, so rows with equal sort values always come in the same order;
    // without an ORDER BY it is the whole order.
    impl->source.sql += ordered ? QStringLiteral(", rowid") : QStringLiteral(" ORDER BY rowid");
    impl->counters = counterColumns(*impl->connection, table, fields);
    QStringList columns;
    for (const FieldDef& field : fields)
        columns << quoteName(field.name);
    // Columns are selected in the order of fields, because values() matches them by position.
    impl->fetchSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                         .arg(columns.join(QStringLiteral(", ")), quoteName(table));
    impl->initialise();
    return std::unique_ptr<Recordset>(new Recordset(std::move(impl)));
}

// No table, fetchSql or counters are set, since a snapshot refuses edits and reads from its stored
// rows; its fields come from the first load.
std::unique_ptr<Recordset> RecordsetFactory::snapshot(std::shared_ptr<Connection> connection,
                                                      const Translation& select) {
    auto impl = std::make_unique<Recordset::Impl>();
    impl->connection = std::move(connection);
    impl->kind = Recordset::Impl::Kind::Snapshot;
    impl->source = select;
    impl->initialise();
    return std::unique_ptr<Recordset>(new Recordset(std::move(impl)));
}

std::unique_ptr<Recordset> RecordsetFactory::table(std::shared_ptr<Connection> connection,
                                                   const TableDef& table, const QString& index) {
    auto impl = std::make_unique<Recordset::Impl>();
    impl->connection = std::move(connection);
    impl->kind = Recordset::Impl::Kind::Table;
    impl->table = table.name;
    impl->fields = table.fields;
    // No leading space is needed, as loadKeys() ends its own part with one.
    impl->source.sql = QStringLiteral("ORDER BY rowid");
    impl->counters = counterColumns(*impl->connection, table.name, table.fields);
    QStringList columns;
    for (const FieldDef& field : table.fields)
        columns << quoteName(field.name);
    impl->fetchSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                         .arg(columns.join(QStringLiteral(", ")), quoteName(table.name));
    // Must come before initialise(), which would otherwise read the rowids of the whole table and
    // start in rowid order.
    if (!index.isEmpty()) impl->useIndex(index);
    impl->initialise();
    return std::unique_ptr<Recordset>(new Recordset(std::move(impl)));
}

} // namespace detail

} // namespace tamion::db
