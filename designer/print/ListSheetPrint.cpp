/*
 * Prints a list of records as a ruled table on a paged device. The print function walks the range,
 * moves the recordset to each position and hands the displayed values to a painter class that
 * draws one page at a time: header, records, then closing rules and footer. A cancel or a database
 * error discards the whole job, and the recordset's position is restored afterwards in either
 * case.
 */
#include "print/ListSheetPrint.h"

#include "db/AbstractRecordset.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "lists/RecordEditing.h"
#include "print/PageDevice.h"
#include "print/Units.h"

#include <QPainter>
#include <QPen>

namespace drenvik {

using tamion::print::roundHalfEven;

namespace {

const QColor HeaderFill(220, 220, 220);

// Draws the table page by page. Each page needs header(), then record() per row, then close(),
// because rows_ carries the next free row between them. The sheet, layout and columns are held by
// reference and must outlive it.
class SheetPainter {
public:
    // Font and pen are set once and stay with the painter across page breaks. At 600 dpi a pixel
    // is 2.4 twips, so rules are about 2 pixels wide; a coarser device gets at least 1.
    SheetPainter(QPainter& painter, const ListSheet& sheet, const SheetLayout& layout,
                 const SheetColumns& columns, double pixelTwipsX, double pixelTwipsY)
        : painter_(painter), sheet_(sheet), layout_(layout), columns_(columns), pixelX_(pixelTwipsX),
          pixelY_(pixelTwipsY) {
        painter_.setFont(sheet.font);
        // A hairline a quarter point wide, dotted as the grid's rules are.
        const double width = std::max(1.0, 5.0 / pixelTwipsX);
        painter_.setPen(QPen(Qt::black, width, Qt::DotLine));
        painter_.setBackgroundMode(Qt::TransparentMode);
    }

    void header() {
        ruleAbove(0);
        for (const PlacedColumn& column : columns_.placed) {
            painter_.fillRect(cell(column, 0), HeaderFill);
            text(column, 0, column.column.caption);
        }
        rows_ = 1;
    }

    // Values are matched to the placed columns by index; a list that is too short leaves the
    // remaining cells empty.
    void record(const QStringList& values) {
        ruleAbove(rows_);
        for (qsizetype i = 0; i < columns_.placed.size(); ++i)
            text(columns_.placed[i], rows_, values.value(i));
        ++rows_;
    }

    // The column rules, the bottom rule and the footer.
    void close(int pageNumber) {
        // The rules end under the last row drawn, so a part-filled page gets a shorter table with
        // its footer right below.
        const int bottom = layout_.rowHeight * rows_ + layout_.top;
        QList<int> edges;
        for (const PlacedColumn& column : columns_.placed)
            edges << column.x;
        edges << columns_.right();
        for (int x : std::as_const(edges))
            painter_.drawLine(point(x, layout_.top), point(x, bottom));
        painter_.drawLine(point(layout_.left, bottom), point(columns_.right(), bottom));
        // Measured for the output device, so that text widths are in the same pixels as the points
        // they are compared with.
        const QFontMetricsF metrics(painter_.font(), painter_.device());
        const QPointF below = point(layout_.left, bottom) + QPointF(0, 5 + metrics.ascent());
        painter_.drawText(below, sheet_.name);
        // The number ends at the table's right edge, or follows the name where a narrow table leaves no room.
        const QString number = QStringLiteral("- %1 -").arg(pageNumber);
        const double afterName = below.x() + metrics.horizontalAdvance(sheet_.name + QStringLiteral("    "));
        const double x =
            std::max(point(columns_.right(), 0).x() - metrics.horizontalAdvance(number), afterName);
        painter_.drawText(QPointF(x, below.y()), number);
        rows_ = 0;
    }

private:
    QPoint point(int x, int y) const { return {roundHalfEven(x / pixelX_), roundHalfEven(y / pixelY_)}; }
    QRect cell(const PlacedColumn& column, int row) const {
        const int top = layout_.rowHeight * row + layout_.top;
        // A QRect built from two corners includes the second one. Taking one pixel off makes a
        // cell between pixels 100 and 250 end at 249, and its neighbour starts at 250.
        return QRect(point(column.x, top), point(column.right(), top + layout_.rowHeight))
            .adjusted(0, 0, -1, -1);
    }
    void ruleAbove(int row) {
        const int y = layout_.rowHeight * row + layout_.top;
        painter_.drawLine(point(layout_.left, y), point(columns_.right(), y));
    }
    // From one device pixel right of and below the cell's corner, cut at the cell's edges.
    void text(const PlacedColumn& column, int row, const QString& value) {
        painter_.drawText(cell(column, row).adjusted(1, 1, 0, 0),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, value);
    }

    QPainter& painter_;
    const ListSheet& sheet_;
    const SheetLayout& layout_;
    const SheetColumns& columns_;
    double pixelX_, pixelY_;
    int rows_ = 0;
};

} // namespace

ListSheetResult printListSheet(const ListSheet& sheet, const SheetLayout& layout, const SheetColumns& columns,
                               const SheetRange& range, tamion::print::PageDevice& device,
                               const SheetProgress& progress) {
    ListSheetResult result;
    QPagedPaintDevice& paper = device.device();
    QPainter painter;
    if (!painter.begin(&paper)) {
        result.failure = device.failureText();
        return result;
    }
    const SheetPage page = sheetPageOf(paper.pageLayout(), paper.logicalDpiX());
    SheetPainter table(painter, sheet, layout, columns, page.pixelTwipsX,
                       tamion::print::twipsPerPixel(paper.logicalDpiY()));
    tamion::db::AbstractRecordset* records = sheet.records;
    const tamion::db::ReadHold reading(sheet.database);
    // Remembered so the caller's current record can be restored; -1 means there is nothing to
    // restore.
    const int here = records ? records->absolutePosition() : -1;
    try {
        table.header();
        // The first page is begun before any record is read, so an empty range still prints one
        // page with header and footer.
        result.pages = 1;
        int onPage = 0;
        // The range is capped by the present record count, in case it reaches past the end of the
        // list.
        const int last = records ? std::min(range.last, records->recordCount() - 1) : -1;
        for (int position = range.first; position <= last && !result.cancelled; ++position) {
            records->setAbsolutePosition(position);
            // When only ticked records print and there is no selection field, no record qualifies.
            if (!range.selectedOnly ||
                (sheet.selectionField >= 0 && records->value(sheet.selectionField).toBool())) {
                // The page is changed only when another record is waiting, so 40 records at 20 a
                // page end on page 2 with no empty third page.
                if (onPage == layout.rowsPerPage) {
                    // The footer has to be drawn before newPage(), since the painter then draws on
                    // the new page.
                    table.close(result.pages);
                    paper.newPage();
                    ++result.pages;
                    table.header();
                    onPage = 0;
                }
                QStringList values;
                for (const PlacedColumn& column : columns.placed)
                    values << displayText(records->value(column.column.field));
                table.record(values);
                ++onPage;
                ++result.records;
            }
            // Progress counts positions passed, skipped records included, starting at 1. A false
            // return cancels, even after the last record.
            result.cancelled = progress && !progress(position - range.first + 1);
        }
        if (!result.cancelled) table.close(result.pages);
    } catch (const tamion::db::DbError& error) {
        result.failure = error.description();
    }
    // A discarded job reports zero pages and records, however far it got.
    if (result.cancelled || !result.failure.isEmpty()) {
        device.discard(painter);
        result.pages = result.records = 0;
    } else if (!device.finish(painter)) {
        // A failure to finish replaces the counts as well, so the result never claims pages
        // alongside an error.
        result = ListSheetResult{0, 0, false, device.failureText()};
    }
    try {
        // Reached after success, cancel and failure alike; an error here leaves the result of the
        // print unchanged.
        if (here >= 0) records->setAbsolutePosition(here);
    } catch (const tamion::db::DbError&) {
        // the record is gone since; whoever shows the records reads them again
    }
    return result;
}

} // namespace drenvik
