#include "stock/ui/SheetMapView.h"

#include <QMouseEvent>
#include <QPainter>

namespace drenvik {

SheetMapView::SheetMapView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picLabel"));
    setMinimumSize(120, 160);
}

void SheetMapView::setStock(const LabelStock& stock, int startPos) {
    stock_ = stock;
    setStartPos(startPos);
}

void SheetMapView::setStartPos(int startPos) {
    stock_.StartPos = static_cast<qint16>(std::max(startPos, 1));
    update();
}

void SheetMapView::setOrder(PrintOrder order) {
    order_ = order;
    update();
}

SheetMapSurface SheetMapView::surface() const {
    return SheetMapSurface{size(), 1440.0 / logicalDpiX(), 1440.0 / logicalDpiY(),
                           palette().color(QPalette::Mid)};
}

void SheetMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    wlDrawSheetMap(painter, surface(), stock_, stock_.StartPos, 0, order_);
}

void SheetMapView::mousePressEvent(QMouseEvent* event) {
    if (!clickable_ || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const SheetMapSurface s = surface();
    const QPointF twips(event->position().x() * s.twipsPerPixelX, event->position().y() * s.twipsPerPixelY);
    setStartPos(sheetMapClick(stock_, s, twips, order_));
    emit startPosChanged(stock_.StartPos);
}

} // namespace drenvik
