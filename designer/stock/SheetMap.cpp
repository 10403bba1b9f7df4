#include "stock/SheetMap.h"

#include "document/Geometry.h"

#include <QPainter>
#include <algorithm>
#include <limits>

namespace drenvik {

namespace {

// The picture's border keeps 15 twips of its size for itself.
constexpr double PictureBorderTwips = 15;

qint16 clampStartPos(double position) {
    if (position < 1) return 1;
    return static_cast<qint16>(std::min<double>(roundHalfEven(position), std::numeric_limits<qint16>::max()));
}

int cellIndex(double offsetTwips, int step) {
    // A click inside the margin before the first cell still counts as the first row or column.
    if (step <= 0) return 1;
    return std::max(roundHalfEven(offsetTwips) / step + 1, 1);
}

} // namespace

SheetMapLayout sheetMapLayout(const LabelStock& stock, const SheetMapSurface& surface) {
    SheetMapLayout l;
    const double W = surface.widthTwips() - PictureBorderTwips;
    const double H = surface.heightTwips() - PictureBorderTwips;
    if (stock.PageWidth <= 0 || stock.PageHeight <= 0 || W <= 0 || H <= 0) return l;
    l.scale = stock.PageWidth / W > stock.PageHeight / H ? W / stock.PageWidth : H / stock.PageHeight;
    l.pageWidth = stock.PageWidth * l.scale;
    l.pageHeight = stock.PageHeight * l.scale;
    l.ox = W <= l.pageWidth ? 0 : roundHalfEven((W - l.pageWidth) / 2);
    l.oy = H <= l.pageHeight ? 0 : roundHalfEven((H - l.pageHeight) / 2);
    l.w = roundHalfEven(stock.Width * l.scale);
    l.h = roundHalfEven(stock.Height * l.scale);
    l.dx = roundHalfEven((static_cast<double>(stock.Width) + stock.HPitch) * l.scale);
    l.dy = roundHalfEven((static_cast<double>(stock.Height) + stock.VPitch) * l.scale);
    l.cx = roundHalfEven(stock.LeftMargin * l.scale + l.ox);
    l.cy = roundHalfEven(stock.TopMargin * l.scale + l.oy);
    l.valid = true;
    return l;
}

int sheetMapClick(const LabelStock& stock, const SheetMapSurface& surface, QPointF twips, PrintOrder order) {
    const SheetMapLayout l = sheetMapLayout(stock, surface);
    if (!l.valid) return 1;
    const double x = twips.x(), y = twips.y();
    const bool onPage = l.ox <= x && x <= l.ox + l.pageWidth && l.oy <= y && y <= l.oy + l.pageHeight;
    if (!onPage) return 1;
    const int c = cellIndex(x - l.ox - stock.LeftMargin * l.scale, l.dx);
    const int r = cellIndex(y - l.oy - stock.TopMargin * l.scale, l.dy);
    if (r > stock.Rows || c > stock.Cols) return 1;
    return order == PrintOrder::Across ? c + stock.Cols * (r - 1) : r + stock.Rows * (c - 1);
}

QList<SheetMapCell> sheetMapCells(const LabelStock& stock, const SheetMapLayout& layout, int startPos,
                                  PrintOrder order) {
    QList<SheetMapCell> cells;
    if (!layout.valid || stock.Cols < 1 || stock.Rows < 1) return cells;
    const bool across = order == PrintOrder::Across;
    const int outer = across ? stock.Rows : stock.Cols;
    const int inner = across ? stock.Cols : stock.Rows;
    cells.reserve(outer * inner);
    int number = 1;
    for (int o = 0; o < outer; ++o) {
        for (int i = 0; i < inner; ++i, ++number) {
            const int column = across ? i : o;
            const int row = across ? o : i;
            const QRect box(layout.cx + column * layout.dx, layout.cy + row * layout.dy, layout.w, layout.h);
            cells.append({number, box, number < startPos});
        }
    }
    return cells;
}

int wlDrawSheetMap(QPainter& painter, const SheetMapSurface& surface, LabelStock& stock, double x, double y,
                   PrintOrder order) {
    const int start = y != 0 ? sheetMapClick(stock, surface, QPointF(x, y), order) : clampStartPos(x);
    stock.StartPos = clampStartPos(start);

    const auto px = [&](double twips) { return roundHalfEven(twips / surface.twipsPerPixelX); };
    const auto py = [&](double twips) { return roundHalfEven(twips / surface.twipsPerPixelY); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(QPoint(0, 0), surface.pixels), surface.background);

    const SheetMapLayout l = sheetMapLayout(stock, surface);
    if (l.valid) {
        const int pageLeft = px(l.ox), pageTop = py(l.oy);
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(Qt::white);
        painter.drawRect(pageLeft, pageTop, px(l.ox + l.pageWidth) - pageLeft,
                         py(l.oy + l.pageHeight) - pageTop);
        painter.setBrush(Qt::NoBrush);

        QPen solid(Qt::black, 1);
        QPen dotted(Qt::black, 1);
        dotted.setDashPattern({1.0, 1.0});
        for (const SheetMapCell& cell : sheetMapCells(stock, l, stock.StartPos, order)) {
            painter.setPen(cell.dotted ? dotted : solid);
            const int x1 = px(cell.twips.x()), y1 = py(cell.twips.y());
            const int x2 = px(cell.twips.x() + l.w), y2 = py(cell.twips.y() + l.h);
            switch (stock.Shape) {
            case 1:
                painter.drawRoundedRect(QRect(x1, y1, x2 - x1, y2 - y1), px(0.1 * l.w) / 2.0,
                                        py(0.1 * l.h) / 2.0, Qt::AbsoluteSize);
                break;
            case 2: {
                const double radius = l.w / 2.0;
                painter.drawEllipse(QPointF(px(cell.twips.x() + l.w / 2.0), py(cell.twips.y() + l.h / 2.0)),
                                    radius / surface.twipsPerPixelX, radius / surface.twipsPerPixelY);
                break;
            }
            default:
                painter.drawRect(x1, y1, x2 - x1, y2 - y1);
            }
        }
    }
    painter.restore();
    return stock.StartPos;
}

} // namespace drenvik
