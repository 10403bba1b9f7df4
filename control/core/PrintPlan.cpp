/*
 * Works out a run in two independent steps. Counting turns a label's index and the start position
 * into a sheet and a slot; geometry turns the stock's lengths into a whole-number grid, from which
 * cellCorner places a slot.
 */
#include "core/PrintPlan.h"

#include "print/Units.h"

#include <algorithm>

namespace kestal {

using tamion::print::roundHalfEven;

tamion::print::SheetGeometry sheetGeometry(const TemplateStock& stock) {
    tamion::print::SheetGeometry sheet;
    sheet.pageWidth = stock.pageWidth / 10.0;
    sheet.pageHeight = stock.pageHeight / 10.0;
    sheet.leftMargin = stock.leftMargin / 10.0;
    sheet.topMargin = stock.topMargin / 10.0;
    sheet.cols = stock.columns;
    sheet.rows = stock.rows;
    sheet.width = stock.labelWidth / 10.0;
    sheet.height = stock.labelHeight / 10.0;
    sheet.hPitch = stock.gapX / 10.0;
    sheet.vPitch = stock.gapY / 10.0;
    return sheet;
}

qint64 labelCount(qint64 tickedEntries, int copies) {
    return tickedEntries * std::max(copies, 0);
}

qint64 sheetCount(qint64 labels, int startPos, const TemplateStock& stock) {
    if (labels <= 0) return 0;
    const qint64 perSheet = std::max(stock.labelsPerSheet(), 1);
    const qint64 last = std::max(startPos, 1) + labels - 1;
    // Rounds up to whole sheets: 5 labels from position 23 at 24 per sheet end at position 27, and
    // 27 / 24 leaves a rest, so 2 sheets.
    return last / perSheet + (last % perSheet ? 1 : 0);
}

LabelSlot labelSlot(qint64 index, int startPos, const TemplateStock& stock) {
    const qint64 perSheet = std::max(stock.labelsPerSheet(), 1);
    const qint64 position = std::max(startPos, 1) - 1 + index;
    return {position / perSheet, int(position % perSheet)};
}

CellGrid cellGrid(const TemplateStock& stock, double zoom, int marginTop, int marginLeft) {
    const double unit = TenthMmTwips * zoom;
    CellGrid grid;
    grid.width = roundHalfEven(stock.labelWidth * unit);
    grid.height = roundHalfEven(stock.labelHeight * unit);
    // Width and gap are rounded apart: 102 and 20 tenths at zoom 1 give 578 + 113 = 691, where
    // rounding their sum would give 692.
    grid.stepX = grid.width + roundHalfEven(stock.gapX * unit);
    grid.stepY = grid.height + roundHalfEven(stock.gapY * unit);
    // This turns negative when the device's margin is wider than the stock's; cellCorner then
    // holds the corner at 0.
    grid.left = roundHalfEven((stock.leftMargin - marginLeft) * unit);
    grid.top = roundHalfEven((stock.topMargin - marginTop) * unit);
    return grid;
}

QPoint cellCorner(const CellGrid& grid, const TemplateStock& stock, int slot, PrintOrder order) {
    const tamion::print::Cell cell =
        tamion::print::SheetGrid(stock.columns, stock.rows, order).cellAt(slot + 1);
    return {std::max(0, grid.stepX * cell.col + grid.left), std::max(0, grid.stepY * cell.row + grid.top)};
}

} // namespace kestal
