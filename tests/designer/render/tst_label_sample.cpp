/*
 * Draws one 90 x 50 mm design twice, as the canvas shows it and as the printer gets it, and checks
 * that the two images differ in one known rectangle. The design is built afresh for each drawing
 * and goes through wlDrawLabel into an image at 15 twips a pixel; the images are then compared
 * pixel by pixel and searched by colour. Expected rectangles are object positions in twips divided
 * by 15. Both images are saved before the comparison, so they exist even when it fails.
 */
#include "RenderFixture.h"
#include "document/Geometry.h"
#include "print/FontAliases.h"
#include "render/LabelRenderer.h"
#include "render/Markup.h"

#include <QDir>
#include <QTest>

using namespace drenvik;
using namespace drenvik::test;

namespace {

DesignObject object(ObjectKind kind, float left, float top, float width, float height, qint16 tag = 0) {
    DesignObject o;
    o.Type = kind;
    o.Left = left;
    o.Top = top;
    o.Width = width;
    o.Height = height;
    o.Tag = tag;
    return o;
}

// An address label of 90 x 50 mm with one object of every kind; every pen one pixel wide everywhere.
DesignDocument sampleDesign() {
    DesignDocument design;
    design.stock.Name = "주소 라벨";
    design.stock.Width = 90;
    design.stock.Height = 50;
    design.stock.Shape = 1;

    DesignObject text = object(otText, 150, 150, 3300, 700);
    // A font code starts a new run. The 0 before the first code is dropped when parsed, while the
    // line break and the 0 before the second code stay in the first run's text.
    text.Cont = "0" + fontCodeText(TextRun{QString(), "굴림", 14, true, false, false, false, 0x800000}) +
                "홍길동 귀하\n0" +
                fontCodeText(TextRun{QString(), "바탕", 10, false, false, false, false, 0}) +
                "서울특별시 종로구 세종대로 1";
    DesignObject logo = object(otPicture, 3900, 150, 900, 900, 2);
    // Twice as wide as high in a square box of 60 x 60 pixels, so a stretched picture would show
    // as 60 x 60 and not 60 x 30.
    logo.Pic.bytes = pictureFile({60, 30}, QColor(0, 128, 0));
    DesignObject guide = object(otPicture, 3900, 1200, 900, 450, 100); // design only
    guide.Pic.bytes = pictureFile({20, 10}, QColor(255, 0, 255));
    DesignObject frame = object(otRectangle, 100, 100, 4900, 2600);
    DesignObject badge = object(otRoundRect, 150, 1000, 1200, 600, 2);
    badge.ColorB = 0xFFE0C0;
    DesignObject stamp = object(otOval, 1500, 1000, 600, 600, 3);
    stamp.ColorB = 0x4040FF;
    DesignObject rule = object(otLine, 150, 900, 3300, 0, 2);
    DesignObject barcode = object(otBarcode, 2300, 1000, 1000, 600);
    DesignObject postal = object(otPostalBarcode, 150, 2100, 0, 0);
    postal.Cont = "110-770";
    design.Objects = {frame, text, logo, guide, badge, stamp, rule, barcode, postal};
    return design;
}

QImage renderSample(bool printing) {
    ImageTarget target(360, 200, 15, printing);
    const DesignDocument design = sampleDesign();
    // A print passes no background at all; only the canvas drawing is cleared and given a shadow.
    const std::optional<CanvasBack> clear =
        printing ? std::nullopt : std::optional(CanvasBack{Qt::gray, shadowOffset(design.stock, 15)});
    wlDrawLabel(target.target, design, RenderData{}, -1, 0, 0, clear);
    return target.done();
}

// Bounding box of the differing pixels, null when there are none. Pixels inside the box may still
// be equal. b must be at least as large as a, since it is read at a's coordinates.
QRect differingPixels(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class TestLabelSample : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the test functions, so the font setup is done before any text
    // is drawn.
    void initTestCase() { tamion::print::installKoreanFontAliases(); }
    void printerDiffersOnlyByDesignOnlyPicture();
};

// The canvas and the printer at the same resolution: with one-pixel pens and a rectangular label, the only
// difference is the design-only picture (the canvas background is white inside the label).
void TestLabelSample::printerDiffersOnlyByDesignOnlyPicture() {
    const QImage screen = renderSample(false);
    const QImage printer = renderSample(true);
    QVERIFY(screen.save(QDir(SAMPLE_OUTPUT_DIR).filePath("sample-label-screen.png")));
    QVERIFY(printer.save(QDir(SAMPLE_OUTPUT_DIR).filePath("sample-label-printer.png")));

    // Compare inside the label, away from the rounded corners and the canvas's shadow.
    const QRect inside(10, 10, 320, 160);
    // The guide picture's 3900, 1200, 900 and 450 twips, each divided by 15.
    const QRect guide(260, 80, 60, 30);
    QCOMPARE(differingPixels(screen.copy(inside), printer.copy(inside)).translated(inside.topLeft()), guide);
    QCOMPARE(colorBounds(screen, QColor(255, 0, 255)), guide);
    QVERIFY(colorBounds(printer, QColor(255, 0, 255)).isNull());
    QCOMPARE(colorBounds(printer, QColor(0, 128, 0)), QRect(260, 10, 60, 30)); // kept proportions
}

QTEST_MAIN(TestLabelSample)
#include "tst_label_sample.moc"
