/*
 * Draws the sheet map from the stock's geometry and narrows the resulting start position to 16
 * bits, so the stock and the returned value agree.
 */
#include "stock/SheetMap.h"

#include "document/Geometry.h"

namespace drenvik {

int wlDrawSheetMap(QPainter& painter, const tamion::print::SheetMapSurface& surface, LabelStock& stock,
                   double x, double y, tamion::print::PrintOrder order) {
    stock.StartPos =
        static_cast<qint16>(tamion::print::drawSheetMap(painter, surface, sheetGeometry(stock), x, y, order));
    return stock.StartPos;
}

} // namespace drenvik
