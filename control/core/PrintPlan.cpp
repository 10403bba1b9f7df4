#include "core/PrintPlan.h"

#include <algorithm>
#include <cmath>

namespace kestal {

int roundUnits(double value) {
    return int(std::nearbyint(value));
}

qint64 labelCount(qint64 tickedEntries, int copies) {
    return tickedEntries * std::max(copies, 0);
}

qint64 sheetCount(qint64 labels, int startPos, const TemplateStock& stock) {
    if (labels <= 0) return 0;
    const qint64 perSheet = std::max(stock.labelsPerSheet(), 1);
    const qint64 last = std::max(startPos, 1) + labels - 1;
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
    grid.width = roundUnits(stock.labelWidth * unit);
    grid.height = roundUnits(stock.labelHeight * unit);
    grid.stepX = grid.width + roundUnits(stock.gapX * unit);
    grid.stepY = grid.height + roundUnits(stock.gapY * unit);
    grid.left = roundUnits((stock.leftMargin - marginLeft) * unit);
    grid.top = roundUnits((stock.topMargin - marginTop) * unit);
    return grid;
}

QPoint cellCorner(const CellGrid& grid, const TemplateStock& stock, int slot, PrintOrder order) {
    const int columns = std::max(stock.columns, 1);
    const int rows = std::max(stock.rows, 1);
    const int column = order == PrintOrder::Across ? slot % columns : slot / rows;
    const int row = order == PrintOrder::Across ? slot / columns : slot % rows;
    return {std::max(0, grid.stepX * column + grid.left), std::max(0, grid.stepY * row + grid.top)};
}

} // namespace kestal
