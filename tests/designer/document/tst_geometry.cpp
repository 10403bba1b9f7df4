/*
 * Checks the label geometry functions with plain numbers: where a sheet cell begins, how objects
 * follow a change of label size, and how far the canvas shadow is offset. Each test fills its
 * LabelStock values by hand and compares results, so no window is needed and the program runs
 * without a GUI application. The shadow cases come from a data table, run one row at a time.
 */
#include "document/Geometry.h"

#include <QTest>

using namespace drenvik;

// Label geometry: cell origins of the stock's sheet, scaling to a new stock, the canvas shadow.
class TestGeometry : public QObject {
    Q_OBJECT
private slots:
    void cellOrigins();
    void scalingToANewLabelSize();
    void sameLabelSizeLeavesObjects();
    void shadowOffset_data();
    void shadowOffset();
};

void TestGeometry::cellOrigins() {
    LabelStock s;
    s.LeftMargin = 4.5f;
    s.TopMargin = 10;
    s.Width = 99.1f;
    s.Height = 34;
    s.HPitch = 2.5f;
    s.VPitch = 1;
    const tamion::print::SheetGeometry sheet = sheetGeometry(s);
    QCOMPARE(cellLeftMm(sheet, 0), 4.5);
    QCOMPARE(cellTopMm(sheet, 0), 10.0);
    // HPitch is the gap between labels, not the step from one to the next: column 1 starts at 4.5
    // + 99.1 + 2.5 = 106.1. 99.1 has no exact float value, hence the tolerance.
    QVERIFY(qAbs(cellLeftMm(sheet, 1) - (4.5 + 99.1 + 2.5)) < 1e-5);
    QCOMPARE(cellTopMm(sheet, 3), 10.0 + 3 * 35.0);
}

void TestGeometry::scalingToANewLabelSize() {
    LabelStock before, after;
    before.Width = 60;
    before.Height = 30;
    after.Width = 90;
    after.Height = 20;
    DesignObject o;
    o.Left = 100;
    o.Width = 1000;
    o.Top = 300;
    o.Height = 600;
    o.Tag2 = 3; // a line width is not scaled
    QList<DesignObject> objects{o};
    // Each axis has its own factor: Left and Width take 90 / 60 = 1.5, Top and Height take 20 /
    // 30.
    scaleObjectsToStock(objects, before, after);
    QCOMPARE(objects[0].Left, 150.0f);
    QCOMPARE(objects[0].Width, 1500.0f);
    QCOMPARE(objects[0].Top, 300 * (20.0f / 30.0f));
    QCOMPARE(objects[0].Height, 600 * (20.0f / 30.0f));
    QCOMPARE(objects[0].Tag2, 3.0f);
}

void TestGeometry::sameLabelSizeLeavesObjects() {
    LabelStock before, after;
    before.Width = after.Width = 63.5f;
    before.Height = after.Height = 38.1f;
    after.PageWidth = 100; // another page, the same label
    DesignObject o;
    o.Left = 123.25f;
    o.Width = 77.5f;
    QList<DesignObject> objects{o};
    scaleObjectsToStock(objects, before, after);
    QCOMPARE(objects[0], o);
}

void TestGeometry::shadowOffset_data() {
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("pixelTwips");
    QTest::addColumn<int>("offset");
    // The rows fit smaller side x pixelTwips / 5: here 34 x 15 / 5 = 102, and 50 x 7.5 / 5 = 75 in
    // the zoomed row.
    QTest::newRow("smaller side is the height") << 99.1f << 34.0f << 15.0f << 102;
    QTest::newRow("half rounds to even, down") << 12.5f << 40.0f << 15.0f << 38; // 37.5
    // Rounding halves away from zero would give 53, so this row tells the two rules apart; 37.5
    // becomes 38 under both.
    QTest::newRow("half rounds to even, up") << 17.5f << 17.5f << 15.0f << 52;   // 52.5
    QTest::newRow("zoomed") << 50.0f << 50.0f << 7.5f << 75;
}

void TestGeometry::shadowOffset() {
    QFETCH(float, width);
    QFETCH(float, height);
    QFETCH(float, pixelTwips);
    QFETCH(int, offset);
    LabelStock s;
    s.Width = width;
    s.Height = height;
    QCOMPARE(int(drenvik::shadowOffset(s, pixelTwips)), offset);
}

QTEST_GUILESS_MAIN(TestGeometry)
#include "tst_geometry.moc"
