/*
 * Scales a sheet from millimetres into a picture measured in twips, then either draws it or finds
 * the cell under a click. Drawing and clicking share sheetMapLayout, so both work from the same
 * page position and the same cell steps. drawSheetMap settles the start position first, because
 * the cells before it are drawn dotted, and turns twips into pixels only as it paints.
 */
#include "print/SheetMap.h"

#include "print/Units.h"

#include <QPainter>
#include <algorithm>
#include <limits>

namespace tamion::print {

namespace {

// The picture's border keeps 15 twips of its size for itself.
constexpr double PictureBorderTwips = 15;

// Start positions are stored in 16 bits.
int clampStartPos(double position) {
    if (position < 1) return 1;
    // Halves go to the even neighbour, so 2.5 gives 2; 40000 is held at 32767.
    return static_cast<int>(std::min<double>(roundHalfEven(position), std::numeric_limits<qint16>::max()));
}

int cellIndex(double offsetTwips, int step) {
    // A click inside the margin before the first cell still counts as the first row or column.
    if (step <= 0) return 1;
    // The step includes the gap, so a click in the gap after a label counts for that label: with a
    // step of 300, offset 280 gives 1 and 650 gives 650 / 300 + 1 = 3. Negative offsets are raised
    // to 1.
    return std::max(roundHalfEven(offsetTwips) / step + 1, 1);
}

} // namespace

SheetMapLayout sheetMapLayout(const SheetGeometry& sheet, const SheetMapSurface& surface) {
    SheetMapLayout l;
    const double W = surface.widthTwips() - PictureBorderTwips;
    const double H = surface.heightTwips() - PictureBorderTwips;
    if (sheet.pageWidth <= 0 || sheet.pageHeight <= 0 || W <= 0 || H <= 0) return l;
    // The axis with more millimetres per twip is the tighter one and sets the scale, so the whole
    // page fits undistorted. A 210 x 297 page in 2100 x 2079 twips compares 0.1 with 0.143, takes
    // 2079 / 297 = 7 and becomes 1470 wide, leaving ox = 315 to centre it.
    l.scale = sheet.pageWidth / W > sheet.pageHeight / H ? W / sheet.pageWidth : H / sheet.pageHeight;
    l.pageWidth = sheet.pageWidth * l.scale;
    l.pageHeight = sheet.pageHeight * l.scale;
    l.ox = W <= l.pageWidth ? 0 : roundHalfEven((W - l.pageWidth) / 2);
    l.oy = H <= l.pageHeight ? 0 : roundHalfEven((H - l.pageHeight) / 2);
    l.w = roundHalfEven(sheet.width * l.scale);
    l.h = roundHalfEven(sheet.height * l.scale);
    // Label and gap are rounded as one sum, and cells are placed at multiples of this whole step,
    // so a click must divide by the same value to find the column that was drawn.
    l.dx = roundHalfEven((sheet.width + sheet.hPitch) * l.scale);
    l.dy = roundHalfEven((sheet.height + sheet.vPitch) * l.scale);
    l.cx = roundHalfEven(sheet.leftMargin * l.scale + l.ox);
    l.cy = roundHalfEven(sheet.topMargin * l.scale + l.oy);
    l.valid = true;
    return l;
}

int sheetMapClick(const SheetGeometry& sheet, const SheetMapSurface& surface, QPointF twips,
                  PrintOrder order) {
    const SheetMapLayout l = sheetMapLayout(sheet, surface);
    if (!l.valid) return 1;
    const double x = twips.x(), y = twips.y();
    const bool onPage = l.ox <= x && x <= l.ox + l.pageWidth && l.oy <= y && y <= l.oy + l.pageHeight;
    if (!onPage) return 1;
    const int c = cellIndex(x - l.ox - sheet.leftMargin * l.scale, l.dx);
    const int r = cellIndex(y - l.oy - sheet.topMargin * l.scale, l.dy);
    // Page area beyond the last row or column holds no cell. As r and c are at least 1, this also
    // catches a sheet with no rows or columns.
    if (r > sheet.rows || c > sheet.cols) return 1;
    return SheetGrid(sheet.cols, sheet.rows, order).numberOf(Cell{r - 1, c - 1});
}

QList<SheetMapCell> sheetMapCells(const SheetGeometry& sheet, const SheetMapLayout& layout, int startPos,
                                  PrintOrder order) {
    QList<SheetMapCell> cells;
    // Checked before the grid is made, because SheetGrid would turn zero columns or rows into one
    // and yield a cell.
    if (!layout.valid || sheet.cols < 1 || sheet.rows < 1) return cells;
    const SheetGrid grid(sheet.cols, sheet.rows, order);
    cells.reserve(grid.cellCount());
    for (int number = 1; number <= grid.cellCount(); ++number) {
        const Cell cell = grid.cellAt(number);
        const QRect box(layout.cx + cell.col * layout.dx, layout.cy + cell.row * layout.dy, layout.w,
                        layout.h);
        // A start position past the last cell leaves every cell dotted.
        cells.append({number, box, number < startPos});
    }
    return cells;
}

int drawSheetMap(QPainter& painter, const SheetMapSurface& surface, const SheetGeometry& sheet, double x,
                 double y, PrintOrder order) {
    // A y of 0 marks x as a position rather than a coordinate, so a click on the very top edge
    // cannot be told apart from one.
    const int start = clampStartPos(y != 0 ? sheetMapClick(sheet, surface, QPointF(x, y), order) : x);

    const auto px = [&](double twips) { return roundHalfEven(twips / surface.twipsPerPixelX); };
    const auto py = [&](double twips) { return roundHalfEven(twips / surface.twipsPerPixelY); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(QPoint(0, 0), surface.pixels), surface.background);

    const SheetMapLayout l = sheetMapLayout(sheet, surface);
    if (l.valid) {
        const int pageLeft = px(l.ox), pageTop = py(l.oy);
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(Qt::white);
        // Sizes are differences of converted edges, not converted sizes, so each edge rounds on
        // its own: at 15 twips a pixel, a box from 22 to 44 runs from pixel 1 to 3 and is 2 wide,
        // where converting 22 alone would give 1.
        painter.drawRect(pageLeft, pageTop, px(l.ox + l.pageWidth) - pageLeft,
                         py(l.oy + l.pageHeight) - pageTop);
        painter.setBrush(Qt::NoBrush);

        QPen solid(Qt::black, 1);
        QPen dotted(Qt::black, 1);
        dotted.setDashPattern({1.0, 1.0});
        for (const SheetMapCell& cell : sheetMapCells(sheet, l, start, order)) {
            painter.setPen(cell.dotted ? dotted : solid);
            const int x1 = px(cell.twips.x()), y1 = py(cell.twips.y());
            const int x2 = px(cell.twips.x() + l.w), y2 = py(cell.twips.y() + l.h);
            switch (sheet.shape) {
            case LabelShape::RoundedRectangle:
                // Each radius is half of a tenth of the side: a 1500 twip width gives 10 pixels,
                // so a radius of 5.
                painter.drawRoundedRect(QRect(x1, y1, x2 - x1, y2 - y1), px(0.1 * l.w) / 2.0,
                                        py(0.1 * l.h) / 2.0, Qt::AbsoluteSize);
                break;
            case LabelShape::Circle: {
                // The width alone sets the radius; the height only places the centre. Dividing per
                // axis keeps the circle round where pixels are not square.
                const double radius = l.w / 2.0;
                painter.drawEllipse(QPointF(px(cell.twips.x() + l.w / 2.0), py(cell.twips.y() + l.h / 2.0)),
                                    radius / surface.twipsPerPixelX, radius / surface.twipsPerPixelY);
                break;
            }
            case LabelShape::Rectangle:
                painter.drawRect(x1, y1, x2 - x1, y2 - y1);
                break;
            }
        }
    }
    painter.restore();
    // The position is returned even when the layout was invalid and only the background was
    // painted.
    return start;
}

} // namespace tamion::print
