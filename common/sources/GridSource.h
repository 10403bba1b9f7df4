#pragma once

// A source whose tables are grids of cells read whole into memory (worksheets, HTML tables, delimited text).
// The first row may hold the field names; each column's Jet type follows from the cells below it.

#include "sources/Source.h"

#include <QList>
#include <QVariant>

namespace tamion::sources {

struct Grid {
    QString name;
    // Rows of cells; rows may be shorter than the widest row. Cells are null (empty), QString, double,
    // qint64, bool, or QDateTime. With `cellsAreText` every cell is a QString and the column's type is
    // recognised from its text: whole numbers without leading zeros, decimal numbers, dates as
    // yyyy-MM-dd (or with '/' or '.'), optionally with a time; anything else keeps the column text.
    QList<QVariantList> rows;
    bool header = true;
    bool cellsAreText = false;
};

class GridSource : public Source {
public:
    explicit GridSource(const QList<Grid>& grids);

    QStringList tableNames() const override;
    QList<db::FieldDef> fields(const QString& table) const override;
    qint64 rowCount(const QString& table) const override;
    void readRows(const QString& table, const RowSink& sink) const override;

private:
    struct Table {
        QString name;
        QList<db::FieldDef> fields;
        QList<Row> rows;
    };
    const Table& table(const QString& name) const;
    QList<Table> tables_;
};

// The Jet type of one column of values (null, QString, double, qint64, bool, QDateTime) and the values
// converted to it: one kind throughout keeps its type (whole numbers in 32 bits are long), mixed kinds
// become text, text longer than 255 characters memo.
db::FieldType columnType(const QVariantList& values);
QVariant convertCell(const QVariant& value, db::FieldType type);

} // namespace tamion::sources
