/*
 * Paints the panel of an input form: the background from the top-left corner, then at most one
 * dashed frame. Setting a box frame, a panel frame or none replaces the previous state and asks
 * for a repaint. The free functions turn an element's box, font and picture bytes into the Qt
 * values needed to show it.
 */
#include "lists/ui/FormSurface.h"

#include "document/ui/Twips.h"

#include <QPainter>

namespace drenvik {

FormSurface::FormSurface(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picInputPan"));
    // Its own roles, so that a darker area around it does not darken the panel or lighten its texts.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setAutoFillBackground(true);
}

void FormSurface::setBackground(const Picture& picture) {
    background_ = picturePixmap(picture.bytes);
    update();
}

void FormSurface::frameBox(const QRect& box) {
    frame_ = box;
    panelFramed_ = false;
    update();
}

void FormSurface::framePanel() {
    frame_ = {};
    panelFramed_ = true;
    update();
}

void FormSurface::clearFrame() {
    frame_ = {};
    panelFramed_ = false;
    update();
}

void FormSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!background_.isNull()) painter.drawPixmap(0, 0, background_);
    if (frame_.isNull() && !panelFramed_) return;
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DashLine));
    // With this pen drawRect covers one pixel more than the rectangle's width and height. The
    // panel's frame is therefore pulled in by 1, and a box's frame leaves one clear pixel on each
    // side.
    painter.drawRect(panelFramed_ ? rect().adjusted(0, 0, -1, -1) : frame_.adjusted(-2, -2, 1, 1));
}

QRect elementRect(const InputElement& element) {
    return screenRect(int(element.Left), int(element.Top), int(element.Width), int(element.Height));
}

QFont elementFont(const InputElement& element, const QFont& base) {
    QFont font = base;
    if (!element.FontName.isEmpty()) font.setFamily(element.FontName);
    if (element.FontSize > 0) font.setPointSizeF(element.FontSize);
    return font;
}

QPixmap picturePixmap(const QByteArray& bytes) {
    QPixmap pixmap;
    if (!bytes.isEmpty()) pixmap.loadFromData(bytes);
    return pixmap;
}

} // namespace drenvik
