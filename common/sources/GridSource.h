#pragma once

// A source whose tables are grids of cells (worksheets, HTML tables, delimited text). The first row may hold
// the field names; each column's Jet type follows from the cells below it. A grid is walked once, row by
// row: its records go to a temporary file as they come and every read takes them from there, so a reader
// that walks its file holds one row at a time however long the file is.

#include "sources/Source.h"

#include <QList>
#include <QTemporaryFile>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace tamion::sources {

// Receives one row of cells.
using CellRowVisitor = std::function<void(const QVariantList&)>;
// Walks the rows of a grid in order; called once, while the source is made.
using CellRows = std::function<void(const CellRowVisitor&)>;

// A walk over rows already in memory, for readers that parse a whole file at once.
CellRows rowsInMemory(QList<QVariantList> rows);

struct Grid {
    QString name;
    // Rows of cells; rows may be shorter than the widest row. Cells are null (empty), QString, double,
    // qint64, bool, or QDateTime. With `cellsAreText` every cell is a QString and the column's type is
    // recognised from its text: whole numbers without leading zeros, decimal numbers, dates as
    // yyyy-MM-dd (or with '/' or '.'), optionally with a time; anything else keeps the column text.
    CellRows rows;
    bool header = true;
    bool cellsAreText = false;
};

class GridSource : public Source {
public:
    // Walks every grid. Throws what the walks throw; DbError 3026 when the records find no room on disk.
    explicit GridSource(const QList<Grid>& grids);
    ~GridSource() override;

    QStringList tableNames() const override;
    QList<db::FieldDef> fields(const QString& table) const override;
    qint64 rowCount(const QString& table) const override;
    void readRows(const QString& table, const RowSink& sink) const override;

private:
    struct Table {
        QString name;
        QList<db::FieldDef> fields;
        QList<bool> recognised; // per column: its cells are text standing for the column's type
        qint64 count = 0;       // rows that hold a record
        std::unique_ptr<QTemporaryFile> records; // those rows' cells as read, in QDataStream's form
    };
    const Table& table(const QString& name) const;
    std::vector<Table> tables_;
};

} // namespace tamion::sources
