/*
 * Shows one template item as a widget on the label surface and turns mouse drags into new twips
 * positions and sizes. A press picks the kind of drag and takes a snapshot of the item, each move
 * builds the item anew from that snapshot and hands it to setItem, and the release ends the drag.
 * The item in twips is the master: pixel geometry is derived from it in place(), so rounding to
 * pixels does not build up.
 */
#include "widgets/LabelElement.h"

#include <QMouseEvent>
#include <QPainter>

namespace kestal {

// A size of zero or less falls back to 9 points, because Qt refuses point sizes that are not
// positive.
QFont itemFont(const TemplateItem& item) {
    QFont font(item.fontName);
    font.setPointSizeF(item.fontSize > 0 ? item.fontSize : 9);
    font.setBold(item.bold);
    font.setItalic(item.italic);
    font.setStrikeOut(item.strikethrough);
    font.setUnderline(item.underline);
    return font;
}

QColor itemColour(const TemplateItem& item) {
    // Red sits in the low byte: 0x0000FF is pure red, 0xFF0000 pure blue.
    return QColor(item.colour & 0xFF, (item.colour >> 8) & 0xFF, (item.colour >> 16) & 0xFF);
}

LabelElement::LabelElement(int number, const TemplateItem& item, double twipsPerPixel, QWidget* parent)
    : QWidget(parent), number_(number), item_(item), twipsPerPixel_(twipsPerPixel) {
    setObjectName(QStringLiteral("element%1").arg(number));
    setMouseTracking(true);
    place();
}

void LabelElement::setItem(const TemplateItem& item) {
    item_ = item;
    place();
    update();
}

void LabelElement::setSelected(bool selected) {
    selected_ = selected;
    if (selected) {
        // A selected picture goes to the bottom so it cannot cover texts and fields; deselecting
        // leaves the stacking as it is.
        if (isPicture())
            lower();
        else
            raise();
    }
    update();
}

void LabelElement::place() {
    setGeometry(qRound(item_.left / twipsPerPixel_), qRound(item_.top / twipsPerPixel_),
                std::max(1, qRound(item_.width / twipsPerPixel_)),
                std::max(1, qRound(item_.height / twipsPerPixel_)));
}

void LabelElement::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (isPicture()) {
        if (!item_.picture.isNull()) painter.drawImage(rect(), item_.picture);
        painter.setPen(
            QPen(selected_ ? Qt::black : Qt::lightGray, 1, selected_ ? Qt::SolidLine : Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    if (selected_) painter.fillRect(rect(), QColor(0xE0, 0xE0, 0xE0));
    painter.setFont(itemFont(item_));
    painter.setPen(itemColour(item_));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item_.text);
}

LabelElement::Drag LabelElement::dragAt(QPointF pixel) const {
    const double band = SizingBandTwips / twipsPerPixel_;
    // The bottom band is tested first, so the bottom right corner sizes the height. At 15 twips
    // per pixel the band is 4 pixels.
    if (pixel.y() >= height() - band) return Drag::SizeHeight;
    if (pixel.x() >= width() - band) return Drag::SizeWidth;
    return Drag::Move;
}

void LabelElement::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    drag_ = dragAt(event->position());
    pressedItem_ = item_;
    // Kept in the parent's coordinates, because the widget itself moves during the drag and its
    // own coordinates would shift with it.
    pressedAt_ = mapToParent(event->position()) * twipsPerPixel_;
    emit pressed(this);
}

void LabelElement::mouseMoveEvent(QMouseEvent* event) {
    if (drag_ == Drag::None) {
        // Indexed by the Drag value, so the order must match the enum.
        static const Qt::CursorShape shapes[] = {Qt::ArrowCursor, Qt::SizeAllCursor, Qt::SizeHorCursor,
                                                 Qt::SizeVerCursor};
        setCursor(shapes[int(dragAt(event->position()))]);
        return;
    }
    const QPointF travel = mapToParent(event->position()) * twipsPerPixel_ - pressedAt_;
    TemplateItem moved = pressedItem_;
    switch (drag_) {
    case Drag::SizeWidth:
        moved.width = float(std::max(SmallestSideTwips, pressedItem_.width + travel.x()));
        break;
    case Drag::SizeHeight:
        moved.height = float(std::max(SmallestSideTwips, pressedItem_.height + travel.y()));
        break;
    default:
        moved.left = float(pressedItem_.left + travel.x());
        moved.top = float(pressedItem_.top + travel.y());
        break;
    }
    setItem(moved);
}

void LabelElement::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || drag_ == Drag::None) return;
    drag_ = Drag::None;
    emit released(this);
}

void LabelElement::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked(this);
}

} // namespace kestal
