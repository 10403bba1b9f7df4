/*
 * Works out where a printed table sits, which columns fit and which records a page range covers. A
 * page description gives the layout, and the layout in turn bounds the columns and supplies the
 * rows per page that turn page numbers into record positions. Nothing is kept between calls; input
 * that cannot print comes back as nullopt.
 */
#include "print/ListSheet.h"

#include "print/Units.h"

#include <algorithm>
#include <cmath>

namespace drenvik {

using tamion::print::TwipsPerMm;

namespace {

constexpr double TwipsPerPoint = 20;

int twips(double millimetres) {
    return int(std::lround(millimetres * TwipsPerMm));
}

// A page number as typed: a whole number (a fraction is cut), or nothing.
std::optional<int> pageNumber(const QString& text) {
    // The 1e9 limit keeps the conversion to int within range; "2.7" gives 2.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > 1e9) return std::nullopt;
    return int(value);
}

} // namespace

SheetPage sheetPageOf(const QPageLayout& layout, int dotsPerInch) {
    SheetPage page;
    const QRectF full = layout.fullRect(QPageLayout::Point);
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    page.paper = full.size() * TwipsPerPoint;
    page.printable = QRectF(paint.topLeft() * TwipsPerPoint, paint.size() * TwipsPerPoint);
    // Both axes get the one resolution passed in, and at least 1 dpi is assumed so the conversion
    // never divides by zero.
    page.pixelTwipsX = page.pixelTwipsY = tamion::print::twipsPerPixel(std::max(dotsPerInch, 1));
    return page;
}

int SheetLayout::pageCount(int records) const {
    if (rowsPerPage <= 0 || records <= 0) return 0;
    // Rounds up: 41 records at 20 a page give 60 / 20 = 3 pages.
    return (records + rowsPerPage - 1) / rowsPerPage;
}

std::optional<SheetLayout> wlSheetLayout(const SheetPage& page, const SheetMargins& margins, bool portrait,
                                         int rowHeight) {
    if (rowHeight <= 0) return std::nullopt;
    const double top = portrait ? margins.top : margins.left;
    const double left = portrait ? margins.left : margins.top;
    const double bottom = portrait ? margins.bottom : margins.right;
    const double right = portrait ? margins.right : margins.bottom;
    const QPointF origin = page.printable.topLeft();
    SheetLayout layout;
    layout.rowHeight = rowHeight;
    // Margins are measured from the paper's edges; the painter starts at the printable area.
    layout.top = std::max(0, twips(top) - int(std::lround(origin.y())));
    layout.left = std::max(0, twips(left) - int(std::lround(origin.x())));
    // Both limits are in painter coordinates: the margin's edge, shifted by the printable area's
    // offset, and the end of the printable area. The nearer one wins.
    const double lowest = std::min(page.paper.height() - twips(bottom) - origin.y(), page.printable.height());
    layout.right = int(std::min(page.paper.width() - twips(right) - origin.x(), page.printable.width()));
    // With lowest 15000, top 500 and rows of 300, 48 rows fit and 46 are left for records.
    layout.rowsPerPage = int(std::floor((lowest - layout.top) / rowHeight)) - 2;
    if (layout.rowsPerPage < 1 || layout.right <= layout.left) return std::nullopt;
    return layout;
}

SheetColumns wlSheetColumns(const QList<SheetColumn>& columns, const SheetLayout& layout) {
    SheetColumns result;
    int x = layout.left;
    for (const SheetColumn& column : columns) {
        PlacedColumn placed{column, x};
        if (placed.right() > layout.right) {
            // With the limit at 9000, a column at x 8000 and 1500 wide is narrowed to 1000. One
            // that starts at the limit is dropped.
            placed.column.width = std::max(0, layout.right - x);
            result.cut = true;
            if (placed.column.width > 0) result.placed << placed;
            break;
        }
        result.placed << placed;
        x = placed.right();
    }
    return result;
}

std::optional<SheetRange> sheetRange(SheetRangeKind kind, const QString& from, const QString& to,
                                     int rowsPerPage, int records, QString& error) {
    SheetRange range;
    // An empty list gives last = -1, which makes the span zero positions long.
    range.last = records - 1;
    if (kind == SheetRangeKind::Selected) range.selectedOnly = true;
    if (kind != SheetRangeKind::Pages) return range;
    const std::optional<int> first = pageNumber(from);
    const int lastPage = rowsPerPage > 0 ? (records + rowsPerPage - 1) / rowsPerPage : 0;
    if (!first || *first <= 0) {
        error = BadPageNumberMessage;
        return std::nullopt;
    }
    if (*first > lastPage) {
        error = PageBeyondListMessage;
        return std::nullopt;
    }
    // At 20 rows a page, pages 2 to 3 give positions 20 to 59, or 20 to 44 when there are 45
    // records.
    range.first = rowsPerPage * (*first - 1);
    if (const std::optional<int> last = pageNumber(to)) {
        // A range that ends before it begins prints nothing the user asked for.
        if (*last < *first) {
            error = BadPageNumberMessage;
            return std::nullopt;
        }
        // The product is taken in 64 bits because a typed page number can be as large as 1e9; the
        // list's end then caps it.
        range.last = int(std::min<qint64>(qint64(rowsPerPage) * *last - 1, records - 1));
    }
    return range;
}

} // namespace drenvik
