/*
 * Clears the design canvas and paints the label's shape on it from path helpers. Shape 1 gives a
 * rounded rectangle and shape 2 a disc, while any other value ends early with a plain white fill.
 * The shadow goes down before the label, which then covers all but the offset strip. Everything is
 * placed from the device's origin, in pixels worked out from millimetres and twips.
 */
#include "render/CanvasBack.h"

#include "document/Geometry.h"
#include "render/PixelPainter.h"

#include <QPaintDevice>
#include <QPainterPath>
#include <algorithm>

namespace drenvik {

namespace {

void fillPath(QPainter& painter, const QPainterPath& path, const QColor& color) {
    painter.setBrush(color);
    painter.drawPath(path);
}

QPainterPath roundedLabel(QPointF topLeft, QSizeF size, double cornerDiameter) {
    QPainterPath path;
    path.addRoundedRect(QRectF(topLeft, size), cornerDiameter / 2, cornerDiameter / 2);
    return path;
}

QPainterPath disc(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

} // namespace

void wlDrawCanvasBack(const RenderTarget& target, const LabelStock& stock, const CanvasBack& back) {
    if (target.painter == nullptr) return;
    QPainter& painter = *target.painter;
    PainterScope scope(painter);
    // Source mode replaces the pixels the device held, alpha included, instead of blending with
    // them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    const QRect canvas(0, 0, painter.device()->width(), painter.device()->height());
    if (stock.Shape != 1 && stock.Shape != 2) {
        painter.fillRect(canvas, Qt::white);
        return;
    }
    painter.fillRect(canvas, back.surround);
    const double shadow = back.shadowOffset / double(target.PixelTwipsX);
    const double shorterMm = std::min(stock.Width, stock.Height);
    if (stock.Shape == 1) {
        const QSizeF label(roundHalfEven(stock.Width * target.MmTwipsX / target.PixelTwipsX),
                           roundHalfEven(stock.Height * target.MmTwipsY / target.PixelTwipsY));
        // The corner diameter is 0.15 of the shorter side: 40 mm gives 6 mm, which roundedLabel
        // halves to a 3 mm radius.
        const double corner = 0.3 * shorterMm * target.MmTwipsY / 2 / target.PixelTwipsX;
        fillPath(painter, roundedLabel({shadow, shadow}, label, corner), Qt::black);
        fillPath(painter, roundedLabel({0, 0}, label, corner), Qt::white);
        return;
    }
    const double radius = target.MmTwipsY * shorterMm / 2 / target.PixelTwipsX;
    fillPath(painter, disc({radius + shadow, radius + shadow}, radius), Qt::black);
    fillPath(painter, disc({radius, radius}, radius), Qt::white);
}

} // namespace drenvik
