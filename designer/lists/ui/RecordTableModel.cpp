/*
 * Feeds a grid straight from a recordset that has one current position, so reading or saving a
 * cell first moves there through moveTo(). The row count is cached and changes only inside a model
 * reset, in setRecords() or reload(). An edit the database refuses is held apart from the records
 * and shown in its cell until a save succeeds or the model is reset.
 */
#include "lists/ui/RecordTableModel.h"

#include "lists/RecordEditing.h"

#include <QBrush>
#include <QColor>

namespace drenvik {

using namespace tamion::db;

void RecordTableModel::setRecords(AbstractRecordset* records, const QList<int>& fields,
                                  const QStringList& captions) {
    beginResetModel();
    records_ = records;
    fields_ = fields;
    captions_ = captions;
    rows_ = records ? records->recordCount() : 0;
    // The refused text is tied to a row and column number, which mean nothing after a reset.
    refused_.reset();
    endResetModel();
}

void RecordTableModel::reload() {
    beginResetModel();
    rows_ = records_ ? records_->recordCount() : 0;
    refused_.reset();
    endResetModel();
}

// Const because data() needs it, although it moves the shared recordset. The row is checked
// against the live count, not the cached one, so a row that has since gone gives false.
bool RecordTableModel::moveTo(int row) const {
    if (!records_ || row < 0 || row >= records_->recordCount()) return false;
    if (records_->absolutePosition() != row) records_->setAbsolutePosition(row);
    return true;
}

int RecordTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int RecordTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(fields_.size());
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::BackgroundRole))
        return {};
    const bool refusedCell = refused_ && refused_->row == index.row() && refused_->column == index.column();
    if (role == Qt::BackgroundRole) return refusedCell ? QBrush(QColor(255, 228, 225)) : QVariant();
    // The refused text comes before the stored value, so reopening the editor continues from what
    // was typed.
    if (refusedCell) return refused_->text;
    try {
        if (!moveTo(index.row())) return {};
        return displayText(records_->value(fields_.at(index.column())));
    } catch (const DbError&) {
        return {}; // a record deleted elsewhere shows empty until the list is read again
    }
}

bool RecordTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !moveTo(index.row())) return false;
    const int field = fields_.at(index.column());
    const QString text = value.toString();
    // The shortcut is off while a refused text is held. If "A" is stored and "B" was refused,
    // typing "A" again must go through the save to reach the reset that removes the mark.
    const bool unchanged = !refused_ && displayText(records_->value(field)) == text;
    if (unchanged) return true;
    const QHash<int, QString> typed{{field, text}};
    try {
        saveTypedValues(*records_, typed);
        refused_.reset();
    } catch (const DbError& error) {
        // Stored before the signals, because views answer dataChanged by calling data().
        refused_ = Refused{index.row(), index.column(), text};
        emit dataChanged(index, index);
        emit saveRefused(error, valuesWithTyped(*records_, typed));
        return false;
    }
    // The whole row is announced, so a mark on another cell of it is repainted too.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) return captions_.value(section);
    // Rows count from 0 and their headings from 1.
    return section + 1;
}

// Nothing is editable in a recordset that cannot be updated; otherwise automatic numbers and
// binary fields stay closed to typing.
Qt::ItemFlags RecordTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid() || !records_ || !records_->updatable()) return flags;
    const FieldDef& field = records_->fields().at(fields_.at(index.column()));
    if (!field.autoIncrement && field.type != FieldType::LongBinary) flags |= Qt::ItemIsEditable;
    return flags;
}

} // namespace drenvik
