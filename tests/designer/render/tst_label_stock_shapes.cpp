/*
 * Checks what is drawn for the label itself, apart from its objects: the outline and hole of
 * circular stock, and the white label with its shadow that the canvas puts behind a design. Stock
 * sizes are in millimetres and become pixels at 96 dpi. Some tests go through wlDrawLabel, which
 * decides whether the background is drawn at all, and others call wlDrawCanvasBack directly to
 * look at the background alone. Shape 0 is tested as a rectangle, 1 as a rounded rectangle and 2
 * as a circle.
 */
#include "RenderFixture.h"
#include "document/Geometry.h"
#include "render/LabelRenderer.h"

#include <QTest>

using namespace drenvik;
using namespace drenvik::test;

namespace {

// Neither white nor black, so the surroundings can be told from the label and from its shadow.
const QColor Surround(128, 128, 160);

LabelStock stock(qint16 shape, float width, float height, const QString& name = {}) {
    LabelStock labelStock;
    labelStock.Name = name;
    labelStock.Shape = shape;
    labelStock.Width = width;
    labelStock.Height = height;
    return labelStock;
}

} // namespace

class TestLabelStockShapes : public QObject {
    Q_OBJECT

private slots:
    void circularOutlineAndCdHole_data();
    void circularOutlineAndCdHole();
    void canvasBackRectangle();
    void canvasBackRoundedWithShadow();
    void canvasBackDiscWithShadow();
    void noClearingDuringRun();
};

// The outline depends on drawing to the screen; the hole also needs a name with "CD" in capitals.
void TestLabelStockShapes::circularOutlineAndCdHole_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("printing");
    QTest::addColumn<bool>("outline");
    QTest::addColumn<bool>("hole");
    QTest::newRow("CD on screen") << "CD 라벨 50mm" << false << true << true;
    QTest::newRow("CD on paper") << "CD 라벨 50mm" << true << false << false;
    QTest::newRow("round label on screen") << "원형 라벨" << false << true << false;
    QTest::newRow("lower-case cd is not a CD") << "cd 라벨" << false << true << false;
}

// A 50 mm circle at 96 dpi: 189 pixels; the 41 mm hole spans pixels 17 to 172.
void TestLabelStockShapes::circularOutlineAndCdHole() {
    QFETCH(QString, name);
    QFETCH(bool, printing);
    QFETCH(bool, outline);
    QFETCH(bool, hole);
    ImageTarget canvas(260, 260, 15, printing);
    DesignDocument design;
    design.stock = stock(2, 50, 50, name);
    wlDrawLabel(canvas.target, design, RenderData{}, -1, 600, 300); // cell at (40, 20) pixels
    const QImage& image = canvas.done();

    // The cell's middle is 94 pixels in, half of 189. The circle touches the cell's sides there,
    // so these three points lie on its left, right and top.
    QCOMPARE(isColor(image, 40, 20 + 94, Qt::black), outline);
    QCOMPARE(isColor(image, 40 + 189, 20 + 94, Qt::black), outline);
    QCOMPARE(isColor(image, 40 + 94, 20, Qt::black), outline);
    QVERIFY(!isColor(image, 40 + 5, 20 + 5, Qt::black)); // outside the circle, inside the cell
    QCOMPARE(isColor(image, 40 + 94, 20 + 94, Qt::black), hole);
    if (hole) {
        const auto runs = rowRuns(image, 20 + 94, Qt::black);
        QCOMPARE(runs.size(), 3); // outline, hole, outline
        // 41 mm is 155 pixels, and (189 - 155) / 2 leaves 17 on each side. The hole is painted
        // solid, so it is one run of 156 pixels with both ends counted.
        QCOMPARE(runs[1], std::make_pair(40 + 17, 172 - 17 + 1));
    }
}

void TestLabelStockShapes::canvasBackRectangle() {
    ImageTarget canvas(200, 200);
    canvas.image.fill(Surround);
    DesignDocument design;
    design.stock = stock(0, 40, 30);
    wlDrawLabel(canvas.target, design, RenderData{}, -1, 0, 0, CanvasBack{Surround, 90});
    // A rectangular label is only 151 x 113 pixels here, yet white reaches all edges of the image,
    // even with a shadow offset passed in.
    QCOMPARE(colorBounds(canvas.done(), Qt::white), QRect(0, 0, 200, 200));
}

// 40 x 30 mm: a 151 x 113 pixel label, corners 17 pixels across, its shadow 6 pixels down and right.
void TestLabelStockShapes::canvasBackRoundedWithShadow() {
    ImageTarget canvas(200, 200);
    const LabelStock labelStock = stock(1, 40, 30);
    const qint16 shadow = shadowOffset(labelStock, 15);
    QCOMPARE(shadow, qint16(90));
    // The image is not filled with the surrounding colour first, so the pixels checked for it
    // below must be painted by this call.
    wlDrawCanvasBack(canvas.target, labelStock, CanvasBack{Surround, shadow});
    const QImage& image = canvas.done();
    QCOMPARE(colorBounds(image, Qt::white), QRect(0, 0, 151, 113));
    QVERIFY(isColor(image, 75, 56, Qt::white));
    QVERIFY(isColor(image, 0, 0, Surround)); // rounded corner
    // Four pixels beyond the label's last column, 150, and within the shadow's 6.
    QVERIFY(isColor(image, 154, 60, Qt::black));
    QVERIFY(isColor(image, 150, 112, Qt::black)); // the shadow shows at the label's lower-right corner
    // Below the label, but left of column 6 where the shadow begins.
    QVERIFY(isColor(image, 2, 115, Surround));
    QVERIFY(isColor(image, 190, 190, Surround));
}

// 40 mm circle: radius 75.6 pixels; the shadow 8 pixels down and right.
void TestLabelStockShapes::canvasBackDiscWithShadow() {
    ImageTarget canvas(200, 200);
    // The height differs from the width on purpose: the disc's diameter must come from the 40 mm
    // side.
    const LabelStock labelStock = stock(2, 40, 45);
    wlDrawCanvasBack(canvas.target, labelStock, CanvasBack{Surround, shadowOffset(labelStock, 15)});
    const QImage& image = canvas.done();
    QVERIFY(isColor(image, 75, 75, Qt::white));
    QVERIFY(isColor(image, 0, 0, Surround));
    QVERIFY(isColor(image, 155, 80, Qt::black));
    // The shadow's centre is near (84, 84), so this point is about 108 pixels away, well beyond
    // its radius.
    QVERIFY(isColor(image, 160, 160, Surround));
    const QRect white = colorBounds(image, Qt::white);
    // One pixel of tolerance in the width allows for rounding at the disc's edge.
    QVERIFY2(std::abs(white.width() - 151) <= 1 && white.topLeft() == QPoint(0, 0),
             qPrintable(QString("%1 %2").arg(white.width()).arg(white.x())));
}

void TestLabelStockShapes::noClearingDuringRun() {
    ImageTarget canvas(100, 100);
    canvas.image.fill(Surround);
    DesignDocument design;
    RenderData data;
    data.runActive = true;
    // During a run the background passed here must be ignored; otherwise the image filled above
    // would turn red.
    wlDrawLabel(canvas.target, design, data, -1, 0, 0, CanvasBack{Qt::red, 0});
    QVERIFY(colorBounds(canvas.done(), Surround) == QRect(0, 0, 100, 100));
}

QTEST_MAIN(TestLabelStockShapes)
#include "tst_label_stock_shapes.moc"
