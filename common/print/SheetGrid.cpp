/*
 * Converts between print-order numbers and cells, and walks those numbers across successive
 * sheets.
 */
#include "print/SheetGrid.h"

#include <algorithm>

namespace tamion::print {

SheetGrid::SheetGrid(int cols, int rows, PrintOrder order)
    : cols_(std::max(cols, 1)), rows_(std::max(rows, 1)), order_(order) {}

// Numbers count from 1, the division from 0: with 4 rows filled downwards, number 6 gives p = 5,
// so row 1, column 1, and numberOf returns 1 * 4 + 1 + 1 = 6.
Cell SheetGrid::cellAt(int number) const {
    const int p = number - 1;
    return order_ == PrintOrder::Down ? Cell{p % rows_, p / rows_} : Cell{p / cols_, p % cols_};
}

int SheetGrid::numberOf(Cell cell) const {
    return order_ == PrintOrder::Down ? cell.col * rows_ + cell.row + 1 : cell.row * cols_ + cell.col + 1;
}

Cell SheetGrid::startCell(int startPos) const {
    return cellAt(startPos < 1 || startPos > cellCount() ? 1 : startPos);
}

SheetCursor::SheetCursor(const SheetGrid& grid, int startPos, int stopAfterPage)
    : grid_(grid), stopAfterPage_(stopAfterPage), number_(grid.numberOf(grid.startCell(startPos))) {}

bool SheetCursor::advance() {
    ++onSheet_;
    if (++number_ <= grid_.cellCount()) return true;
    return nextSheet();
}

// A sheet without labels is kept, so a break right after a sheet filled up adds no blank page.
bool SheetCursor::pageBreak() {
    return onSheet_ == 0 || nextSheet();
}

bool SheetCursor::nextSheet() {
    // On false nothing is reset: after advance() number_ is already past the last cell.
    if (page_ == stopAfterPage_) return false;
    ++page_;
    number_ = 1;
    onSheet_ = 0;
    return true;
}

} // namespace tamion::print
