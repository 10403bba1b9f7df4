/*
 * Shows a stock's sheet map and turns a left click into a start position. The widget works on its
 * own copy of the stock, so a picked position stays there until others read startPos or receive
 * startPosChanged.
 */
#include "stock/ui/SheetMapView.h"

#include "document/Geometry.h"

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

void SheetMapView::setOrder(tamion::print::PrintOrder order) {
    order_ = order;
    update();
}

tamion::print::SheetMapSurface SheetMapView::surface() const {
    using tamion::print::twipsPerPixel;
    return tamion::print::SheetMapSurface{size(), twipsPerPixel(logicalDpiX()), twipsPerPixel(logicalDpiY()),
                                          palette().color(QPalette::Mid)};
}

void SheetMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The zero y asks for the map with the given start position instead of a click.
    wlDrawSheetMap(painter, surface(), stock_, stock_.StartPos, 0, order_);
}

void SheetMapView::mousePressEvent(QMouseEvent* event) {
    if (!clickable_ || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const tamion::print::SheetMapSurface s = surface();
    // Uses the surface that painting uses, so the cell hit is the cell drawn. At 15 twips per
    // pixel, pixel 40 becomes 600 twips.
    const QPointF twips(event->position().x() * s.twipsPerPixelX, event->position().y() * s.twipsPerPixelY);
    setStartPos(tamion::print::sheetMapClick(sheetGeometry(stock_), s, twips, order_));
    // Only clicks are announced; setStartPos called from code sends no signal.
    emit startPosChanged(stock_.StartPos);
}

} // namespace drenvik
