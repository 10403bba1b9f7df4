/*
 * Finds where a text rectangle lies once turned about its centre, and the upright box that
 * encloses it. wlObjectBounds takes the extremes of the corners from rotatedTextCorners, so a
 * turned box has whole-twip edges, while other objects keep their stored, unrounded box.
 */
#include "editor/ObjectBounds.h"

#include "document/Geometry.h"

#include <algorithm>
#include <cmath>

namespace drenvik {

std::array<QPointF, 4> rotatedTextCorners(const DesignObject& object) {
    const double l = roundHalfEven(object.Left);
    const double t = roundHalfEven(object.Top);
    const double w = roundHalfEven(object.Width);
    const double h = roundHalfEven(object.Height);
    const float k = 0.017453289f;
    const double s = std::sin(float(object.Tag) * k);
    const double c = std::cos(float(object.Tag) * k);
    auto whole = [](double x, double y) { return QPointF(roundHalfEven(x), roundHalfEven(y)); };
    // b is the middle of the turned top edge, half a height from the centre; p0 and p1 lie half a
    // width to either side. A box at 0,0 of 200 by 100 turned by 90 gives b (50,50), p0 (50,150),
    // p1 (50,-50) and p2 (150,150).
    const QPointF b = whole(l + w / 2 - s * h / 2, t + h / 2 - c * h / 2);
    const QPointF p0 = whole(b.x() - c * w / 2, b.y() + s * w / 2);
    const QPointF p1 = whole(p0.x() + c * w, p0.y() - s * w);
    const QPointF p2 = whole(p0.x() + s * h, p0.y() + c * h);
    // Derived from the rounded corners, not from the angle, so opposite sides stay equal and
    // parallel.
    const QPointF p3 = whole(p1.x() + p2.x() - p0.x(), p1.y() + p2.y() - p0.y());
    return {p0, p1, p2, p3};
}

bool isRotatedText(const DesignObject& object) {
    return object.Type == otText && object.Tag != 0;
}

QRectF wlObjectBounds(const DesignObject& object) {
    if (!isRotatedText(object)) return {object.Left, object.Top, object.Width, object.Height};
    const auto corners = rotatedTextCorners(object);
    const auto [minX, maxX] = std::minmax_element(corners.begin(), corners.end(),
                                                  [](QPointF a, QPointF b) { return a.x() < b.x(); });
    const auto [minY, maxY] = std::minmax_element(corners.begin(), corners.end(),
                                                  [](QPointF a, QPointF b) { return a.y() < b.y(); });
    return {minX->x(), minY->y(), maxX->x() - minX->x(), maxY->y() - minY->y()};
}

} // namespace drenvik
