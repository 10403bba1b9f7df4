/*
 * Draws rectangles, ovals, lines and a barcode object into small white images and checks which
 * pixels turn black (outline) or red (fill). A test describes objects in twips, sends them through
 * wlDrawLabel, mostly by way of render(), and measures the finished image with colour bounds,
 * single pixels or runs along a row. At 15 twips a pixel most boxes are chosen to fall on whole
 * pixels, so sizes can be compared exactly. An outline covers both edges of its box and so
 * measures one pixel more than the fill.
 */
#include "RenderFixture.h"
#include "render/LabelRenderer.h"

#include <QTest>

using namespace drenvik;
using namespace drenvik::test;

namespace {

// Red is in the lowest byte here, the reverse of the order in a QRgb value.
constexpr Rgb Red = 0x0000FF; // COLORREF 0x00BBGGRR
constexpr Rgb Blue = 0xFF0000;

// A shape with a black outline one unit wide and a red fill colour. The fill is drawn only for
// tags that ask for it, such as 2 and 3. Tag3 keeps its default, which the tests rely on for a
// solid outline.
DesignObject shape(ObjectKind kind, float left, float top, float width, float height, qint16 tag = 0) {
    DesignObject object;
    object.Type = kind;
    object.Left = left;
    object.Top = top;
    object.Width = width;
    object.Height = height;
    object.Tag = tag;
    object.Tag2 = 1;
    object.ColorF = 0;
    object.ColorB = Red;
    return object;
}

// Draws with the cell origin at 0, 0 and no canvas background, so an object's pixel position is
// its twips divided by 15 and untouched pixels stay white.
QImage render(const QList<DesignObject>& objects, bool printing = false, int size = 200) {
    ImageTarget canvas(size, size, 15, printing);
    DesignDocument design;
    design.Objects = objects;
    wlDrawLabel(canvas.target, design, RenderData{}, -1, 0, 0);
    return canvas.done();
}

} // namespace

class TestLabelShapes : public QObject {
    Q_OBJECT

private slots:
    void equalSidesForOddTag_data();
    void equalSidesForOddTag();
    void penWidthDoubledOnPrinter_data();
    void penWidthDoubledOnPrinter();
    void fillLeavesOutRightAndBottomEdges();
    void outlineOverFill();
    void roundedCorners_data();
    void roundedCorners();
    void ovalFillAndOutline();
    void lineByDirection_data();
    void lineByDirection();
    void drawsOneObjectOrAllAtCellOrigin();
    void dashedPenAndReservedBarcode();
    void leavesPainterAsItWas();
};

void TestLabelShapes::equalSidesForOddTag_data() {
    QTest::addColumn<qint16>("kind");
    QTest::addColumn<qint16>("tag");
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("height");
    // For example, 1000 / 15 is 66.7, rounded to 67, and the outline on the far edge makes 68;
    // 2000 / 15 gives 133 and so 134.
    QTest::addColumn<QSize>("size"); // outline bounds, pixels
    // 2000 x 1000 twips at 15 twips a pixel: the square takes the shorter side, 67 pixels, outline included.
    QTest::newRow("rectangle square, wide box")
        << qint16(otRectangle) << qint16(1) << 2000.f << 1000.f << QSize(68, 68);
    QTest::newRow("rectangle square, tall box")
        << qint16(otRectangle) << qint16(1) << 1000.f << 2000.f << QSize(68, 68);
    QTest::newRow("rectangle as drawn")
        << qint16(otRectangle) << qint16(0) << 2000.f << 1000.f << QSize(134, 68);
    // Tag 3 is odd, so the sides are made equal, and it fills the shape as tag 2 does.
    QTest::newRow("filled square") << qint16(otRectangle) << qint16(3) << 2000.f << 1000.f << QSize(68, 68);
    QTest::newRow("circle") << qint16(otOval) << qint16(1) << 2000.f << 1000.f << QSize(68, 68);
    QTest::newRow("rounded square") << qint16(otRoundRect) << qint16(1) << 1000.f << 2000.f << QSize(68, 68);
}

void TestLabelShapes::equalSidesForOddTag() {
    QFETCH(qint16, kind);
    QFETCH(qint16, tag);
    QFETCH(float, width);
    QFETCH(float, height);
    QFETCH(QSize, size);
    DesignObject object = shape(ObjectKind(kind), 150, 150, width, height, tag);
    object.ColorB = Blue;
    const QImage image = render({object});
    const QRect bounds = colorBounds(image, Qt::black);
    QCOMPARE(bounds.size(), size);
    // The square or circle stays at the box's upper-left corner (150 / 15 = 10) and is not centred
    // in the longer side.
    QCOMPARE(bounds.topLeft(), QPoint(10, 10));
}

void TestLabelShapes::penWidthDoubledOnPrinter_data() {
    QTest::addColumn<float>("tag2");
    QTest::addColumn<bool>("printing");
    QTest::addColumn<int>("thickness");
    QTest::newRow("3 on screen") << 3.f << false << 3;
    QTest::newRow("3 on printer") << 3.f << true << 6;
    QTest::newRow("1 on screen") << 1.f << false << 1;
    QTest::newRow("1 on printer") << 1.f << true << 2;
    // Twice 0 is still 0, yet a line must appear, one pixel wide even on the printer.
    QTest::newRow("0 is one pixel") << 0.f << true << 1;
}

void TestLabelShapes::penWidthDoubledOnPrinter() {
    QFETCH(float, tag2);
    QFETCH(bool, printing);
    QFETCH(int, thickness);
    // The box runs from pixel 40 to 140 both ways. Row 90 is far from the top and bottom sides, so
    // even a 6-pixel pen leaves just two black runs there.
    DesignObject object = shape(otRectangle, 600, 600, 1500, 1500);
    object.Tag2 = tag2;
    const QImage image = render({object}, printing);
    // Across the middle of the box: the left and the right side, each as thick as the pen.
    const auto runs = rowRuns(image, 90, Qt::black);
    QCOMPARE(runs.size(), 2);
    // A run is a pair of start column and length. The size check above ends the test before a
    // missing run could be indexed.
    QCOMPARE(runs[0].second, thickness);
    QCOMPARE(runs[1].second, thickness);
}

void TestLabelShapes::fillLeavesOutRightAndBottomEdges() {
    DesignObject object = shape(otRectangle, 150, 300, 1500, 900, 2);
    object.Tag3 = 5; // no outline, so the fill shows alone
    const QImage image = render({object});
    // The fill covers columns 10 to 109 and rows 20 to 79; column 110 and row 80 belong to the
    // outline alone.
    QCOMPARE(colorBounds(image, Qt::red), QRect(10, 20, 100, 60));
    QVERIFY(colorBounds(image, Qt::black).isNull());
}

void TestLabelShapes::outlineOverFill() {
    const QImage image = render({shape(otRectangle, 150, 300, 1500, 900, 2)});
    // The outline lies on columns 10 and 110 and rows 20 and 80. It is drawn over the fill's first
    // column and row, which leaves red from 11 to 109 and from 21 to 79.
    QCOMPARE(colorBounds(image, Qt::black), QRect(10, 20, 101, 61));
    QCOMPARE(colorBounds(image, Qt::red), QRect(11, 21, 99, 59));
}

void TestLabelShapes::roundedCorners_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("radius"); // pixels, of a 100 x 60 pixel box
    QTest::newRow("0 %") << "0" << 0;
    // The content is a percentage of the shorter side: 20 % of 60 pixels is 12, and 50 % is 30,
    // where the two arcs on a short side meet.
    QTest::newRow("20 %") << "20" << 12;
    QTest::newRow("50 %") << "50" << 30;
    QTest::newRow("empty means 20 %") << "" << 12;
    QTest::newRow("not a number means 20 %") << "둥글게" << 12;
}

void TestLabelShapes::roundedCorners() {
    QFETCH(QString, content);
    QFETCH(int, radius);
    DesignObject object = shape(otRoundRect, 150, 150, 1500, 900);
    object.Cont = content;
    const QImage image = render({object});
    // 150 / 15 is 10 for the near edges; 1500 / 15 = 100 and 900 / 15 = 60 give the far ones.
    const int x = 10, y = 10, x2 = 110, y2 = 70;
    QCOMPARE(colorBounds(image, Qt::black), QRect(x, y, x2 - x + 1, y2 - y + 1));
    // The straight sides start where the corners end; the corners are cut away by the radius.
    QVERIFY(isColor(image, x + radius, y, Qt::black));
    QVERIFY(isColor(image, x2 - radius, y2, Qt::black));
    QVERIFY(isColor(image, x, y + radius, Qt::black));
    QVERIFY(isColor(image, x2, y2 - radius, Qt::black));
    QCOMPARE(isColor(image, x, y, Qt::black), radius == 0);
    // Half a radius from the corner the arc has already left the edge: with radius 12, at 6 pixels
    // it lies about 1.6 pixels below the top. Together with the checks at the full radius this
    // catches corners that are too small as well as too large. With radius 0 the point is the
    // corner itself and must be black.
    QCOMPARE(isColor(image, x + radius / 2, y, Qt::black), radius == 0);
    QCOMPARE(isColor(image, x, y2 - radius / 2, Qt::black), radius == 0);
    // The corner arc passes the 45-degree point of its circle.
    if (radius > 0) {
        // Distance of that point from the corner along each axis: 12 * (1 - 0.707) is 3.5, rounded
        // to 4, and radius 30 gives 9. The 3 x 3 search around it allows for rounding when the arc
        // is drawn.
        const int d = int(std::lround(radius * (1 - std::sqrt(0.5))));
        bool onArc = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                onArc = onArc || isColor(image, x2 - d + dx, y2 - d + dy, Qt::black);
        QVERIFY(onArc);
    }
}

void TestLabelShapes::ovalFillAndOutline() {
    DesignObject object = shape(otOval, 150, 150, 1500, 900, 2);
    const QImage image = render({object});
    // Outline through the middle points of the box's sides, fill inside, corners untouched.
    QCOMPARE(colorBounds(image, Qt::black), QRect(10, 10, 101, 61));
    QVERIFY(isColor(image, 60, 40, Qt::red));
    // This pixel and the next lie inside the box but outside the oval, so neither fill nor outline
    // may reach them.
    QVERIFY(isColor(image, 12, 12, Qt::white));
    QVERIFY(isColor(image, 108, 68, Qt::white));
    QVERIFY(isColor(image, 10, 40, Qt::black));
    QVERIFY(isColor(image, 60, 10, Qt::black));
}

void TestLabelShapes::lineByDirection_data() {
    QTest::addColumn<qint16>("tag");
    QTest::addColumn<QRect>("bounds"); // null: nothing drawn
    QTest::addColumn<QPoint>("middle");
    QTest::newRow("down right") << qint16(0) << QRect(10, 20, 101, 61) << QPoint(60, 50);
    QTest::newRow("down left") << qint16(1) << QRect(10, 20, 101, 61) << QPoint(60, 50);
    QTest::newRow("top edge") << qint16(2) << QRect(10, 20, 101, 1) << QPoint(60, 20);
    QTest::newRow("left edge") << qint16(3) << QRect(10, 20, 1, 61) << QPoint(10, 50);
    // The middle point is a placeholder that is not read, because the bounds are null.
    QTest::newRow("direction 4 draws nothing") << qint16(4) << QRect() << QPoint(-1, -1);
}

void TestLabelShapes::lineByDirection() {
    QFETCH(qint16, tag);
    QFETCH(QRect, bounds);
    QFETCH(QPoint, middle);
    const QImage image = render({shape(otLine, 150, 300, 1500, 900, tag)});
    QCOMPARE(colorBounds(image, Qt::black), bounds);
    if (!bounds.isNull()) QVERIFY(isColor(image, middle.x(), middle.y(), Qt::black));
    // Both diagonals have the same bounds and the same middle, so only a pixel next to an upper
    // corner tells them apart. The line falls 60 pixels over 100, so one column in from its upper
    // end it is on row 21.
    if (tag == 0) QVERIFY(isColor(image, 11, 21, Qt::black) && !isColor(image, 109, 21, Qt::black));
    if (tag == 1) QVERIFY(isColor(image, 109, 21, Qt::black) && !isColor(image, 11, 21, Qt::black));
}

void TestLabelShapes::drawsOneObjectOrAllAtCellOrigin() {
    DesignDocument design;
    design.Objects = {shape(otRectangle, 0, 0, 300, 300, 2), shape(otRectangle, 600, 0, 300, 300, 2)};
    // Without outlines the red bounds are the exact 20 x 20 pixel boxes.
    for (DesignObject& object : design.Objects)
        object.Tag3 = 5;

    ImageTarget all(200, 200);
    wlDrawLabel(all.target, design, RenderData{}, -1, 1500, 750);
    // The cell origin is at pixel (100, 50). The boxes start 0 and 40 pixels into it, so together
    // they span 60 pixels.
    QCOMPARE(colorBounds(all.done(), Qt::red), QRect(100, 50, 60, 20));

    ImageTarget one(200, 200);
    wlDrawLabel(one.target, design, RenderData{}, 1, 1500, 750);
    // Index 1 draws the second object alone, at 100 + 40.
    QCOMPARE(colorBounds(one.done(), Qt::red), QRect(140, 50, 20, 20));

    ImageTarget outOfRange(200, 200);
    // Index 2 equals the number of objects. It must draw nothing, and not fall back to all objects
    // as -1 does.
    wlDrawLabel(outOfRange.target, design, RenderData{}, 2, 0, 0);
    QVERIFY(colorBounds(outOfRange.done(), Qt::red).isNull());
}

void TestLabelShapes::dashedPenAndReservedBarcode() {
    DesignObject dashed = shape(otLine, 150, 150, 2700, 0, 2);
    dashed.Tag3 = 1;
    // A solid line from pixel 10 to 190 would be a single run. Only a minimum number of runs is
    // asked for, so the exact dash pattern is left open.
    const auto runs = rowRuns(render({dashed}), 10, Qt::black);
    QVERIFY2(runs.size() > 3, qPrintable(QString::number(runs.size())));

    DesignObject barcode = shape(otBarcode, 150, 150, 1500, 900, 2);
    barcode.Cont = "8801234567893";
    const QImage image = render({barcode});
    // Black or red here would mean that the barcode object was drawn like a filled shape.
    QVERIFY(colorBounds(image, Qt::black).isNull() && colorBounds(image, Qt::red).isNull());
}

void TestLabelShapes::leavesPainterAsItWas() {
    ImageTarget canvas(100, 100);
    // The pen and brush differ from those the objects need, so a value left behind by the drawing
    // would show in the comparisons below.
    const QPen pen(Qt::green, 4);
    canvas.painter->setPen(pen);
    canvas.painter->setBrush(Qt::yellow);
    DesignDocument design;
    design.Objects = {shape(otRectangle, 0, 0, 300, 300, 2), shape(otOval, 0, 0, 300, 300, 3),
                      shape(otLine, 0, 0, 300, 300, 0)};
    // Circular stock brings the label's own outline into the drawing, so its painter changes are
    // checked along with those of the objects.
    design.stock.Shape = 2;
    wlDrawLabel(canvas.target, design, RenderData{}, -1, 0, 0);
    QCOMPARE(canvas.painter->pen(), pen);
    QCOMPARE(canvas.painter->brush(), QBrush(Qt::yellow));
    QCOMPARE(canvas.painter->transform(), QTransform());
    QVERIFY(!canvas.painter->hasClipping());
}

QTEST_MAIN(TestLabelShapes)
#include "tst_label_shapes.moc"
