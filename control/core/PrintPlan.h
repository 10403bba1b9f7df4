#pragma once

// Where each label of a run goes: counts, sheets, slots and cell corners on the control's A4 stocks.
// Pure functions; counts are 64-bit so runs of any length count right.

#include "core/Template.h"
#include "print/SheetGeometry.h"
#include "print/SheetGrid.h"

#include <QPoint>

namespace kestal {

using tamion::print::PrintOrder;

// The stock as a sheet of labels in millimetres, for the sheet map and the page output.
tamion::print::SheetGeometry sheetGeometry(const TemplateStock& stock);

// Labels of a run: ticked entries × copies per entry.
qint64 labelCount(qint64 tickedEntries, int copies);

// Sheets the run takes from `startPos` (1-based) on; none without labels.
qint64 sheetCount(qint64 labels, int startPos, const TemplateStock& stock);

struct LabelSlot {
    qint64 sheet = 0; // from 0
    int slot = 0;     // from 0, in print order on that sheet
};

// The sheet and slot of label `index` (from 0) of a run that starts at `startPos`.
LabelSlot labelSlot(qint64 index, int startPos, const TemplateStock& stock);

// One run's cell grid in output units (twips × zoom, whole numbers).
struct CellGrid {
    int width = 0;
    int height = 0;
    int stepX = 0; // width + horizontal gap
    int stepY = 0;
    int left = 0; // first cell's corner, after the margin correction
    int top = 0;
};

// `marginTop`/`marginLeft`: where the device's printable area begins on the paper, tenths of a millimetre.
CellGrid cellGrid(const TemplateStock& stock, double zoom, int marginTop = 0, int marginLeft = 0);

// The top-left corner of `slot` in `order`; never negative.
QPoint cellCorner(const CellGrid& grid, const TemplateStock& stock, int slot, PrintOrder order);

} // namespace kestal
