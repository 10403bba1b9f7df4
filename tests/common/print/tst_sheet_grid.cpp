/*
 * Checks the arithmetic that places labels on sheets. roundHalfEven is tested on its own;
 * SheetGrid turns a cell number into a row and column, both from 0, and back. SheetCursor uses
 * such a grid to step from label to label and sheet to sheet, and its advance and pageBreak return
 * false once the last allowed page is used up.
 */
#include "print/SheetGrid.h"
#include "print/Units.h"

#include <QTest>

using namespace tamion::print;

// Lets the enum be a column of QTest data.
Q_DECLARE_METATYPE(tamion::print::PrintOrder)

// Rounding to device pixels, cell numbers across and down, and the walk over the cells of successive sheets.
class TestSheetGrid : public QObject {
    Q_OBJECT
private slots:
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void cellNumbers_data();
    void cellNumbers();
    void startCells_data();
    void startCells();
    void cursorFillsSheetsFromTheStart_data();
    void cursorFillsSheetsFromTheStart();
    void cursorStopsAfterItsPage();
    void pageBreakOnlyAfterALabel();
};

void TestSheetGrid::roundsHalvesToEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    // A half goes to the even neighbour, so 1.5 and 2.5 both give 2; rounding halves up would give
    // 3 here.
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("2.51") << 2.51 << 3;
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("-1.5") << -1.5 << -2;
    QTest::newRow("-2.4") << -2.4 << -2;
}

void TestSheetGrid::roundsHalvesToEven() {
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(roundHalfEven(value), rounded);
}

void TestSheetGrid::cellNumbers_data() {
    QTest::addColumn<PrintOrder>("order");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    // Three columns, eight rows.
    QTest::newRow("across 1") << PrintOrder::Across << 1 << 0 << 0;
    QTest::newRow("across 3") << PrintOrder::Across << 3 << 0 << 2;
    QTest::newRow("across 4") << PrintOrder::Across << 4 << 1 << 0;
    // Across, a number is row * 3 + col + 1: 7 * 3 + 2 + 1 = 24.
    QTest::newRow("across 24") << PrintOrder::Across << 24 << 7 << 2;
    QTest::newRow("down 8") << PrintOrder::Down << 8 << 7 << 0;
    QTest::newRow("down 9") << PrintOrder::Down << 9 << 0 << 1;
    // Down, it is col * 8 + row + 1: 2 * 8 + 1 + 1 = 18.
    QTest::newRow("down 18") << PrintOrder::Down << 18 << 1 << 2;
}

void TestSheetGrid::cellNumbers() {
    QFETCH(PrintOrder, order);
    QFETCH(int, number);
    QFETCH(int, row);
    QFETCH(int, col);
    const SheetGrid grid(3, 8, order);
    // Checked both ways, so that cellAt and numberOf stay each other's inverse.
    QCOMPARE(grid.cellAt(number), (Cell{row, col}));
    QCOMPARE(grid.numberOf(Cell{row, col}), number);
}

void TestSheetGrid::startCells_data() {
    QTest::addColumn<int>("startPos");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::newRow("across 5") << 5 << false << 1 << 1;
    // On this grid of three columns and two rows, two full columns hold cells 1 to 4, so 5 opens
    // the third.
    QTest::newRow("down 5") << 5 << true << 0 << 2;
    QTest::newRow("down 4") << 4 << true << 1 << 1;
    QTest::newRow("across 4") << 4 << false << 1 << 0;
    // Positions outside 1 to 6 fall back to the first cell, not to the nearest one.
    QTest::newRow("below 1") << -3 << false << 0 << 0;
    QTest::newRow("past the sheet") << 7 << false << 0 << 0;
}

void TestSheetGrid::startCells() {
    QFETCH(int, startPos);
    QFETCH(bool, down);
    QFETCH(int, row);
    QFETCH(int, col);
    const Cell cell = SheetGrid(3, 2, down ? PrintOrder::Down : PrintOrder::Across).startCell(startPos);
    QCOMPARE(cell.row, row);
    QCOMPARE(cell.col, col);
}

namespace {

// The cursor's cells as "page:row:col" (row and column from 1) for `labels` labels.
QString walk(SheetCursor cursor, int labels) {
    QStringList cells;
    for (int i = 0; i < labels; ++i) {
        cells << QStringLiteral("%1:%2:%3")
                     .arg(cursor.page())
                     .arg(cursor.cell().row + 1)
                     .arg(cursor.cell().col + 1);
        if (!cursor.advance()) break;
    }
    return cells.join(u' ');
}

} // namespace

void TestSheetGrid::cursorFillsSheetsFromTheStart_data() {
    QTest::addColumn<PrintOrder>("order");
    QTest::addColumn<int>("startPos");
    QTest::addColumn<QString>("cells");
    // Two columns, two rows: the second sheet starts at its first cell.
    QTest::newRow("across from 3") << PrintOrder::Across << 3 << "1:2:1 1:2:2 2:1:1 2:1:2 2:2:1";
    // Down, cell 2 is the second row of the first column; the walk then takes the second column
    // before it turns to sheet 2.
    QTest::newRow("down from 2") << PrintOrder::Down << 2 << "1:2:1 1:1:2 1:2:2 2:1:1 2:2:1";
    QTest::newRow("past the sheet is 1") << PrintOrder::Across << 9 << "1:1:1 1:1:2 1:2:1 1:2:2 2:1:1";
}

void TestSheetGrid::cursorFillsSheetsFromTheStart() {
    QFETCH(PrintOrder, order);
    QFETCH(int, startPos);
    // Five labels are more than any of these starts leaves on the first sheet, so each row crosses
    // to the second.
    QTEST(walk(SheetCursor(SheetGrid(2, 2, order), startPos), 5), "cells");
}

void TestSheetGrid::cursorStopsAfterItsPage() {
    // The last argument is the last page to fill: two pages of two cells give four labels, though
    // ten are asked for.
    SheetCursor cursor(SheetGrid(2, 1, PrintOrder::Across), 1, 2);
    QCOMPARE(walk(cursor, 10), "1:1:1 1:1:2 2:1:1 2:1:2");
}

void TestSheetGrid::pageBreakOnlyAfterALabel() {
    SheetCursor cursor(SheetGrid(2, 2, PrintOrder::Across), 1, 2);
    QVERIFY(cursor.pageBreak()); // nothing on the sheet yet: stays
    QCOMPARE(cursor.page(), 1);
    // One label is now on the sheet, so the break gives up its three free cells and opens page 2.
    QVERIFY(cursor.advance());
    QVERIFY(cursor.pageBreak());
    QCOMPARE(cursor.page(), 2);
    QCOMPARE(cursor.cell(), (Cell{0, 0}));
    // Uses a cell of page 2; without it the break would stay on the empty sheet and return true.
    QVERIFY(cursor.advance());
    QVERIFY(!cursor.pageBreak()); // ends the page to stop after
}

QTEST_GUILESS_MAIN(TestSheetGrid)
#include "tst_sheet_grid.moc"
