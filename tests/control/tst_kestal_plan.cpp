// Where the control's labels go: counts, sheets, slots, cell corners and the sheet map's clicks.

#include "core/PrintPlan.h"
#include "print/SheetMap.h"

#include <QTest>

using namespace kestal;

namespace {

// 3 columns × 8 rows of 64 × 34 mm, margins 7.2 and 13 mm, 2.5 mm between columns.
TemplateStock stock3x8() {
    TemplateStock stock;
    stock.columns = 3;
    stock.rows = 8;
    stock.leftMargin = 72;
    stock.topMargin = 130;
    stock.labelWidth = 640;
    stock.labelHeight = 340;
    stock.gapX = 25;
    return stock;
}

} // namespace

Q_DECLARE_METATYPE(kestal::PrintOrder)

class KestalPlanTest : public QObject {
    Q_OBJECT

private slots:
    void counts_data() {
        QTest::addColumn<qint64>("ticked");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("start");
        QTest::addColumn<qint64>("labels");
        QTest::addColumn<qint64>("sheets");
        QTest::newRow("fills the first sheet exactly") << qint64(10) << 2 << 5 << qint64(20) << qint64(1);
        QTest::newRow("one label over") << qint64(10) << 2 << 6 << qint64(20) << qint64(2);
        QTest::newRow("nothing ticked: no sheet") << qint64(0) << 3 << 5 << qint64(0) << qint64(0);
        QTest::newRow("one label") << qint64(1) << 1 << 1 << qint64(1) << qint64(1);
        QTest::newRow("past 16 bits") << qint64(40000) << 1 << 1 << qint64(40000) << qint64(1667);
        QTest::newRow("past 32 bits of labels")
            << qint64(3000000) << 1000 << 24 << qint64(3000000000) << qint64(125000001);
    }
    void counts() {
        QFETCH(qint64, ticked);
        QFETCH(int, copies);
        QFETCH(int, start);
        const qint64 labels = labelCount(ticked, copies);
        QTEST(labels, "labels");
        QTEST(sheetCount(labels, start, stock3x8()), "sheets");
    }

    void labelSlots_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<qint64>("index");
        QTest::addColumn<qint64>("sheet");
        QTest::addColumn<int>("slot");
        QTest::newRow("first label at the start") << 5 << qint64(0) << qint64(0) << 4;
        QTest::newRow("last of the first sheet") << 5 << qint64(19) << qint64(0) << 23;
        QTest::newRow("start 6: the 20th opens sheet 2") << 6 << qint64(19) << qint64(1) << 0;
        QTest::newRow("far into a long run") << 1 << qint64(40000) << qint64(1666) << 16;
    }
    void labelSlots() {
        QFETCH(int, start);
        QFETCH(qint64, index);
        const LabelSlot placed = labelSlot(index, start, stock3x8());
        QTEST(placed.sheet, "sheet");
        QTEST(placed.slot, "slot");
    }

    void corners_data() {
        QTest::addColumn<PrintOrder>("order");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QPoint>("corner");
        // Cells of 640 × 340 tenths are 3629 × 1928 twips, the step across 3629 + 142.
        QTest::newRow("across: first") << PrintOrder::Across << 0 << QPoint(408, 737);
        QTest::newRow("across: second goes right") << PrintOrder::Across << 1 << QPoint(408 + 3771, 737);
        QTest::newRow("across: fourth starts row 2") << PrintOrder::Across << 3 << QPoint(408, 737 + 1928);
        QTest::newRow("down: second goes below") << PrintOrder::Down << 1 << QPoint(408, 737 + 1928);
        QTest::newRow("down: ninth tops column 2") << PrintOrder::Down << 8 << QPoint(408 + 3771, 737);
    }
    void corners() {
        QFETCH(PrintOrder, order);
        QFETCH(int, slot);
        const TemplateStock stock = stock3x8();
        QTEST(cellCorner(cellGrid(stock, 1.0), stock, slot, order), "corner");
    }

    // Margins of 4 mm move every label 4 mm up and left; a margin past the stock's own stops at the edge.
    void measuredMarginsShiftLabels() {
        TemplateStock stock = stock3x8();
        const CellGrid plain = cellGrid(stock, 1.0);
        const CellGrid shifted = cellGrid(stock, 1.0, 40, 40);
        QCOMPARE(plain.left - shifted.left, 227);
        QCOMPARE(plain.top - shifted.top, 227);
        QCOMPARE(cellCorner(cellGrid(stock, 1.0, 200, 200), stock, 0, PrintOrder::Across), QPoint(0, 0));
        const CellGrid half = cellGrid(stock, 0.5);
        QCOMPARE(half.width, 1814); // 3628.8 × 0.5 = 1814.4
    }

    // The stock in tenths of a millimetre becomes the sheet map's millimetres; clicks pick the cells the
    // control numbers, and anything past the last row or column is 1.
    void sheetMapClicks_data() {
        QTest::addColumn<PrintOrder>("order");
        QTest::addColumn<QPointF>("point"); // in tenths of a millimetre on the page
        QTest::addColumn<int>("start");
        QTest::newRow("row 2, column 3 across")
            << PrintOrder::Across << QPointF(72 + 2 * 665 + 10, 130 + 340 + 10) << 6;
        QTest::newRow("row 2, column 3 down")
            << PrintOrder::Down << QPointF(72 + 2 * 665 + 10, 130 + 340 + 10) << 18;
        QTest::newRow("right of the last column")
            << PrintOrder::Across << QPointF(72 + 3 * 665 + 5, 200) << 1;
        QTest::newRow("below the last row") << PrintOrder::Across << QPointF(100, 130 + 8 * 340 + 50) << 1;
        QTest::newRow("last cell") << PrintOrder::Across << QPointF(72 + 2 * 665 + 600, 130 + 7 * 340 + 300)
                                   << 24;
        QTest::newRow("off the page") << PrintOrder::Across << QPointF(-150, 50) << 1;
    }
    void sheetMapClicks() {
        QFETCH(PrintOrder, order);
        QFETCH(QPointF, point);
        const auto sheet = sheetGeometry(stock3x8());
        QCOMPARE(sheet.leftMargin, 7.2);
        QCOMPARE(sheet.hPitch, 2.5);
        // One twip of the picture per tenth of a millimetre (its border keeps 15 twips), a band either side.
        const tamion::print::SheetMapSurface surface{QSize(2515, 2985), 1, 1};
        const auto layout = tamion::print::sheetMapLayout(sheet, surface);
        QCOMPARE(layout.ox, 200);
        QTEST(tamion::print::sheetMapClick(sheet, surface, point + QPointF(layout.ox, layout.oy), order),
              "start");
    }

    void sheetMapCellsFollowTheOrder() {
        const auto sheet = sheetGeometry(stock3x8());
        const auto layout = tamion::print::sheetMapLayout(sheet, {QSize(2115, 2985), 1, 1});
        QCOMPARE(layout.scale, 10.0); // one twip per tenth of a millimetre
        const auto across = tamion::print::sheetMapCells(sheet, layout, 1, PrintOrder::Across);
        const auto down = tamion::print::sheetMapCells(sheet, layout, 3, PrintOrder::Down);
        QCOMPARE(across.size(), 24);
        QCOMPARE(across.at(1).twips.topLeft(), QPoint(72 + 665, 130));
        QCOMPARE(down.at(1).twips.topLeft(), QPoint(72, 130 + 340));
        QCOMPARE(down.at(8).twips.topLeft(), QPoint(72 + 665, 130));
        QCOMPARE(across.at(23).twips, down.at(23).twips);
        QVERIFY(down.at(1).dotted);
        QVERIFY(!down.at(2).dotted);
    }
};

QTEST_GUILESS_MAIN(KestalPlanTest)
#include "tst_kestal_plan.moc"
