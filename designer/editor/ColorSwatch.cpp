/*
 * Shows one colour in a frame and turns mouse events into signals. pickColorBelow places the
 * palette by such a box and stores the choice back in it.
 */
#include "editor/ColorSwatch.h"

#include "editor/frmColorPicker.h"
#include "render/RgbColor.h"

#include <QMouseEvent>
#include <QPainter>

namespace drenvik {

ColorSwatch::ColorSwatch(Rgb color, QWidget* parent) : QFrame(parent), color_(color) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setCursor(Qt::PointingHandCursor);
    // Without tracking, moves would arrive only while a button is held, and hovered() would miss a
    // passing pointer.
    setMouseTracking(true);
}

void ColorSwatch::setColor(Rgb color) {
    color_ = color;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(contentsRect(), colorFromRgb(color_));
    // Ended first, because QFrame::paintEvent opens its own painter on this widget.
    painter.end();
    QFrame::paintEvent(event);
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
    // Dragging off the box before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void ColorSwatch::mouseMoveEvent(QMouseEvent*) {
    emit hovered();
}

Rgb pickColorBelow(ColorSwatch* swatch) {
    const Rgb chosen = GetColor(swatch->color(), swatch->mapToGlobal(QPoint(0, swatch->height())), swatch);
    swatch->setColor(chosen);
    return chosen;
}

} // namespace drenvik
