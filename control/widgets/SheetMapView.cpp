#include "widgets/SheetMapView.h"

#include <QMouseEvent>
#include <QPainter>

namespace kestal {

SheetMapView::SheetMapView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picLabel"));
    setMinimumSize(90, 110);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void SheetMapView::showStock(const TemplateStock& stock, int startPos, PrintOrder order) {
    stock_ = stock;
    hasStock_ = true;
    startPos_ = startPos;
    order_ = order;
    update();
}

double SheetMapView::twipsPerPixel() const {
    return 1440.0 / logicalDpiX();
}

QSizeF SheetMapView::pictureTwips() const {
    return QSizeF(width(), height()) * twipsPerPixel();
}

void SheetMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (hasStock_) drawSheetMap(painter, stock_, pictureTwips(), startPos_, order_, twipsPerPixel());
}

void SheetMapView::mousePressEvent(QMouseEvent* event) {
    if (!hasStock_ || event->button() != Qt::LeftButton) return;
    const SheetMapGeometry geometry = sheetMapGeometry(stock_, pictureTwips());
    emit startChosen(sheetMapClick(stock_, geometry, event->position() * twipsPerPixel(), order_));
}

} // namespace kestal
