/*
 * Paints the parts of the design area from what each widget holds: the canvas draws a finished
 * label image and then its overlay, the shadow fills one shape, and a ruler shows an image
 * prepared by draw(). ShadowShape::setShape and RulerBox::draw store their values and call
 * update(), so the painting follows later from the event loop. The border area paints as a plain
 * frame and hands presses to a callback.
 */
#include "editor/CanvasWidgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace drenvik {

DesignCanvas::DesignCanvas(QWidget* parent) : QWidget(parent) {
    // Qt does not erase an opaque widget before painting, hence the white fill in paintEvent while
    // there is no image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void DesignCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // At a pixel ratio of 2 an image 800 pixels wide covers 400 logical units, so its pixels map
    // one to one to the screen.
    if (labelImage_.isNull())
        painter.fillRect(rect(), Qt::white);
    else // the image holds device pixels
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(labelImage_.size()) / devicePixelRatioF()),
                          labelImage_);
    overlay_.paint(painter, pixelsPerTwip_);
}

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
    // Only the curved shapes are smoothed; a rectangle keeps its hard edges.
    painter.setRenderHint(QPainter::Antialiasing, shape_ != 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const QRectF box = rect();
    switch (shape_) {
    case 1:
        // drawRoundedRect takes radii, while corner_ is the full width of the corner's ellipse: 20
        // gives a radius of 10.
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

BorderArea::BorderArea(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, grey.color(QPalette::Dark)); // the button-shadow grey
    setPalette(grey);
}

void BorderArea::mousePressEvent(QMouseEvent* event) {
    if (pressedBesideLabel) pressedBesideLabel();
    QFrame::mousePressEvent(event);
}

RulerBox::RulerBox(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RulerBox::draw(double offsetMm, const RulerScale& screenScale) {
    offsetMm_ = offsetMm;
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_RGB32);
    RulerScale scale = screenScale;
    // The image has `ratio` times as many pixels, so each stands for fewer twips: 15 per pixel
    // becomes 7.5 at a ratio of 2.
    scale.pixelTwips = float(screenScale.pixelTwips / ratio);
    wlDrawRuler(image, orientation_, offsetMm, scale, palette().color(QPalette::Button));
    // Set only after drawing, so that wlDrawRuler works in plain device pixels; from here on the
    // image paints at the widget's logical size.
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
