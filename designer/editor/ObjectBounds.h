#pragma once

// The boxes the editor works with: an object's axis-aligned box, for turned text the box around the turned
// text rectangle. Label twips.

#include "document/Model.h"

#include <QPointF>
#include <QRectF>
#include <array>

namespace drenvik {

// The corners P0..P3 of a text rectangle turned counter-clockwise by its angle about its centre: sides
// P0-P1, P0-P2, P2-P3 and P1-P3. Each corner is rounded to a whole twip.
std::array<QPointF, 4> rotatedTextCorners(const DesignObject& object);

// True for a text object with a non-zero angle.
bool isRotatedText(const DesignObject& object);

// The object's own box, or for turned text the box around its turned rectangle.
QRectF wlObjectBounds(const DesignObject& object);

} // namespace drenvik
