#pragma once

// The cells of a sheet in print order, numbered from 1: along the rows first (across) or down the columns
// first. A start position is a cell number; the cursor walks the cells of successive sheets from it.

namespace tamion::print {

// Which way labels fill a sheet: along the rows first, or down the columns first ("세로 방향 인쇄").
enum class PrintOrder { Across, Down };

// Row and column from 0.
struct Cell {
    int row = 0, col = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

class SheetGrid {
public:
    // Fewer than one column or row counts as one.
    SheetGrid(int cols, int rows, PrintOrder order);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    int cellCount() const { return cols_ * rows_; }

    // The cell numbered `number` (from 1, up to cellCount) and back.
    Cell cellAt(int number) const;
    int numberOf(Cell cell) const;

    // The first cell for a start position: below 1, or past the sheet, is the first cell.
    Cell startCell(int startPos) const;

private:
    int cols_, rows_;
    PrintOrder order_;
};

// The cell each label of a run goes to and the page it is on: from the start position on the first sheet,
// from the first cell on every later one.
class SheetCursor {
public:
    // stopAfterPage: the page whose end stops the walk (a preview's page); -1 for no such page.
    SheetCursor(const SheetGrid& grid, int startPos, int stopAfterPage = -1);

    int page() const { return page_; }
    Cell cell() const { return grid_.cellAt(number_); }

    // After a label: the next cell; false when the sheet filled up on the page to stop after.
    bool advance();
    // A forced page break: only when the sheet holds a label; false when it ends the page to stop after.
    bool pageBreak();

private:
    bool nextSheet();

    SheetGrid grid_;
    int stopAfterPage_;
    int page_ = 1;
    int number_ = 1;
    int onSheet_ = 0;
};

} // namespace tamion::print
