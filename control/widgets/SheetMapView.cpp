/*
 * Draws a stock's sheet of label cells and turns a left click into a start position. showStock
 * stores the stock, start position and order that painting and clicking later read; before its
 * first call the widget paints a plain background and ignores clicks. Painting and hit testing
 * both use surface(), so a click is judged against the same scale as the picture.
 */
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
    // A twip is 1/1440 inch, so at 96 dpi one pixel is 15 twips.
    return 1440.0 / logicalDpiX();
}

tamion::print::SheetMapSurface SheetMapView::surface() const {
    return {size(), twipsPerPixel(), twipsPerPixel(), palette().window().color()};
}

void SheetMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!hasStock_) return;
    const tamion::print::SheetGeometry sheet = sheetGeometry(stock_);
    tamion::print::drawSheetMap(painter, surface(), sheet, startPos_, 0, order_);
    // Each cell carries its number in print order.
    const double tpp = twipsPerPixel();
    // drawText takes the baseline, so the ascent is added to keep the number below the cell's top
    // edge.
    const int ascent = painter.fontMetrics().ascent();
    const auto layout = tamion::print::sheetMapLayout(sheet, surface());
    for (const tamion::print::SheetMapCell& cell :
         tamion::print::sheetMapCells(sheet, layout, startPos_, order_))
        painter.drawText(QPointF((cell.twips.x() + 30) / tpp, (cell.twips.y() + 30) / tpp + ascent),
                         QString::number(cell.number));
}

void SheetMapView::mousePressEvent(QMouseEvent* event) {
    if (!hasStock_ || event->button() != Qt::LeftButton) return;
    // startPos_ is left alone here; the picture changes when showStock is called again.
    emit startChosen(tamion::print::sheetMapClick(sheetGeometry(stock_), surface(),
                                                  event->position() * twipsPerPixel(), order_));
}

} // namespace kestal
