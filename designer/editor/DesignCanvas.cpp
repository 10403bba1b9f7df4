#include "editor/DesignCanvas.h"

#include <QPainter>

namespace drenvik {

DesignCanvas::DesignCanvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void DesignCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (labelImage_.isNull())
        painter.fillRect(rect(), Qt::white);
    else // the image holds device pixels
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(labelImage_.size()) / devicePixelRatioF()),
                          labelImage_);
    overlay_.paint(painter, pixelsPerTwip_);
}

} // namespace drenvik
