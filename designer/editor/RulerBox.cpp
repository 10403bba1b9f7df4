/*
 * Keeps a ruler as a finished image: draw() renders it in device pixels and paintEvent just copies
 * it, so a new size or scale shows after the next draw().
 */
#include "editor/RulerBox.h"

#include <QPainter>

namespace drenvik {

RulerBox::RulerBox(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RulerBox::draw(double offsetMm, const RulerScale& screenScale) {
    offsetMm_ = offsetMm;
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_RGB32);
    RulerScale scale = screenScale;
    // At pixel ratio 2, 15 twips per screen pixel become 7.5 per device pixel.
    scale.pixelTwips = float(screenScale.pixelTwips / ratio);
    wlDrawRuler(image, orientation_, offsetMm, scale, palette().color(QPalette::Button));
    image.setDevicePixelRatio(ratio);
    image_ = image;
    update();
}

void RulerBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (image_.isNull())
        painter.fillRect(rect(), palette().color(QPalette::Button));
    else
        painter.drawImage(QPointF(0, 0), image_);
}

} // namespace drenvik
