/*
 * Checks the boxes and guide lines that the design window draws over the label. The first tests
 * take bounds and figures straight from the geometry functions, without a window. The others open
 * the design saved by initTestCase and compare grabs of the canvas before and after drawing. They
 * rest on one rule: drawing the same overlay a second time removes it, so the calls come in pairs
 * with equal arguments and a missing or extra call shows up as different pixels.
 */
#include "EditorFixture.h"
#include "editor/DesignCanvas.h"
#include "editor/ObjectBounds.h"
#include "editor/Overlay.h"

#include <QAction>

using namespace drenvik;
using namespace drenvik::test;

namespace {

// Grabs what the canvas widget shows, overlay included. The fixed format matters because images of
// different formats do not compare equal.
QImage canvasPixels(frmDesign& window) {
    return window.picWork()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Four objects picked by index in the rows below: 0 a rectangle, 1 an upright text, 2 a text
// turned 30 degrees and 3 a text turned 90.
DesignDocument overlayDesign() {
    DesignDocument design;
    design.stock.Width = 90;
    design.stock.Height = 50;
    design.Objects = {makeObject(otRectangle, 300, 300, 1500, 900), makeObject(otText, 2000, 300, 1200, 600),
                      makeObject(otText, 2000, 1200, 1200, 400, 30),
                      makeObject(otText, 3500, 300, 600, 300, 90)};
    return design;
}

} // namespace

class TestOverlay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void boundsOfTurnedText_data();
    void boundsOfTurnedText();
    void figureByFlags_data();
    void figureByFlags();
    void drawingTwiceRemovesIt();
    void overlayNeverTouchesTheLabelImage();
    void regionFlagToggleRedrawsTheOverlay();

private:
    std::unique_ptr<EditorHome> home_;
    QString samplePath_;
};

void TestOverlay::initTestCase() {
    home_ = std::make_unique<EditorHome>();
    samplePath_ = home_->writeDesign(QStringLiteral("overlay.ald"), sampleDesign());
}

// All rows turn the same box around its centre, (3700 + 600, 1300 + 200) = (4300, 1500).
void TestOverlay::boundsOfTurnedText_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<QRectF>("bounds");
    QTest::newRow("0: its own box") << 0 << QRectF(3700, 1300, 1200, 400);
    QTest::newRow("90: upright, same centre") << 90 << QRectF(4100, 900, 400, 1200);
    QTest::newRow("180: the same box") << 180 << QRectF(3700, 1300, 1200, 400);
    // Width 1200 cos 30 + 400 sin 30 = 1239, height 1200 sin 30 + 400 cos 30 = 946. Half of each
    // taken from the centre gives 3680 and 1027, so the bounds are expected in whole twips.
    QTest::newRow("30") << 30 << QRectF(3680, 1027, 1239, 946);
}

void TestOverlay::boundsOfTurnedText() {
    QFETCH(int, angle);
    QFETCH(QRectF, bounds);
    // A text keeps its angle in Tag, which is why the angle is the last argument.
    const DesignObject text = makeObject(otText, 3700, 1300, 1200, 400, qint16(angle));
    QCOMPARE(wlObjectBounds(text), bounds);
    // Other kinds keep their box whatever their Tag.
    QCOMPARE(wlObjectBounds(makeObject(otRectangle, 10, 20, 30, 40, 30)), QRectF(10, 20, 30, 40));
}

// Gives the number of boxes and lines expected for the two view flags and a selection.
void TestOverlay::figureByFlags_data() {
    QTest::addColumn<bool>("regions");
    QTest::addColumn<bool>("guides");
    QTest::addColumn<int>("selected"); // -1 none
    QTest::addColumn<int>("boxes");
    QTest::addColumn<int>("lines");
    // Unselected: the three texts get boxes, the turned one (30 degrees) its four sides; 90 degrees has none.
    QTest::newRow("regions, nothing selected") << true << true << -1 << 3 << 4;
    // The selected rectangle adds its box, 3 + 1 = 4, and four guide lines to the four sides of
    // the turned text, 4 + 4 = 8.
    QTest::newRow("regions, rectangle selected") << true << true << 0 << 4 << 8;
    QTest::newRow("guides only, rectangle selected") << false << true << 0 << 0 << 4;
    QTest::newRow("guides only, nothing selected") << false << true << -1 << 0 << 0;
    // The text has its box already and guides are off, so selecting it changes neither count.
    QTest::newRow("regions only, turned text selected") << true << false << 2 << 3 << 4;
    QTest::newRow("both off") << false << false << 0 << 0 << 0;
}

void TestOverlay::figureByFlags() {
    QFETCH(bool, regions);
    QFETCH(bool, guides);
    QFETCH(int, selected);
    QFETCH(int, boxes);
    QFETCH(int, lines);
    DesignDocument design = overlayDesign();
    // Marks the object in a design built anew for each row, so no selection carries over.
    if (selected >= 0) design.Objects[selected].Selected = true;
    // Guides come first here and regions second, the reverse of the data columns; as both are
    // bool, a swap would compile.
    const ViewFlags flags{guides, regions, true};
    const OverlayFigure figure = overlayFigure(design, flags, QRectF(), true, -1, true, false);
    QCOMPARE(figure.boxes.size(), boxes);
    QCOMPARE(figure.lines.size(), lines);
    if (selected == 0 && guides) {
        // Guide lines run from the box's edges to the canvas's top and left edges.
        QVERIFY(figure.lines.contains(QLineF(300, 0, 300, 300)));
        // The rectangle spans 300 to 300 + 1500 = 1800 across and 300 to 300 + 900 = 1200 down,
        // which gives the four end points.
        QVERIFY(figure.lines.contains(QLineF(1800, 0, 1800, 300)));
        QVERIFY(figure.lines.contains(QLineF(0, 300, 300, 300)));
        QVERIFY(figure.lines.contains(QLineF(0, 1200, 300, 1200)));
    }
    if (selected == 2) QVERIFY(figure.boxes.contains(wlObjectBounds(design.Objects[2])));
}

// Does this twice, with the normal overlay and with a rubber band, and expects the exact earlier
// pixels back.
void TestOverlay::drawingTwiceRemovesIt() {
    DesignWindowFixture f(samplePath_);
    const QImage withOverlay = canvasPixels(*f.window);
    // The window opens with its overlay drawn, so this first call takes it away.
    f.window->wlDrawOverlay(QRectF(), true, -1, true, false);
    const QImage without = canvasPixels(*f.window);
    QVERIFY(without != withOverlay);
    f.window->wlDrawOverlay(QRectF(), true, -1, true, false);
    QCOMPARE(canvasPixels(*f.window), withOverlay);

    // The rubber band: inverted dots along its edge, gone when drawn again.
    const QRectF band(1500, 2400, 1500, 300); // label twips: 100, 160 to 200, 180 pixels, on white
    f.window->wlDrawOverlay(band, false, -1, false, false);
    const QImage banded = canvasPixels(*f.window);
    int dots = 0;
    // Samples the 101 pixels of the top edge. Dots on every other pixel would give about 50, and a
    // solid line would give 101.
    for (int x = 100; x <= 200; ++x)
        if (banded.pixelColor(x, 160) == QColor(Qt::black)) ++dots;
    QVERIFY2(dots > 30 && dots < 70, qPrintable(QString::number(dots))); // dotted, not solid
    f.window->wlDrawOverlay(band, false, -1, false, false);
    QCOMPARE(canvasPixels(*f.window), withOverlay);
}

void TestOverlay::overlayNeverTouchesTheLabelImage() {
    DesignWindowFixture f(samplePath_);
    f.window->picBorder_MouseDown(); // no handles: the canvas shows the label and the overlay only
    // A deep copy, so later drawing into the label's own image cannot change the reference.
    const QImage label = f.window->picWork()->labelImage().copy();
    f.window->wlDrawOverlay(QRectF(), true, -1, true, false); // off
    QCOMPARE(canvasPixels(*f.window), label);                 // what shows is the label alone
    f.window->wlDrawOverlay(QRectF(), true, -1, true, false); // on
    // Left on while the label image is compared, so a band drawn into the label itself would be
    // found.
    f.window->wlDrawOverlay(QRectF(100, 100, 900, 900), false, -1, false, false);
    QCOMPARE(f.window->picWork()->labelImage(), label);
    // A full repaint leaves the overlay on exactly once.
    f.window->wlPaintObj(-1, true);
    const QImage repainted = canvasPixels(*f.window);
    // One more call must leave the bare label. Had the repaint drawn the overlay twice, it would
    // be gone already and this call would put it back.
    f.window->wlDrawOverlay(QRectF(), true, -1, true, false);
    QCOMPARE(canvasPixels(*f.window), label);
    QVERIFY(repainted != label);
}

// Switches the flags through the menu commands and expects the canvas to follow at once, with no
// repaint asked for by the test.
void TestOverlay::regionFlagToggleRedrawsTheOverlay() {
    DesignWindowFixture f(samplePath_);
    const QImage before = canvasPixels(*f.window);
    QAction* regions = f.window->command("mnuRegion");
    regions->trigger();
    QVERIFY(!f.window->viewFlags().objectRegions);
    const QImage off = canvasPixels(*f.window);
    QVERIFY(off != before);
    QVERIFY(off != f.window->picWork()->labelImage()); // the guide lines of the selected frame stay
    regions->trigger();
    QCOMPARE(canvasPixels(*f.window), before);

    QAction* guides = f.window->command("mnuGuide");
    guides->trigger();
    // Regions were on again after the second trigger, so both flags are now off.
    regions->trigger();
    f.window->picBorder_MouseDown(); // nor the handles
    QCOMPARE(canvasPixels(*f.window),
             f.window->picWork()->labelImage().convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(TestOverlay)
#include "tst_overlay.moc"
