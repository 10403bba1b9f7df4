/*
 * Strokes one cell's border in device pixels, choosing the figure by the stock's shape. The far
 * edges are converted from x + width and y + height, not from a rounded size, so cells that touch
 * share the same edge pixel.
 */
#include "print/CellOutline.h"

#include "document/Geometry.h"
#include "render/PixelPainter.h"

namespace drenvik {

void drawCellOutline(const RenderTarget& target, const LabelStock& stock, double x, double y) {
    QPainter& painter = *target.painter;
    PainterScope scope(painter);
    strokeOnPixelCentres(painter);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    const double width = stock.Width * target.MmTwipsX, height = stock.Height * target.MmTwipsY;
    const int left = target.pixelsX(x), top = target.pixelsY(y);
    const int right = target.pixelsX(x + width), bottom = target.pixelsY(y + height);
    switch (stock.Shape) {
    case 1: {
        // The radii are half the corner's extent: a cell 200 pixels wide gets rx = 10, a corner
        // ellipse 20 pixels across.
        const double rx = (right - left) * 0.1 / 2, ry = (bottom - top) * 0.1 / 2;
        painter.drawRoundedRect(QRectF(left, top, right - left, bottom - top), rx, ry);
        break;
    }
    case 2: {
        const double radius = width / 2 / target.PixelTwipsX;
        const QPointF centre((x + width / 2) / target.PixelTwipsX, (y + height / 2) / target.PixelTwipsY);
        painter.drawEllipse(centre, radius, radius);
        break;
    }
    default:
        painter.drawRect(QRect(left, top, right - left, bottom - top));
        break;
    }
}

} // namespace drenvik
