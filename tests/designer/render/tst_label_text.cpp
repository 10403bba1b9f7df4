/*
 * Checks where text lands and how wide it gets when a label is drawn: inside its box, with field
 * values from a record, and shrunk to the cell during a print run. A design with a single red text
 * object is drawn through wlDrawLabel, and the bounds of the red pixels stand for the ink. Exact
 * glyph shapes depend on the fonts at hand, so the tests compare limits and ratios and not exact
 * sizes.
 */
#include "MapRecord.h"
#include "RenderFixture.h"
#include "print/FontAliases.h"
#include "render/LabelRenderer.h"
#include "render/Markup.h"

#include <QTest>

using namespace drenvik;
using namespace drenvik::test;

namespace {

// Smoothed glyph edges are blends of red and white. A pixel covered by 60 % (255, 102, 102) counts
// as ink, one covered by half (255, 128, 128) does not.
bool isReddish(QColor c) {
    return c.red() > 160 && c.green() < 120 && c.blue() < 120;
}

QRect redInk(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isReddish(image.pixelColor(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

DesignObject redText(const QString& text, float left, float top, float width, float height) {
    DesignObject object;
    object.Type = otText;
    object.Left = left;
    object.Top = top;
    object.Width = width;
    object.Height = height;
    object.Cont =
        "0" + fontCodeText(TextRun{QString(), "굴림", 12, false, false, false, false, 0x0000FF}) + text;
    return object;
}

DesignDocument labelWith(const DesignObject& object) {
    DesignDocument design;
    design.stock.Width = 40; // 151 pixels at 96 dpi
    design.stock.Height = 20;
    design.Objects = {object};
    return design;
}

} // namespace

class TestLabelText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tamion::print::installKoreanFontAliases(); }
    void textInsideItsBoxAtCellOrigin();
    void fieldCodeReadsTheRecord();
    void runShrinksLineToCellEdge_data();
    void runShrinksLineToCellEdge();
};

void TestLabelText::textInsideItsBoxAtCellOrigin() {
    ImageTarget canvas(400, 200);
    wlDrawLabel(canvas.target, labelWith(redText("가나다", 300, 300, 3000, 600)), RenderData{}, -1, 1500,
                750);
    const QRect ink = redInk(canvas.done());
    QVERIFY(!ink.isNull());
    // The cell origin (100, 50) plus the object's offset (20, 20) gives the corner, and 3000 x 600
    // twips give 200 x 40 pixels.
    QVERIFY2(QRect(120, 70, 200, 40).contains(ink),
             qPrintable(QString("%1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    // Being inside is not enough: the text must also start at the box's upper left.
    QVERIFY(ink.left() < 125 && ink.top() < 80);
}

void TestLabelText::fieldCodeReadsTheRecord() {
    const MapRecord record({{QStringLiteral("이름"), QStringLiteral("가나다라마바사아자차")}});
    RenderData data;
    // The record is passed by pointer, so it must outlive the drawing below.
    data.record = &record;
    data.dataUsed = true;
    data.showFieldData = true;
    const DesignDocument design = labelWith(redText("{#이름}", 0, 0, 6000, 600));
    ImageTarget withField(400, 100);
    wlDrawLabel(withField.target, design, data, -1, 0, 0);
    ImageTarget shortText(400, 100);
    wlDrawLabel(shortText.target, labelWith(redText("가", 0, 0, 6000, 600)), data, -1, 0, 0);
    // Ten syllables from the record draw far wider than one.
    QVERIFY(redInk(withField.done()).width() > 5 * redInk(shortText.done()).width());
}

void TestLabelText::runShrinksLineToCellEdge_data() {
    QTest::addColumn<bool>("runActive");
    QTest::newRow("canvas: the object's box") << false;
    QTest::newRow("print run: the cell's right edge") << true;
}

// A line starting 100 pixels into a 151-pixel cell, in a box reaching far beyond it.
void TestLabelText::runShrinksLineToCellEdge() {
    QFETCH(bool, runActive);
    RenderData data;
    data.runActive = runActive;
    // Both rows draw as a printer, so runActive alone decides the outcome. The image is wider than
    // the cell, so overflowing text is not cut off before it is measured.
    ImageTarget printer(500, 100, 15, true);
    // Only 51 pixels remain to the right of the start. Seven syllables of 12 points, about 16
    // pixels each, need more than twice that.
    wlDrawLabel(printer.target, labelWith(redText("가나다라마바사", 1500, 0, 6000, 600)), data, -1, 0, 0);
    const QRect ink = redInk(printer.done());
    QVERIFY(!ink.isNull());
    if (runActive)
        QVERIFY2(ink.right() <= 151, qPrintable(QString::number(ink.right())));
    else
        QVERIFY2(ink.right() > 151, qPrintable(QString::number(ink.right())));
}

QTEST_MAIN(TestLabelText)
#include "tst_label_text.moc"
