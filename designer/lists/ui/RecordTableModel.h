#pragma once

// The list manager's grid: one row per record of the window's recordset, one column per chosen field. Rows
// are read from the recordset when the grid paints them, so only what shows is ever fetched.

#include "db/AbstractRecordset.h"

#include <QAbstractTableModel>
#include <QHash>

namespace drenvik {

class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // The recordset and its shown fields (indexes into its fields, with their captions); none shows nothing.
    void setRecords(tamion::db::AbstractRecordset* records, const QList<int>& fields,
                    const QStringList& captions);
    // The records changed underneath (added, deleted, read again).
    void reload();
    int fieldAt(int column) const { return fields_.value(column, -1); }

    // Makes record `row` current in the recordset (a no-op when it is).
    bool moveTo(int row) const;

    // A refused save keeps what was typed: the cell shows it (marked) until a save takes it.
    bool hasRefusedText() const { return refused_.has_value(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The table refused a cell's save (the error and the whole record as typed).
    void saveRefused(const tamion::db::DbError& error, const QVariantList& typed);

private:
    struct Refused {
        int row;
        int column;
        QString text;
    };
    tamion::db::AbstractRecordset* records_ = nullptr;
    QList<int> fields_;
    QStringList captions_;
    int rows_ = 0;
    std::optional<Refused> refused_;
};

} // namespace drenvik
