/*
 * Follows the postal barcode from content to pixels. A typed code or a field code becomes a value,
 * its digits become seven cell values, each cell value becomes a list of bar slots, and the slots
 * are drawn as black bars that the tests measure on an image. Positions and scales are in twips,
 * 1440 to the inch, while slots lie 1.66 mm apart and cells 10 mm apart, so the expected pixels
 * are worked out from both. Each test makes its own target and data, so their order does not
 * matter.
 */
#include "MapRecord.h"
#include "RenderFixture.h"
#include "render/LabelRenderer.h"
#include "render/PostalBarcode.h"

#include <QSet>
#include <QTest>
#include <cmath>

using namespace drenvik;
using namespace drenvik::test;

class TestPostalBarcode : public QObject {
    Q_OBJECT

private slots:
    void cellsFromDigits_data();
    void cellsFromDigits();
    void everyValueHasItsOwnPattern();
    void valueFromContent_data();
    void valueFromContent();
    void barsAtSlotAndCellPitch();
    void checkCellEmptyWhenSumIsMultipleOfTen();
    void printerSizes();
    void scaledWithTheView();
    void fiveDigitCodeDrawsNothing();
    void unlinkedFieldDrawsNothing();
    void objectDrawnAtCellOriginFromRecord();
};

void TestPostalBarcode::cellsFromDigits_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<int>>("cells"); // cells 1 to 7
    // Digits fill the cells from the right: cell 1 holds the sixth digit and cell 6 the first.
    // Cell 7 brings the digit sum up to a multiple of ten: 1+2+3+4+5+6 = 21, so it holds 9.
    QTest::newRow("hyphen skipped") << "123-456" << QList<int>{6, 5, 4, 3, 2, 1, 9};
    // The check value is 10 here, not 0, because 0 is a digit with bars of its own while 10 has
    // none.
    QTest::newRow("sum 20 has no check pattern") << "235-505" << QList<int>{5, 0, 5, 5, 3, 2, 10};
    QTest::newRow("five digits leave cell 1 at 0") << "12345" << QList<int>{0, 5, 4, 3, 2, 1, 5};
    // Only the first six digits get a cell, yet the check counts all eight: the sum is 36, so cell
    // 7 holds 4. Summing just the placed six would give 9.
    QTest::newRow("eight digits: six placed, all summed") << "12345678" << QList<int>{6, 5, 4, 3, 2, 1, 4};
    QTest::newRow("letters and spaces skipped") << "우편 135 x 080" << QList<int>{0, 8, 0, 5, 3, 1, 3};
    QTest::newRow("full-width digits") << QStringLiteral("１２３－４５６") << QList<int>{6, 5, 4, 3, 2, 1, 9};
}

void TestPostalBarcode::cellsFromDigits() {
    QFETCH(QString, value);
    QFETCH(QList<int>, cells);
    const PostalCells computed = postalCells(value);
    QCOMPARE(QList<int>(computed.begin(), computed.end()), cells);
}

// Each digit has four bars and the last is always in slot 6, so the other three slots have to tell
// the ten digits apart.
void TestPostalBarcode::everyValueHasItsOwnPattern() {
    QSet<QList<int>> seen;
    for (int value = 0; value <= 9; ++value) {
        const QList<int> barSlots = postalBarSlots(value);
        QCOMPARE(barSlots.size(), 4);
        QCOMPARE(barSlots.last(), 6);
        QVERIFY2(!seen.contains(barSlots), qPrintable(QString::number(value)));
        seen.insert(barSlots);
    }
    QCOMPARE(postalBarSlots(5), (QList<int>{1, 3, 5, 6}));
    QCOMPARE(postalBarSlots(0), (QList<int>{1, 2, 3, 6}));
    // Values outside 0 to 9 give no bars. The check value 10 relies on this to leave its cell
    // empty.
    QVERIFY(postalBarSlots(10).isEmpty());
    QVERIFY(postalBarSlots(-1).isEmpty());
}

void TestPostalBarcode::valueFromContent_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<qint16>("dbType");
    QTest::addColumn<QString>("value");
    QTest::newRow("typed code") << "135-080" << false << qint16(0) << "135-080";
    // A barcode's field code has no closing brace, unlike the field codes in text markup.
    QTest::newRow("field by name") << "{#우편번호" << true << qint16(0) << "612-020";
    // Without linked data the result is empty; the code itself must not come back as the value.
    QTest::newRow("field on unlinked design") << "{#우편번호" << false << qint16(0) << "";
    QTest::newRow("missing field") << "{#주소" << true << qint16(0) << "";
    QTest::newRow("null field") << "{#비고" << true << qint16(0) << "";
    // With dbType 1 the name is looked up in averyNames and its position picks the record's field:
    // ZIP is second there, and the second field of the record holds 612-020. The order of both
    // lists matters.
    QTest::newRow("Avery field by position") << "{#ZIP" << true << qint16(1) << "612-020";
}

void TestPostalBarcode::valueFromContent() {
    QFETCH(QString, content);
    QFETCH(bool, linked);
    QFETCH(qint16, dbType);
    QFETCH(QString, value);
    const MapRecord record({{"이름", "김철수"}, {"우편번호", "612-020"}, {"비고", QVariant()}});
    RenderData data;
    data.record = &record;
    data.dataUsed = linked;
    data.dbType = dbType;
    data.averyNames = {"NAME", "ZIP"};
    QCOMPARE(postalValue(content, data), value);
}

// 96 dpi: 3.7795 pixels per millimetre.
void TestPostalBarcode::barsAtSlotAndCellPitch() {
    ImageTarget canvas(400, 200);
    // 1500 twips at 15 twips per pixel put the barcode's origin at pixel (100, 100).
    wlDrawPostalBarcode(canvas.target, RenderData{}, 1500, 1500, "123-456");
    const QImage& image = canvas.done();

    const double perMm = 1440.0 / 25.4 / 15;
    const QList<int> cells{6, 5, 4, 3, 2, 1, 9};
    QList<std::pair<int, int>> expected;
    // Each expected run is the left edge and width of one bar: the centre is rounded first, then a
    // 2-pixel bar starts one pixel before it. Slot 1 of cell 1 is at 100 + 1.66 * 3.7795 = 106.27,
    // so its run starts at 105.
    for (int cell = 0; cell < cells.size(); ++cell)
        for (int slot : postalBarSlots(cells[cell]))
            expected.append({int(std::lround(100 + (cell * 10 + slot * 1.66) * perMm)) - 1, 2});
    QCOMPARE(rowRuns(image, 107, Qt::black), expected);
    // Cell 1 holds 6 (slots 1, 2, 5, 6): bars centred on 106, 113, 131 and 138.
    QCOMPARE(expected.mid(0, 4), (QList<std::pair<int, int>>{{105, 2}, {112, 2}, {130, 2}, {137, 2}}));
    // 4 mm high from y 100, nothing above or below.
    QCOMPARE(colorBounds(image, Qt::black).top(), 100);
    QCOMPARE(colorBounds(image, Qt::black).bottom(), 114);
}

void TestPostalBarcode::checkCellEmptyWhenSumIsMultipleOfTen() {
    ImageTarget canvas(400, 100);
    wlDrawPostalBarcode(canvas.target, RenderData{}, 0, 0, "235-505");
    const QList<std::pair<int, int>> runs = rowRuns(canvas.done(), 5, Qt::black);
    QCOMPARE(runs.size(), 6 * 4);
    // The last bar is slot 6 of cell 6; the check cell beyond it is empty.
    const double perMm = 1440.0 / 25.4 / 15;
    // (50 + 9.96) mm * 3.7795 is 226.6, rounded to 227, so the last bar starts at pixel 226.
    QCOMPARE(runs.last().first, int(std::lround((50 + 6 * 1.66) * perMm)) - 1);
}

// A 600-dpi printer: bars about 12 pixels wide and 94 high, about 70 mm across in all.
void TestPostalBarcode::printerSizes() {
    // 1440 twips divided by 600 dots per inch give 2.4 twips per pixel.
    ImageTarget printer(1700, 120, 2.4f, true);
    wlDrawPostalBarcode(printer.target, RenderData{}, 0, 0, "123-456");
    const QImage& image = printer.done();
    const QList<std::pair<int, int>> runs = rowRuns(image, 50, Qt::black);
    QCOMPARE(runs.size(), 28);
    QCOMPARE(runs.first().second, 12);
    const QRect bounds = colorBounds(image, Qt::black);
    QCOMPARE(bounds.height(), 94);
    const double perMm = 1440.0 / 25.4 / 2.4;
    // The bars are equally wide, so the distance between left edges equals the distance between
    // centres. It runs from slot 1 of cell 1 to slot 6 of cell 7: 60 + 5 * 1.66 = 68.3 mm.
    const double firstToLastMm = (runs.last().first - runs.first().first) / perMm;
    QVERIFY2(std::abs(firstToLastMm - (60 + 5 * 1.66)) < 0.1, qPrintable(QString::number(firstToLastMm)));
}

// At 200 % the canvas shows the barcode twice as large: bars 4 pixels wide, 30 high, cells 75.6 apart.
void TestPostalBarcode::scaledWithTheView() {
    ImageTarget canvas(600, 60, 7.5f);
    // Goes together with the 7.5 twips per pixel above, which is half the usual 15.
    canvas.target.ViewScale = 2;
    wlDrawPostalBarcode(canvas.target, RenderData{}, 0, 0, "000-000");
    const QImage& image = canvas.done();
    const auto runs = rowRuns(image, 10, Qt::black);
    QCOMPARE(runs.size(), 6 * 4); // the digits sum to 0: no check pattern
    QCOMPARE(runs.first().second, 4);
    QCOMPARE(colorBounds(image, Qt::black).height(), 30);
    QCOMPARE(runs[4].first - runs[0].first, 75); // slot 1 of cells 1 and 2: 12.5 and 88.1 rounded
}

// Today's five-digit codes have no bars: drawing them as six-digit cells would print a wrong code.
void TestPostalBarcode::fiveDigitCodeDrawsNothing() {
    int skipped = 0;
    RenderData data;
    // The renderer counts the codes it leaves out through this pointer, so the counter must
    // outlive the drawing calls.
    data.fiveDigitBarcodes = &skipped;
    for (const QString& value : {u"06236"_qs, u"062-36"_qs, u"135-806"_qs}) {
        ImageTarget canvas(400, 100);
        wlDrawPostalBarcode(canvas.target, data, 0, 0, value);
        // The hyphen does not count: 062-36 has five digits and stays blank, while 135-806 has six
        // and is drawn. That leaves two skipped codes in the counter.
        QCOMPARE(colorBounds(canvas.done(), Qt::black).isNull(), isFiveDigitCode(value));
    }
    QCOMPARE(skipped, 2);
}

void TestPostalBarcode::unlinkedFieldDrawsNothing() {
    ImageTarget canvas(400, 100);
    wlDrawPostalBarcode(canvas.target, RenderData{}, 0, 0, "{#우편번호");
    QVERIFY(colorBounds(canvas.done(), Qt::black).isNull());
}

// A field-linked barcode object on a label whose cell starts at (100, 50) pixels; the object's size is not
// used.
void TestPostalBarcode::objectDrawnAtCellOriginFromRecord() {
    const MapRecord record({{QStringLiteral("우편번호"), QStringLiteral("123-456")}});
    RenderData data;
    data.record = &record;
    data.dataUsed = true;
    DesignObject barcode;
    barcode.Type = otPostalBarcode;
    // Left and Top are added to the label's cell origin: 150 and 300 twips are 10 and 20 pixels,
    // so the barcode starts at pixel (110, 70).
    barcode.Left = 150;
    barcode.Top = 300;
    barcode.Width = 15;
    barcode.Height = 15;
    // Red in COLORREF order, yet the bars are looked for in black below: the object's colour does
    // not reach the barcode.
    barcode.ColorF = 0x0000FF;
    barcode.Cont = "{#우편번호";
    DesignDocument design;
    design.Objects = {barcode};
    ImageTarget canvas(400, 120);
    wlDrawLabel(canvas.target, design, data, -1, 1500, 750);
    const QImage& image = canvas.done();
    const QRect bounds = colorBounds(image, Qt::black);
    QCOMPARE(bounds.top(), 70);
    QCOMPARE(bounds.left(), 110 + 6 - 1); // slot 1 of cell 1 at 1.66 mm
    // All seven cells are drawn although the object is only one pixel wide.
    QCOMPARE(rowRuns(image, 75, Qt::black).size(), 28);
}

QTEST_MAIN(TestPostalBarcode)
#include "tst_postal_barcode.moc"
