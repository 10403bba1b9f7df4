/*
 * Fits the stock's page into a picture and works on that one geometry in both directions.
 * sheetMapGeometry computes scale, offsets and cell steps; sheetMapCells lays the cells out from
 * them for drawSheetMap, and sheetMapClick turns a point back into a cell number. The picture,
 * stock and print order must be the same for drawing and clicking, or a click gives another number
 * than the one drawn.
 */
#include "core/SheetMap.h"

#include <QPainter>
#include <cmath>

namespace kestal {

SheetMapGeometry sheetMapGeometry(const TemplateStock& stock, QSizeF picture) {
    SheetMapGeometry g;
    // The early return avoids dividing by zero and leaves scale and steps at 0, which drawSheetMap
    // and sheetMapClick test for.
    if (picture.isEmpty() || stock.pageWidth <= 0 || stock.pageHeight <= 0) return g;
    // The tighter side sets the scale. A 2100 × 2970 page in a 3000 × 3000 picture compares 0.99
    // with 0.7, so the height decides: scale 1.0101, page width about 2121, and `ox` centres it at
    // 439.
    const bool heightBound = stock.pageHeight / picture.height() >= stock.pageWidth / picture.width();
    g.scale = heightBound ? picture.height() / stock.pageHeight : picture.width() / stock.pageWidth;
    g.pageWidth = stock.pageWidth * g.scale;
    g.pageHeight = stock.pageHeight * g.scale;
    g.ox = g.pageWidth >= picture.width() ? 0 : int((picture.width() - g.pageWidth) / 2);
    g.oy = g.pageHeight >= picture.height() ? 0 : int((picture.height() - g.pageHeight) / 2);
    g.w = roundUnits(stock.labelWidth * g.scale);
    g.h = roundUnits(stock.labelHeight * g.scale);
    g.dx = roundUnits((stock.labelWidth + stock.gapX) * g.scale);
    g.dy = roundUnits((stock.labelHeight + stock.gapY) * g.scale);
    g.cx = roundUnits(stock.leftMargin * g.scale + g.ox);
    g.cy = roundUnits(stock.topMargin * g.scale + g.oy);
    return g;
}

int sheetMapClick(const TemplateStock& stock, const SheetMapGeometry& g, QPointF point, PrintOrder order) {
    const bool onPage = point.x() >= g.ox && point.x() <= g.ox + g.pageWidth && point.y() >= g.oy &&
                        point.y() <= g.oy + g.pageHeight;
    if (!onPage || g.dx <= 0 || g.dy <= 0) return 1;
    // Division by the whole step counts the gap after a cell as part of that cell. A click in the
    // margin less than one step before the first cell divides to 0 and gives column 1.
    const int column = roundUnits(point.x() - g.ox - stock.leftMargin * g.scale) / g.dx + 1;
    const int row = roundUnits(point.y() - g.oy - stock.topMargin * g.scale) / g.dy + 1;
    if (row > stock.rows || column > stock.columns) return 1;
    // With 3 columns and 8 rows, row 2 of column 3 is number 1 × 3 + 3 = 6 across, but 2 × 8 + 2 =
    // 18 down.
    return order == PrintOrder::Across ? (row - 1) * stock.columns + column : (column - 1) * stock.rows + row;
}

QList<QRect> sheetMapCells(const TemplateStock& stock, const SheetMapGeometry& g, PrintOrder order) {
    QList<QRect> cells;
    // The inner loop fills one row across or one column down, which keeps the index in step with
    // sheetMapClick's numbers.
    const int outer = order == PrintOrder::Across ? stock.rows : stock.columns;
    const int inner = order == PrintOrder::Across ? stock.columns : stock.rows;
    for (int i = 0; i < outer; ++i) {
        for (int j = 0; j < inner; ++j) {
            const int column = order == PrintOrder::Across ? j : i;
            const int row = order == PrintOrder::Across ? i : j;
            cells.append(QRect(g.cx + column * g.dx, g.cy + row * g.dy, g.w, g.h));
        }
    }
    return cells;
}

void drawSheetMap(QPainter& painter, const TemplateStock& stock, QSizeF picture, int startPos,
                  PrintOrder order, double twipsPerPixel) {
    const SheetMapGeometry g = sheetMapGeometry(stock, picture);
    if (g.scale <= 0) return;
    const auto pixels = [&](const QRectF& twips) {
        return QRectF(twips.x() / twipsPerPixel, twips.y() / twipsPerPixel, twips.width() / twipsPerPixel,
                      twips.height() / twipsPerPixel);
    };
    painter.save();
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::white);
    painter.drawRect(pixels(QRectF(g.ox, g.oy, g.pageWidth, g.pageHeight)));
    painter.setBrush(Qt::NoBrush);
    const QList<QRect> cells = sheetMapCells(stock, g, order);
    const int ascent = painter.fontMetrics().ascent();
    for (int i = 0; i < cells.size(); ++i) {
        const QRectF cell = pixels(cells.at(i));
        painter.setPen(QPen(Qt::black, 1, i + 1 < startPos ? Qt::DotLine : Qt::SolidLine));
        painter.drawRect(cell);
        // drawText takes the baseline, so the ascent is added to bring the top of the number about
        // 30 twips below the cell's edge.
        painter.drawText(QPointF(cell.left() + 30 / twipsPerPixel, cell.top() + 30 / twipsPerPixel + ascent),
                         QString::number(i + 1));
    }
    painter.restore();
}

} // namespace kestal
