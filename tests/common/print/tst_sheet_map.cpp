/*
 * Checks the small picture of a label sheet on which the user picks the first label to print.
 * sheetMapLayout fits the page into the picture and gives its scale and offsets in twips,
 * sheetMapCells places and numbers the cells from that, and sheetMapClick turns a point back into
 * a cell number. drawSheetMap paints the result and returns the start position. The drawing tests
 * read pixels from an image, so their expected boxes are worked out again here, in pixels,
 * independently of the layout code.
 */
#include "print/SheetMap.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace tamion::print;

Q_DECLARE_METATYPE(tamion::print::PrintOrder)

namespace {

// A 100 x 150 mm page on a 201 x 301 pixel picture at 15 twips per pixel: 30 twips (2 pixels) per millimetre.
const SheetMapSurface tall{QSize(201, 301), 15, 15, Qt::gray};
// The same page on a wide picture: centred 100 pixels from the left.
const SheetMapSurface wide{QSize(401, 301), 15, 15, Qt::gray};

// Columns start at 5, 32.5 and 60 mm and the last ends at 85; rows start every 17.5 mm from 5, and
// the last runs from 127.5 to 142.5. This leaves free strips at the right and bottom for clicks
// that miss the cells.
SheetGeometry grid3x8(LabelShape shape = LabelShape::Rectangle) {
    SheetGeometry s;
    s.pageWidth = 100;
    s.pageHeight = 150;
    s.leftMargin = 5;
    s.topMargin = 5;
    s.cols = 3;
    s.rows = 8;
    s.width = 25;
    s.height = 15;
    s.hPitch = 2.5;
    s.vPitch = 2.5;
    s.shape = shape;
    return s;
}

// Circles of 40 mm: columns start at 8 and 52 mm, rows at 5, 50 and 95 mm.
SheetGeometry rounds2x3() {
    SheetGeometry s = grid3x8(LabelShape::Circle);
    s.leftMargin = 8;
    s.cols = 2;
    s.rows = 3;
    s.width = s.height = 40;
    s.hPitch = 4;
    s.vPitch = 5;
    return s;
}

// The limit is well below Qt::gray, so the picture's background does not count as ink.
bool isBlack(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 64;
}

// Fraction of black pixels along a cell's top edge, leaving out the corners.
double topEdgeInk(const QImage& image, const QRect& px) {
    // Three pixels are left off at each end, so the box must be at least seven wide or there is
    // nothing to divide by.
    int black = 0, all = 0;
    for (int x = px.left() + 3; x <= px.right() - 3; ++x, ++all)
        black += isBlack(image, x, px.top()) ? 1 : 0;
    return double(black) / all;
}

// A cell's box in pixels of the tall picture (2 pixels per millimetre, no offset).
QRect cellPixels(const SheetGeometry& s, int column, int row, int ox = 0) {
    // Both corner points belong to the box: a 25 x 15 mm cell is 51 x 31 pixels. Column 1 starts
    // at (5 + 27.5) * 2 = 65.
    const int x = ox + qRound((s.leftMargin + column * (s.width + s.hPitch)) * 2);
    const int y = qRound((s.topMargin + row * (s.height + s.vPitch)) * 2);
    return QRect(QPoint(x, y), QPoint(x + qRound(s.width * 2), y + qRound(s.height * 2)));
}

// The x and y given here can mean two things to drawSheetMap: 5 and 0 is start position 5, while
// 2100 and 900 is a click at that point in twips.
QImage drawn(const SheetMapSurface& surface, const SheetGeometry& sheet, double x, double y, PrintOrder order,
             int* returned = nullptr) {
    // The image's memory is not cleared, so every pixel a test reads must have been painted by
    // drawSheetMap.
    QImage image(surface.pixels, QImage::Format_RGB32);
    QPainter painter(&image);
    const int start = drawSheetMap(painter, surface, sheet, x, y, order);
    if (returned) *returned = start;
    return image;
}

} // namespace

class TestSheetMap : public QObject {
    Q_OBJECT
private slots:
    void layoutScalesAndCentresThePage_data();
    void layoutScalesAndCentresThePage();
    void cellsAreNumberedInPrintOrder_data();
    void cellsAreNumberedInPrintOrder();
    void drawnCellsBelowStartAreDotted_data();
    void drawnCellsBelowStartAreDotted();
    void clickGivesStartPosition_data();
    void clickGivesStartPosition();
    void clickIsDrawn();
    void givenPositionBelowOneIsOne_data();
    void givenPositionBelowOneIsOne();
    void shapesAreDrawnAsTheirKind();
    void sheetWithoutPageDrawsBackgroundOnly();
};

void TestSheetMap::layoutScalesAndCentresThePage_data() {
    QTest::addColumn<SheetMapSurface>("surface");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("ox");
    QTest::addColumn<int>("oy");
    QTest::addColumn<int>("cx");
    QTest::addColumn<int>("cy");
    // 25 x 15 mm cells, steps 27.5 and 17.5 mm at 30 twips per mm.
    QTest::newRow("tall picture fits the height") << tall << 30.0 << 0 << 0 << 150 << 150;
    // 401 pixels span 400 * 15 = 6000 twips and the page takes 3000, so 1500 are left on each
    // side. The first cell follows 5 mm, or 150 twips, later.
    QTest::newRow("wide picture centres across") << wide << 30.0 << 1500 << 0 << 1650 << 150;
    // Here the width sets the scale: 3000 / 100 = 30. The page is then 4500 twips high in 9000,
    // which puts 2250 above it and the first cell at 2400.
    QTest::newRow("flat picture centres down")
        << SheetMapSurface{QSize(201, 601), 15, 15, Qt::gray} << 30.0 << 0 << 2250 << 150 << 2400;
}

void TestSheetMap::layoutScalesAndCentresThePage() {
    QFETCH(SheetMapSurface, surface);
    const SheetGeometry sheet = grid3x8();
    const SheetMapLayout l = sheetMapLayout(sheet, surface);
    QVERIFY(l.valid);
    QTEST(l.scale, "scale");
    QTEST(l.ox, "ox");
    QTEST(l.oy, "oy");
    QTEST(l.cx, "cx");
    QTEST(l.cy, "cy");
    // The sizes are the same for every row because each surface gives a scale of 30: 25 mm is 750
    // twips, and a step of 27.5 mm is 825.
    QCOMPARE(l.w, 750);
    QCOMPARE(l.h, 450);
    QCOMPARE(l.dx, 825);
    QCOMPARE(l.dy, 525);
}

void TestSheetMap::cellsAreNumberedInPrintOrder_data() {
    QTest::addColumn<PrintOrder>("order");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::newRow("across 1") << PrintOrder::Across << 1 << 0 << 0;
    QTest::newRow("across 3") << PrintOrder::Across << 3 << 2 << 0;
    QTest::newRow("across 4") << PrintOrder::Across << 4 << 0 << 1;
    QTest::newRow("across 24") << PrintOrder::Across << 24 << 2 << 7;
    QTest::newRow("down 1") << PrintOrder::Down << 1 << 0 << 0;
    QTest::newRow("down 8") << PrintOrder::Down << 8 << 0 << 7;
    QTest::newRow("down 9") << PrintOrder::Down << 9 << 1 << 0;
    QTest::newRow("down 18") << PrintOrder::Down << 18 << 2 << 1;
}

void TestSheetMap::cellsAreNumberedInPrintOrder() {
    QFETCH(PrintOrder, order);
    QFETCH(int, number);
    QFETCH(int, column);
    QFETCH(int, row);
    const SheetGeometry sheet = grid3x8();
    const SheetMapLayout l = sheetMapLayout(sheet, tall);
    const QList<SheetMapCell> cells = sheetMapCells(sheet, l, 5, order);
    QCOMPARE(cells.size(), 24);
    // The list is in order of cell number in both print orders, so number 1 is at index 0.
    const SheetMapCell& cell = cells.at(number - 1);
    QCOMPARE(cell.number, number);
    // Across, cell 4 is column 0 of row 1, so its box starts at 150, 675.
    QCOMPARE(cell.twips, QRect(150 + column * 825, 150 + row * 525, 750, 450));
    // Start position 5: the cells before it are the ones marked as passed over, and 5 itself is
    // not.
    QCOMPARE(cell.dotted, number < 5);
}

void TestSheetMap::drawnCellsBelowStartAreDotted_data() {
    QTest::addColumn<PrintOrder>("order");
    QTest::addColumn<QList<QPoint>>("dottedCells"); // (column, row) of the cells before the start
    QTest::newRow("across: first row and first cell of the second")
        << PrintOrder::Across << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}, {0, 1}};
    QTest::newRow("down: the first four of the first column")
        << PrintOrder::Down << QList<QPoint>{{0, 0}, {0, 1}, {0, 2}, {0, 3}};
}

void TestSheetMap::drawnCellsBelowStartAreDotted() {
    QFETCH(PrintOrder, order);
    QFETCH(QList<QPoint>, dottedCells);
    SheetGeometry sheet = grid3x8();
    int returned = 0;
    const QImage image = drawn(tall, sheet, 5, 0, order, &returned);
    QCOMPARE(returned, 5);
    for (int row = 0; row < sheet.rows; ++row) {
        for (int column = 0; column < sheet.cols; ++column) {
            const double ink = topEdgeInk(image, cellPixels(sheet, column, row));
            // Dots ink about half of the edge, and the wide band allows for where the pattern
            // happens to begin. A solid edge has no gap at all.
            if (dottedCells.contains(QPoint(column, row)))
                QVERIFY2(ink > 0.3 && ink < 0.7,
                         qPrintable(QString("cell %1,%2 ink %3").arg(column).arg(row).arg(ink)));
            else
                QVERIFY2(ink == 1.0, qPrintable(QString("cell %1,%2 ink %3").arg(column).arg(row).arg(ink)));
        }
    }
    // Page margin between the cells stays white.
    QCOMPARE(QColor(image.pixel(5, 5)), QColor(Qt::white));
}

void TestSheetMap::clickGivesStartPosition_data() {
    QTest::addColumn<SheetMapSurface>("surface");
    QTest::addColumn<QPointF>("clickMm"); // on the page, millimetres from its corner
    QTest::addColumn<PrintOrder>("order");
    QTest::addColumn<int>("expected");
    // Third column starts at 60 mm, second row at 22.5 mm.
    QTest::newRow("third cell of second row, across") << tall << QPointF(70, 30) << PrintOrder::Across << 6;
    // 70 mm is in the third column and 30 mm in the second row: across that is 3 + 3 = 6, down 2 *
    // 8 + 2 = 18.
    QTest::newRow("third cell of second row, down") << tall << QPointF(70, 30) << PrintOrder::Down << 18;
    QTest::newRow("same on a centred page") << wide << QPointF(70, 30) << PrintOrder::Across << 6;
    // Cell 1 ends at 30 and 20 mm and its neighbours start at 32.5 and 22.5, so this point is
    // between them.
    QTest::newRow("gap after a cell belongs to it") << tall << QPointF(31, 21) << PrintOrder::Across << 1;
    QTest::newRow("left margin is column one") << tall << QPointF(2, 30) << PrintOrder::Across << 4;
    // Above the first row still counts as that row: 2 * 8 + 1 = 17.
    QTest::newRow("top margin is row one") << tall << QPointF(70, 3) << PrintOrder::Down << 17;
    QTest::newRow("last cell") << tall << QPointF(80, 140) << PrintOrder::Across << 24;
    // The last row ends at 142.5 mm, or 145 with its gap. Unlike the left and top margins, the
    // strip beyond belongs to no cell, and the answer is 1.
    QTest::newRow("below the last row") << tall << QPointF(30, 148) << PrintOrder::Across << 1;
    QTest::newRow("right of the last column") << tall << QPointF(95, 30) << PrintOrder::Across << 1;
    // At -20 mm the point is 1500 - 600 = 900 twips from the left: on the picture, but beside the
    // page.
    QTest::newRow("off the page") << wide << QPointF(-20, 30) << PrintOrder::Across << 1;
}

void TestSheetMap::clickGivesStartPosition() {
    QFETCH(SheetMapSurface, surface);
    QFETCH(QPointF, clickMm);
    QFETCH(PrintOrder, order);
    const SheetGeometry sheet = grid3x8();
    const SheetMapLayout l = sheetMapLayout(sheet, surface);
    // Adds the page's offset, so the same millimetres hit the same cell on a centred page.
    const QPointF twips(l.ox + clickMm.x() * l.scale, l.oy + clickMm.y() * l.scale);
    QTEST(sheetMapClick(sheet, surface, twips, order), "expected");
}

void TestSheetMap::clickIsDrawn() {
    SheetGeometry sheet = grid3x8();
    int returned = 0;
    // The click of the table's first row, now in twips: 70 and 30 mm at 30 twips each. The picture
    // must already show the position it returns.
    const QImage image = drawn(tall, sheet, 70 * 30, 30 * 30, PrintOrder::Across, &returned);
    QCOMPARE(returned, 6);
    QVERIFY(topEdgeInk(image, cellPixels(sheet, 1, 1)) < 0.7); // cell 5
    QCOMPARE(topEdgeInk(image, cellPixels(sheet, 2, 1)), 1.0); // cell 6
}

void TestSheetMap::givenPositionBelowOneIsOne_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("expected");
    QTest::newRow("five") << 5.0 << 5;
    QTest::newRow("one") << 1.0 << 1;
    QTest::newRow("zero") << 0.0 << 1;
    QTest::newRow("negative") << -3.0 << 1;
}

void TestSheetMap::givenPositionBelowOneIsOne() {
    QFETCH(double, x);
    SheetGeometry sheet = grid3x8();
    int returned = 0;
    // Only the returned position matters here; y is 0, so x is read as a position and not as a
    // click.
    drawn(tall, sheet, x, 0, PrintOrder::Across, &returned);
    QTEST(returned, "expected");
}

void TestSheetMap::shapesAreDrawnAsTheirKind() {
    const SheetGeometry rect = grid3x8(), rounded = grid3x8(LabelShape::RoundedRectangle),
                        circle = rounds2x3();
    // Start position 1 leaves no cell dotted, so gaps in an edge can only come from the shape.
    const QImage rectImage = drawn(tall, rect, 1, 0, PrintOrder::Across);
    const QImage roundedImage = drawn(tall, rounded, 1, 0, PrintOrder::Across);
    const QImage circleImage = drawn(tall, circle, 1, 0, PrintOrder::Across);

    const QRect r = cellPixels(rect, 1, 2);
    QVERIFY(isBlack(rectImage, r.left(), r.top()));
    QVERIFY(isBlack(rectImage, r.right(), r.bottom()));
    QCOMPARE(topEdgeInk(rectImage, r), 1.0);

    // The corner pixel stays free, while the middles of the top and left edges are on the outline.
    QVERIFY(!isBlack(roundedImage, r.left(), r.top()));
    QVERIFY(isBlack(roundedImage, r.center().x(), r.top()));
    QVERIFY(isBlack(roundedImage, r.left(), r.center().y()));

    const QRect c = cellPixels(circle, 1, 1);
    // 40 mm is 80 pixels, and 81 with both ends counted.
    QCOMPARE(c.size(), QSize(81, 81));
    QVERIFY(!isBlack(circleImage, c.left(), c.top()));
    QVERIFY(!isBlack(circleImage, c.center().x(), c.center().y()));
    // Looks one pixel to each side, since a curve's outermost point may be rounded either way.
    const auto inkNear = [&](int x, int y) {
        for (int d = -1; d <= 1; ++d)
            if (isBlack(circleImage, x + d, y) || isBlack(circleImage, x, y + d)) return true;
        return false;
    };
    QVERIFY(inkNear(c.center().x(), c.top()));
    QVERIFY(inkNear(c.center().x(), c.bottom()));
    QVERIFY(inkNear(c.left(), c.center().y()));
    QVERIFY(inkNear(c.right(), c.center().y()));
}

void TestSheetMap::sheetWithoutPageDrawsBackgroundOnly() {
    // A geometry with nothing set has no page and no cells.
    const SheetGeometry empty;
    int returned = 0;
    const QImage image = drawn(tall, empty, 3, 0, PrintOrder::Across, &returned);
    // With no sheet to check against, the given position comes back as it is, whereas a click
    // gives 1.
    QCOMPARE(returned, 3);
    QCOMPARE(sheetMapClick(empty, tall, QPointF(100, 100), PrintOrder::Across), 1);
    QCOMPARE(QColor(image.pixel(100, 150)), QColor(Qt::gray));
}

// Painting shapes on a QImage works without a GUI application; drawing text would need one for its
// fonts.
QTEST_GUILESS_MAIN(TestSheetMap)
#include "tst_sheet_map.moc"
