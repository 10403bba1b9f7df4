/*
 * Draws rectangles, rounded rectangles, ovals and lines in device pixels. objectBox turns an
 * object's twips into pixel corners and objectPen builds its outline pen; the draw functions take
 * both as arguments. The three shapes paint their fill first and stroke the outline over it. Tag
 * has two meanings: for shapes an odd value asks for equal sides and a higher one for a fill,
 * while for lines it picks the direction.
 */
#include "render/Shapes.h"

#include "document/Geometry.h"
#include "render/PixelPainter.h"
#include "render/RgbColor.h"

#include <QPainterPath>
#include <QPolygon>
#include <algorithm>

namespace drenvik {

namespace {

// 0 and unlisted values draw solid; 5 leaves the outline out, so a filled shape shows only its
// fill.
Qt::PenStyle penStyle(int windowsStyle) {
    switch (windowsStyle) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

bool isFilled(const DesignObject& object) {
    return object.Tag > 1;
}

void fillRegion(QPainter& painter, const QPainterPath& region, Rgb color) {
    PainterScope scope(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colorFromRgb(color));
    painter.drawPath(region);
}

} // namespace

ObjectBox objectBox(const DesignObject& object, const RenderTarget& target, double originX, double originY) {
    ObjectBox box;
    box.x = target.pixelsX(object.Left + originX);
    box.y = target.pixelsY(object.Top + originY);
    const bool shape = object.Type == otRectangle || object.Type == otRoundRect || object.Type == otOval;
    // The shorter side serves both directions, converted with one axis's pixel size so that both
    // add the same pixel count: 600 by 900 twips at 15 twips a pixel gives 40 by 40.
    if (shape && object.Tag % 2 != 0) {
        if (object.Height > object.Width) {
            box.x2 = roundHalfEven(box.x + object.Width / target.PixelTwipsX);
            box.y2 = roundHalfEven(box.y + object.Width / target.PixelTwipsX);
        } else {
            box.x2 = roundHalfEven(box.x + object.Height / target.PixelTwipsY);
            box.y2 = roundHalfEven(box.y + object.Height / target.PixelTwipsY);
        }
    } else {
        box.x2 = roundHalfEven(box.x + object.Width / target.PixelTwipsX);
        box.y2 = roundHalfEven(box.y + object.Height / target.PixelTwipsY);
    }
    return box;
}

QPen objectPen(const DesignObject& object, bool printing) {
    // Doubled before rounding: a Tag2 of 1.5 is 2 pixels wide on screen and 3 on a printer.
    const int width = roundHalfEven(printing ? object.Tag2 * 2.0 : object.Tag2);
    QPen pen(colorFromRgb(object.ColorF));
    pen.setStyle(penStyle(roundHalfEven(object.Tag3)));
    // QPen does not accept a negative width; 0 makes a cosmetic pen, drawn one pixel wide.
    pen.setWidth(std::max(width, 0));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

double cornerRatio(const QString& content) {
    bool ok = false;
    // 30 gives 0.3, 80 is held at 0.5, and an empty content fails the conversion and gives 0.2.
    const double percent = content.trimmed().toDouble(&ok);
    // Beyond half the shorter side the corners would cross; below zero they turn inside out.
    return ok ? std::clamp(percent / 100.0, 0.0, 0.5) : 0.2;
}

void drawRectangle(QPainter& painter, const DesignObject& object, const ObjectBox& box, const QPen& pen) {
    if (isFilled(object)) // the fill leaves out the right and bottom edges
        painter.fillRect(QRect(box.x, box.y, box.x2 - box.x, box.y2 - box.y), colorFromRgb(object.ColorB));
    PainterScope scope(painter);
    strokeOnPixelCentres(painter);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(QPolygon{{box.x, box.y}, {box.x, box.y2}, {box.x2, box.y2}, {box.x2, box.y}});
}

void drawRoundRect(QPainter& painter, const DesignObject& object, const ObjectBox& box, const QPen& pen,
                   const RenderTarget& target) {
    // The sides are compared in pixels, since the axes may differ in resolution. A 100 by 60 pixel
    // box with Cont 25 gets r 15 and arc squares of 30.
    const float shorter = std::min(object.Height / target.PixelTwipsY, object.Width / target.PixelTwipsX);
    const int r = roundHalfEven(cornerRatio(object.Cont) * shorter);
    const int d = 2 * r;
    const int x = box.x, y = box.y, x2 = box.x2, y2 = box.y2;
    if (isFilled(object)) {
        QPainterPath region;
        region.addRoundedRect(QRectF(x, y, x2 - x, y2 - y), r, r);
        fillRegion(painter, region, object.ColorB);
    }
    PainterScope scope(painter);
    strokeOnPixelCentres(painter);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Quarter arcs counter-clockwise (Qt angles in 1/16 degree, 0 at three o'clock).
    constexpr int quarter = 90 * 16;
    // Each arc comes from a square of side d set into its corner, so its ends lie r away from that
    // corner.
    painter.drawArc(QRect(x, y, d, d), 1 * quarter, quarter);           // top-left
    painter.drawArc(QRect(x, y2 - d, d, d), 2 * quarter, quarter);      // bottom-left
    painter.drawArc(QRect(x2 - d, y, d, d), 0, quarter);                // top-right
    painter.drawArc(QRect(x2 - d, y2 - d, d, d), 3 * quarter, quarter); // bottom-right
    // The sides stop r short of the corners, where the arcs take over. With a height of 60 and r
    // 30, the left and right sides have no length.
    const QLine sides[] = {
        {x + r, y, x2 - r, y}, {x, y + r, x, y2 - r}, {x + r, y2, x2 - r, y2}, {x2, y + r, x2, y2 - r}};
    for (const QLine& side : sides)
        if (side.p1() != side.p2()) // a side of no length draws nothing (half-round ends)
            painter.drawLine(side);
}

void drawOval(QPainter& painter, const DesignObject& object, const ObjectBox& box, const QPen& pen) {
    if (object.Tag == 2 || object.Tag == 3) {
        QPainterPath region;
        // One pixel larger each way than the outline's rectangle, so the fill takes in x2 and y2:
        // edges 10 and 50 give a width of 41.
        region.addEllipse(QRectF(box.x, box.y, box.x2 + 1 - box.x, box.y2 + 1 - box.y));
        fillRegion(painter, region, object.ColorB);
    }
    PainterScope scope(painter);
    strokeOnPixelCentres(painter);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Two half arcs: left middle to right middle through the bottom, and back through the top.
    const QRect ellipse(box.x, box.y, box.x2 - box.x, box.y2 - box.y);
    painter.drawArc(ellipse, 180 * 16, 180 * 16);
    painter.drawArc(ellipse, 0, 180 * 16);
}

void drawLine(QPainter& painter, const DesignObject& object, const ObjectBox& box, const QPen& pen,
              const RenderTarget& target) {
    // The extents are converted on their own here; only the start corner of the box is used.
    const int w = target.pixelsX(object.Width);
    const int h = target.pixelsY(object.Height);
    const int x = box.x, y = box.y;
    QLine line;
    switch (object.Tag) {
    case 0:
        line = QLine(x, y, x + w, y + h);
        break;
    case 1:
        line = QLine(x + w, y, x, y + h);
        break;
    case 2:
        line = QLine(x, y, x + w, y);
        break;
    case 3:
        line = QLine(x, y, x, y + h);
        break;
    default:
        return;
    }
    PainterScope scope(painter);
    strokeOnPixelCentres(painter);
    painter.setPen(pen);
    painter.drawLine(line);
}

} // namespace drenvik
