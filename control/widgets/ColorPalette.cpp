/*
 * Shows a popup of 16 colour squares and reports the one the mouse button is released on.
 * Painting, hovering and picking share one rectangle calculation, so what is drawn and what reacts
 * stay the same. Distances are in twips and are divided by the factor given at construction.
 */
#include "widgets/ColorPalette.h"

#include <QMouseEvent>
#include <QPainter>

namespace kestal {

const QList<quint32>& classicPalette() {
    static const QList<quint32> colours{0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                        0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                        0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    return colours;
}

ColorPalette::ColorPalette(double twipsPerPixel, QWidget* parent)
    : QFrame(parent, Qt::Popup), twipsPerPixel_(twipsPerPixel) {
    setObjectName(QStringLiteral("colourPalette"));
    setFrameShape(QFrame::Box);
    setMouseTracking(true);
    // Closing also deletes the palette, so it has to be created with new, and a pointer to it is
    // invalid after a pick.
    setAttribute(Qt::WA_DeleteOnClose);
    const int side = qRound(940 / twipsPerPixel);
    setFixedSize(side, side);
}

QRect ColorPalette::swatch(int index) const {
    const int row = index / 4;
    const int column = index % 4;
    return QRect(qRound((column * 220 + 20) / twipsPerPixel_), qRound((row * 220 + 20) / twipsPerPixel_),
                 qRound(200 / twipsPerPixel_), qRound(200 / twipsPerPixel_));
}

int ColorPalette::swatchAt(QPoint pixel) const {
    for (int i = 0; i < 16; ++i)
        if (swatch(i).contains(pixel)) return i;
    return -1;
}

void ColorPalette::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    for (int i = 0; i < 16; ++i) {
        const quint32 c = classicPalette().at(i);
        // The low byte is red: 0x800000 becomes QColor(0, 0, 128), a dark blue.
        painter.fillRect(swatch(i), QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        if (i == hovered_) {
            painter.setPen(QPen(Qt::black, 2));
            painter.drawRect(swatch(i).adjusted(-2, -2, 1, 1));
        }
    }
}

void ColorPalette::mouseMoveEvent(QMouseEvent* event) {
    const int now = swatchAt(event->position().toPoint());
    if (now != hovered_) {
        hovered_ = now;
        update();
    }
}

void ColorPalette::mouseReleaseEvent(QMouseEvent* event) {
    const int index = swatchAt(event->position().toPoint());
    // A release in the gap between swatches picks nothing and leaves the palette open.
    if (index < 0) return;
    emit chosen(classicPalette().at(index));
    close();
}

} // namespace kestal
