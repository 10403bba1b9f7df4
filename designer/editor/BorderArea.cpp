/*
 * Paints a sunken panel in the palette's dark colour and reports each mouse press that reaches it
 * before passing the event to the frame.
 */
#include "editor/BorderArea.h"

#include <QMouseEvent>

namespace drenvik {

BorderArea::BorderArea(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, grey.color(QPalette::Dark)); // the button-shadow grey
    setPalette(grey);
}

void BorderArea::mousePressEvent(QMouseEvent* event) {
    emit pressedBesideLabel();
    QFrame::mousePressEvent(event);
}

} // namespace drenvik
