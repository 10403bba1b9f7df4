#pragma once

// The stock's sheet map: the shared map drawn for a label stock, the start position kept in the stock.

#include "document/Model.h"
#include "print/SheetMap.h"

class QPainter;

namespace drenvik {

// Draws the map on `painter` (sized as `surface`). When y is 0, x is the start position to show (below 1
// means 1); otherwise (x, y) is a click in picture twips and the cell under it becomes the start position.
// The start position is stored in stock.StartPos and returned.
int wlDrawSheetMap(QPainter& painter, const tamion::print::SheetMapSurface& surface, LabelStock& stock,
                   double x, double y, tamion::print::PrintOrder order = tamion::print::PrintOrder::Across);

} // namespace drenvik
