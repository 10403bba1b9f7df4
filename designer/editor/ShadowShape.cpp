/*
 * Paints a black shadow in one of three outlines, filling the whole widget; setShape stores the
 * outline and asks for a repaint. Code 1 is a rounded rectangle, 2 an ellipse, and other values a
 * plain rectangle.
 */
#include "editor/ShadowShape.h"

#include <QPainter>

namespace drenvik {

ShadowShape::ShadowShape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShadowShape::setShape(int stockShape, double cornerPixels) {
    shape_ = stockShape;
    corner_ = cornerPixels;
    update();
}

void ShadowShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, shape_ != 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const QRectF box = rect();
    switch (shape_) {
    case 1:
        // The corner is stored as a diameter: 20 gives a radius of 10.
        painter.drawRoundedRect(box, corner_ / 2, corner_ / 2);
        break;
    case 2:
        painter.drawEllipse(box);
        break;
    default:
        painter.drawRect(box);
        break;
    }
}

} // namespace drenvik
