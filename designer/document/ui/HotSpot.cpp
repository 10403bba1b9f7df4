/*
 * Turns a left press followed by a left release inside the same widget into one clicked signal
 * carrying the index.
 */
#include "document/ui/HotSpot.h"

#include <QMouseEvent>

namespace drenvik {

HotSpot::HotSpot(int index, const QRect& area, QWidget* parent) : QWidget(parent), index_(index) {
    setObjectName(QStringLiteral("imgClick_%1").arg(index));
    setGeometry(area);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_NoSystemBackground);
}

void HotSpot::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void HotSpot::mouseReleaseEvent(QMouseEvent* event) {
    // Dragging off the area before letting go cancels the click.
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    // Emitted last, when pressed_ is already reset for the next press.
    if (click) emit clicked(index_);
}

} // namespace drenvik
