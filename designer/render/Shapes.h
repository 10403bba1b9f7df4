#pragma once

#include "document/Model.h"
#include "render/RenderContext.h"

#include <QPen>

namespace drenvik {

// An object's box in device pixels: (x, y) the top-left corner, (x2, y2) the opposite one.
struct ObjectBox {
    int x = 0, y = 0, x2 = 0, y2 = 0;
    friend bool operator==(const ObjectBox&, const ObjectBox&) = default;
};

// The box of an object drawn at a cell origin (twips); shapes with an odd Tag get equal sides.
ObjectBox objectBox(const DesignObject& object, const RenderTarget& target, double originX, double originY);

// The pen of a shape or line: Tag3 as a Windows pen style, Tag2 pixels wide (twice that on a printer),
// ColorF.
QPen objectPen(const DesignObject& object, bool printing);

// Corner size of a rounded rectangle as a part of its shorter side: Cont as a percent, 20 % when not a
// number.
double cornerRatio(const QString& content);

void drawRectangle(QPainter& painter, const DesignObject& object, const ObjectBox& box, const QPen& pen);
void drawRoundRect(QPainter& painter, const DesignObject& object, const ObjectBox& box, const QPen& pen,
                   const RenderTarget& target);
void drawOval(QPainter& painter, const DesignObject& object, const ObjectBox& box, const QPen& pen);
void drawLine(QPainter& painter, const DesignObject& object, const ObjectBox& box, const QPen& pen,
              const RenderTarget& target);

} // namespace drenvik
