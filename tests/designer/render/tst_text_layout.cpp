/*
 * Checks how marked-up text is broken into lines, shrunk, aligned, turned and drawn, on images and
 * into PDFs. Small helpers build a text object with its font codes and draw it; the tests then
 * measure the ink left behind or compare whole pictures, while line breaking, the fit factor and
 * the kept widths are also called directly. The font aliases have to be installed before anything
 * is measured, because the expected faces and widths come from the fonts behind the Windows names.
 * Geometry is in twips: at 96 dpi, 1440 / 96 = 15 twips make one pixel, hence the factor 15 in the
 * box sizes.
 */
#include "MapRecord.h"
#include "TextImage.h"
#include "print/FontAliases.h"
#include "render/Markup.h"
#include "render/TextFonts.h"
#include "render/TextLayout.h"

#include <QFontMetricsF>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>
#include <cmath>

using namespace drenvik;

namespace {

// At 15 twips to the pixel this is 400 x 200 pixels, the default image size of draw(). It stays
// that size when a test asks for a larger image, so ink beyond the cell can be seen.
const QRectF labelCell(0, 0, 6000, 3000); // twips, at the image's top-left corner

// Sets only type, content and box. Tests that need more set it afterwards: Tag is the angle in
// degrees, Tag2 = 1 wraps lines, and Tag3 picks the vertical alignment.
DesignObject textObject(const QString& content, float left, float top, float width, float height) {
    DesignObject o;
    o.Type = otText;
    o.Cont = content;
    o.Left = left;
    o.Top = top;
    o.Width = width;
    o.Height = height;
    return o;
}

// Builds the font code that goes in front of a text. The flags are read by position (bold, italic,
// underline, strike-out) and only the capital letter switches one on, so "Bius" is bold alone. The
// string needs all four characters, since each position is read.
QString code(const QString& font, float size, const QString& flags = QStringLiteral("bius"), Rgb color = 0) {
    return fontCodeText(TextRun{QString(), font, size, flags.at(0) == u'B', flags.at(1) == u'I',
                                flags.at(2) == u'U', flags.at(3) == u'S', color});
}

// The same object drawn on a fresh 400 x 200 image at 96 dpi.
QImage draw(const DesignObject& object, const RenderData& data = {}, QSize size = {400, 200}) {
    TextImage image(size);
    wlDrawText(image.target(), object, labelCell, data);
    return image.finished();
}

// Height in pixels of a run's line ("A" measured in its measuring font) on a 96 dpi image.
double lineHeightPx(const QString& font, float size, bool bold = false) {
    // The tiny image only supplies a painter with the right resolution; nothing is drawn on it.
    TextImage image({10, 10});
    wlSetRunFont(image.target(), TextRun{QString(), font, size, bold});
    return wlTextExtent(QStringLiteral("A"), *image.target().painter).height();
}

// Width in pixels at 96 dpi and 100 % view, measured in the same font as lineHeightPx uses.
// Multiply by 15 before using it as a box size.
double textWidthPx(const QString& text, const QString& font, float size, bool bold = false) {
    TextImage image({10, 10});
    wlSetRunFont(image.target(), TextRun{QString(), font, size, bold});
    return wlTextExtent(text, *image.target().painter).width();
}

const Rgb Red = 0x0000FF, Green = 0x008000, Blue = 0xFF0000; // COLORREF 0x00BBGGRR

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table first, and the
// slot of the same name without the ending then runs once per row, reading its columns with
// QFETCH.
class TextLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void koreanFacesBehindWindowsNames_data();
    void koreanFacesBehindWindowsNames();
    void koreanFacesInPdf_data();
    void koreanFacesInPdf();
    void aliasFileIsValidFontconfig();
    void runsOfDigitsAndLettersWrapWhole_data();
    void runsOfDigitsAndLettersWrapWhole();
    void linesThatDoNotFitAreDropped_data();
    void linesThatDoNotFitAreDropped();
    void emptyContentDrawsNothing();
    void sampleLabel_data();
    void sampleLabel();
    void sameLayoutAtEveryResolution_data();
    void sameLayoutAtEveryResolution();
    void fitFactorGrowsBySteps_data();
    void fitFactorGrowsBySteps();
    void lineTooLongAtOnePointGrowsThreeSteps();
    void longLineShrinksToTheBox();
    void whilePrintingLineEndsAtTheCellEdge();
    void horizontalAlignment_data();
    void horizontalAlignment();
    void shrunkLineIsNotMoved();
    void verticalAlignment_data();
    void verticalAlignment();
    void spreadPutsLastLineAtTheBottom();
    void rotation_data();
    void rotation();
    void rotatedTextIgnoresVerticalAlignment();
    void boldWrapsLater();
    void wrappedLinesStayInTheBox();
    void characterWiderThanTheBoxStillDraws();
    void runsShareTheirBottomEdge();
    void underlineAndStrikeOut_data();
    void underlineAndStrikeOut();
    void colourIsTheRunsColour();
    void sizeBelowOnePointDrawsAtOnePoint();
    void drawsIntoPdf();
    void keptFontsDrawAsFreshOnes_data();
    void keptFontsDrawAsFreshOnes();
    void keptWidthsStartOverAndStayRight();
};

// Qt Test calls this before the other slots. If it fails, none of the tests run, which is right
// here: without the aliases the Windows names would resolve to whatever the system picks and the
// measured widths would mean nothing.
void TextLayoutTest::initTestCase() {
    QVERIFY(!tamion::print::installKoreanFontAliases().isEmpty());
}

// Names with and without the ending 체 lead to the same face, and the Latin spelling Gulim leads to
// the same face as 굴림. koreanFacesInPdf uses this table too, so a row added here is also checked
// in a PDF.
void TextLayoutTest::koreanFacesBehindWindowsNames_data() {
    QTest::addColumn<QString>("windowsName");
    QTest::addColumn<QString>("face");
    QTest::newRow("바탕") << "바탕"
                          << "UnBatang";
    QTest::newRow("바탕체") << "바탕체"
                            << "UnBatang";
    QTest::newRow("굴림") << "굴림"
                          << "NanumGothic";
    QTest::newRow("굴림체") << "굴림체"
                            << "NanumGothic";
    QTest::newRow("돋움") << "돋움"
                          << "UnDotum";
    QTest::newRow("돋움체") << "돋움체"
                            << "UnDotum";
    QTest::newRow("궁서") << "궁서"
                          << "UnGungseo";
    QTest::newRow("궁서체") << "궁서체"
                            << "UnGungseo";
    QTest::newRow("Gulim") << "Gulim"
                           << "NanumGothic";
}

void TextLayoutTest::koreanFacesBehindWindowsNames() {
    QFETCH(QString, windowsName);
    QFETCH(QString, face);
    // QFontInfo reports the family that font matching settled on, whereas QFont::family() would
    // merely return the name asked for.
    QCOMPARE(QFontInfo(QFont(windowsName)).family(), face);
}

void TextLayoutTest::koreanFacesInPdf_data() {
    koreanFacesBehindWindowsNames_data();
}

// The faces a PDF embeds for each name, as a print run to a PDF writes them.
void TextLayoutTest::koreanFacesInPdf() {
    QFETCH(QString, windowsName);
    QFETCH(QString, face);
    const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
    if (pdffonts.isEmpty()) QSKIP("pdffonts (package poppler-utils) is not installed");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("faces.pdf"));
    {
        // The braces around this block matter: at their end the painter is destroyed before the
        // writer, which completes the PDF. pdffonts would otherwise read an unfinished file.
        QPdfWriter writer(pdf);
        writer.setResolution(600);
        QPainter painter(&writer);
        RenderTarget target;
        target.painter = &painter;
        // Twips per device pixel: 1440 / 600 = 2.4 at the resolution set on the writer. The two
        // have to agree or the text comes out at the wrong size.
        target.PixelTwipsX = target.PixelTwipsY = 1440.0f / 600;
        target.printing = true;
        // The leading 0 is the paragraph's alignment digit (left). Hangul, digits and Latin
        // letters are mixed so that a face lacking one of them would bring a second font into the
        // PDF.
        wlDrawText(target, textObject("0" + code(windowsName, 12) + "서울 1203호 Seoul", 0, 0, 6000, 1000),
                   labelCell, {});
    }
    QProcess fonts;
    fonts.start(pdffonts, {pdf});
    QVERIFY(fonts.waitForFinished());
    // Skip the two heading lines; each font line starts with the (subset-prefixed) font name.
    const QStringList lines =
        QString::fromUtf8(fonts.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QStringList embedded;
    // A subset name such as "ABCDEF+UnBatang" is cut after its last plus sign; a name without a
    // prefix stays whole.
    for (const QString& line : lines.mid(2))
        embedded.append(line.section(u' ', 0, 0).section(u'+', -1));
    // Comparing with a list of one also fails when a substitute face was embedded next to the
    // expected one.
    QCOMPARE(embedded, QStringList{face});
}

void TextLayoutTest::aliasFileIsValidFontconfig() {
    // The shipped file, included into the system's configuration, resolves the names for fontconfig itself.
    const QString fcMatch = QStandardPaths::findExecutable(QStringLiteral("fc-match"));
    if (fcMatch.isEmpty()) QSKIP("fc-match (package fontconfig) is not installed");
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("fonts.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // The system's own configuration is included first so that the installed fonts are still
    // found; the shipped file then adds the names on top.
    config.write(QStringLiteral("<?xml version=\"1.0\"?><fontconfig><include>/etc/fonts/fonts.conf</include>"
                                "<include>%1/data/fonts/tamion-fonts.conf</include></fontconfig>")
                     .arg(TAMION_SOURCE_DIR)
                     .toUtf8());
    // Closing writes out the buffered text, which fc-match needs to find on disk when it starts.
    config.close();
    QProcess match;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set only in the child's environment, so the fonts already in use by this test process are
    // not affected.
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
    match.setProcessEnvironment(environment);
    // The format prints the first family name and no line break, so the output can be compared as
    // it is.
    match.start(fcMatch, {QStringLiteral("-f"), QStringLiteral("%{family[0]}"), QStringLiteral("궁서체")});
    QVERIFY(match.waitForFinished());
    QCOMPARE(QString::fromUtf8(match.readAllStandardOutput()), QStringLiteral("UnGungseo"));
}

// Each row names a text the box can just hold and the lines expected from it. In the first rows
// that text ends inside a run of digits or letters, which shows that the run moves down as a whole
// instead of being cut where the space ends.
void TextLayoutTest::runsOfDigitsAndLettersWrapWhole_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("fits"); // the box is just wider than this text
    QTest::addColumn<QStringList>("lines");
    const QString font = code("굴림", 12);
    const QString bold = code("굴림", 12, "Bius");
    // The box has room for "역삼동 120", yet the break comes before the 1, and the counter 호 stays
    // with its number.
    QTest::newRow("house number") << font + "역삼동 1203호"
                                  << "역삼동 120" << QStringList{"역삼동 ", "1203호"};
    QTest::newRow("lot number with a hyphen") << font + "중앙로 301-12"
                                              << "중앙로 301-1" << QStringList{"중앙로 ", "301-12"};
    QTest::newRow("floor") << font + "상가 4층"
                           << "상가 4" << QStringList{"상가 ", "4층"};
    QTest::newRow("Latin word") << font + "주소 Seoul"
                                << "주소 Seo" << QStringList{"주소 ", "Seoul"};
    QTest::newRow("dotted and slashed") << font + "층 B1.2/3"
                                        << "층 B1.2/" << QStringList{"층 ", "B1.2/3"};
    QTest::newRow("trailing hyphen keeps to the number") << font + "번지 12-"
                                                         << "번지 12" << QStringList{"번지 ", "12-"};
    // The number is split between a regular and a bold run, and still counts as one unit when the
    // line breaks.
    QTest::newRow("across a change of font") << font + "역삼동 12" + bold + "03호"
                                             << "역삼동 120" << QStringList{"역삼동 ", "1203호"};
    QTest::newRow("Hangul still breaks anywhere") << font + "가나다라마바"
                                                  << "가나다" << QStringList{"가나다", "라마바"};
    // A unit too long for a line of its own has to be cut. It first moves to a new line, then
    // fills it up to the box's width, and the rest follows on the next.
    QTest::newRow("run wider than the box") << font + "가 0123456789ABC"
                                            << "0123456" << QStringList{"가 ", "0123456", "789ABC"};
    // A hyphen holds together digits and letters, as in 301-12, but not the Hangul on both sides
    // of it.
    QTest::newRow("joiner between Hangul breaks") << font + "가나-다라"
                                                  << "가나-" << QStringList{"가나-", "다라"};
    // The 0 after the line break is the second paragraph's alignment digit, so it is missing from
    // the expected text: "034" gives the line "34".
    QTest::newRow("paragraphs start afresh") << font + "가 12\r\n034"
                                             << "가 12" << QStringList{"가 12", "34"};
}

// Wraps the content in a box just wider than fits and returns the text of each line.
void TextLayoutTest::runsOfDigitsAndLettersWrapWhole() {
    QFETCH(QString, content);
    QFETCH(QString, fits);
    QFETCH(QStringList, lines);
    double fitsPx = 0;
    // The widths are added up character by character, not measured as one string, since the two
    // can differ.
    for (const QChar ch : fits)
        fitsPx += textWidthPx(ch, "굴림", 12);
    // Half a pixel of play keeps rounding from pushing out the last character that should fit; the
    // factor 15 turns pixels into twips.
    DesignObject object = textObject("0" + content, 0, 0, (fitsPx + 0.5) * 15, 3000);
    object.Tag2 = 1;
    TextImage image({10, 10});
    QStringList texts;
    // Parsing and line breaking are called without drawing, so the test sees the characters of
    // each line and not only their ink.
    for (const TextLine& line : wlBreakLines(image.target(), object, wlParseMarkup(object.Cont, false, {}))) {
        QString text;
        // Joining the runs hides where the font changes, so only the place of the line break is
        // compared.
        for (const TextRun& run : line.runs)
            text += run.text;
        texts.append(text);
    }
    QCOMPARE(texts, lines);
}

void TextLayoutTest::linesThatDoNotFitAreDropped_data() {
    QTest::addColumn<double>("heightInLines");
    QTest::addColumn<int>("linesDrawn");
    QTest::newRow("too low for the first line") << 0.9 << 0;
    QTest::newRow("exactly one line") << 1.0 << 1;
    QTest::newRow("two and a half") << 2.5 << 2;
    QTest::newRow("all three") << 3.2 << 3;
}

void TextLayoutTest::linesThatDoNotFitAreDropped() {
    QFETCH(double, heightInLines);
    QFETCH(int, linesDrawn);
    const double lineTwips = lineHeightPx("굴림", 20) * 15;
    // Every paragraph is a single line in a colour of its own, so the colours found on the image
    // tell which lines were drawn.
    const QString content = "0" + code("굴림", 20, "bius", Red) + "가나\r\n0" +
                            code("굴림", 20, "bius", Green) + "다라\r\n0" + code("굴림", 20, "bius", Blue) +
                            "마바";
    const QImage image = draw(textObject(content, 150, 150, 3000, lineTwips * heightInLines));
    const QList<bool> drawn{!TextImage::inkBox(image, TextImage::isRed).isNull(),
                            !TextImage::inkBox(image, TextImage::isGreen).isNull(),
                            !TextImage::inkBox(image, TextImage::isBlue).isNull()};
    // Lines are dropped from the end: with two lines drawn the expected list is true, true, false.
    QCOMPARE(drawn, (QList<bool>{linesDrawn > 0, linesDrawn > 1, linesDrawn > 2}));
}

// Covers both kinds of empty text: no content at all, and content that has an alignment digit and
// a font code but no characters after them.
void TextLayoutTest::emptyContentDrawsNothing() {
    QVERIFY(TextImage::inkBox(draw(textObject("", 0, 0, 3000, 3000))).isNull());
    QVERIFY(TextImage::inkBox(draw(textObject("0" + code("굴림", 12), 0, 0, 3000, 3000))).isNull());
}

void TextLayoutTest::sampleLabel_data() {
    QTest::addColumn<float>("viewScale");
    QTest::addColumn<int>("angle");
    QTest::newRow("100 %, upright") << 1.0f << 0;
    QTest::newRow("200 %, upright") << 2.0f << 0;
    QTest::newRow("100 %, turned 90") << 1.0f << 90;
    QTest::newRow("200 %, turned 90") << 2.0f << 90;
}

// Two paragraphs (centred, then right-aligned), a field code, a serial code and four faces, as a print run
// draws them for one record; the pictures are left in the build folder for a person to look at.
void TextLayoutTest::sampleLabel() {
    QFETCH(float, viewScale);
    QFETCH(int, angle);
    const MapRecord record({{QStringLiteral("이름"), QStringLiteral("홍길동")}});
    RenderData data;
    // Only a pointer is stored, so the record has to live until the drawing is done.
    data.record = &record;
    data.dataUsed = true;
    data.runActive = true;
    data.serialCounter = 41;
    // Each paragraph starts with its alignment digit: 2 centres the first, and the 1 after the
    // line break sets the second to the right. Each run has its own colour, which is how its ink
    // is found again below.
    const QString content = "2" + code("바탕체", 14, "Bius", Red) + "{#이름} 님" +
                            code("굴림", 10, "bIus", Blue) + " 귀하\r\n1" + code("돋움", 9, "biUs", 0) +
                            "번호 " + code("궁서", 12, "biuS", Green) + "{$2,No.,1,,1,4}";
    DesignObject object = textObject(content, 1500, 1500, 2400, 1200); // 160 x 80 pixels at (100, 100)
    object.Tag = static_cast<qint16>(angle);
    // The image grows with the view scale, 800 x 600 at 200 %, so the whole label stays on it.
    TextImage image(QSize(400, 300) * viewScale, 96, viewScale);
    wlDrawText(image.target(), object, labelCell, data);
    const QImage& picture = image.finished();
    // The names carry scale and angle, for example sample-200-90.png, so the four rows do not
    // overwrite one another.
    picture.save(
        QStringLiteral("%1/sample-%2-%3.png").arg(SAMPLE_OUTPUT_DIR).arg(qRound(viewScale * 100)).arg(angle));

    // The expected positions below are pixels at 100 %; this factor carries them over to the
    // picture's scale.
    const double s = viewScale;
    const QRect red = TextImage::inkBox(picture, TextImage::isRed);   // "홍길동 님": the field's value
    const QRect blue = TextImage::inkBox(picture, TextImage::isBlue); // " 귀하"
    const QRect green =
        TextImage::inkBox(picture, TextImage::isGreen); // "No.0042": the serial for counter 41
    QVERIFY(!red.isNull() && !blue.isNull() && !green.isNull());
    if (angle == 0) {
        QVERIFY(red.bottom() < green.top());                         // first paragraph above the second
        QVERIFY(red.right() < blue.left() + 2);                      // runs in reading order
        // The box runs from 100 to 260 pixels across, so its middle is at 180 and right-aligned
        // text ends at 260.
        QVERIFY(qAbs((red | blue).center().x() - 180 * s) <= 3 * s); // centred in the box
        QVERIFY(qAbs(green.right() - 260 * s) <= 3 * s);             // right-aligned
        QVERIFY(green.width() > 40 * s && green.width() < 80 * s);   // "No.0042" at 12 points
    } else {
        // Turned a quarter counter-clockwise about the box's centre (180, 140): lines run upwards, the first
        // paragraph to the left of the second, all inside the turned box.
        QVERIFY(red.right() < green.left());
        // Lines read upwards here, so the red run, which comes first, lies below the blue one and
        // has the larger y.
        QVERIFY(red.top() > blue.bottom() - 2);
        QVERIFY(qAbs((red | blue).center().y() - 140 * s) <= 3 * s);
        // The end of a line is now at the top, so right-aligned text reaches the turned box's
        // upper edge: 140 - 160 / 2 = 60.
        QVERIFY(qAbs(green.top() - 60 * s) <= 3 * s);
        // Turning the 160 x 80 box about (180, 140) swaps its sides: 80 wide from 140 to 220, and
        // 160 high from 60 to 220.
        const QRect turnedBox(QPoint(140 * s, 60 * s), QPoint(220 * s, 220 * s));
        QVERIFY(turnedBox.adjusted(-2, -2, 2, 2).contains(red | blue | green));
    }
}

void TextLayoutTest::sameLayoutAtEveryResolution_data() {
    QTest::addColumn<int>("dpi");
    QTest::addColumn<float>("viewScale");
    QTest::newRow("screen at 200 %") << 96 << 2.0f;
    QTest::newRow("screen at 75 %") << 96 << 0.75f;
    QTest::newRow("300 dpi printer") << 300 << 1.0f;
    QTest::newRow("600 dpi printer") << 600 << 1.0f;
}

// A wrapped, centred, bottom-aligned block lands on the same spots, scaled, whatever the device and view
// scale: wrapping measures at 100 %, so lines break at the same characters.
void TextLayoutTest::sameLayoutAtEveryResolution() {
    QFETCH(int, dpi);
    QFETCH(float, viewScale);
    DesignObject object =
        textObject("2" + code("바탕체", 11) + "가나다라마바사아자차카타파하 거너더러머버서어저처커터퍼허",
                   300, 300, 2100, 2400);
    // Tag2 turns wrapping on and Tag3 = 2 puts the block at the bottom. A line broken elsewhere
    // would change the number or width of the lines, and so the edges compared below.
    object.Tag2 = 1;
    object.Tag3 = 2;
    TextImage base({200, 200});
    wlDrawText(base.target(), object, labelCell, {});
    const QRect expected = TextImage::inkBox(base.finished());
    QVERIFY(expected.height() > 2 * lineHeightPx("바탕체", 11)); // at least three lines

    // Pixels per pixel of the base image: 300 dpi gives 300 / 96 = 3.125, and 96 dpi at 75 % gives
    // 0.75.
    const double factor = dpi / 96.0 * viewScale;
    TextImage scaled(QSize(200, 200) * factor, dpi, viewScale);
    wlDrawText(scaled.target(), object, labelCell, {});
    const QRect ink = TextImage::inkBox(scaled.finished());
    // Glyph advances are whole pixels at each size, so widths differ by a few per cent between sizes.
    const double tolerance = (0.03 * expected.width() + 1.5) * factor;
    // All four edges are compared, so a block that is moved, or has more or fewer lines, fails
    // even if its size is about right.
    QVERIFY2(qAbs(ink.left() - expected.left() * factor) <= tolerance &&
                 qAbs(ink.right() - expected.right() * factor) <= tolerance &&
                 qAbs(ink.top() - expected.top() * factor) <= tolerance &&
                 qAbs(ink.bottom() - expected.bottom() * factor) <= tolerance,
             qPrintable(
                 QStringLiteral("%1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
}

void TextLayoutTest::fitFactorGrowsBySteps_data() {
    QTest::addColumn<double>("share"); // available width as a share of the measured width
    QTest::newRow("wider than the line") << 1.5;
    QTest::newRow("exactly the line") << 1.0;
    QTest::newRow("a little narrower") << 0.9;
    QTest::newRow("half") << 0.5;
    QTest::newRow("a tenth") << 0.1;
}

void TextLayoutTest::fitFactorGrowsBySteps() {
    QFETCH(double, share);
    TextImage image({10, 10});
    // Two runs with different faces, sizes and weights, so the factor has to suit the whole line
    // and not just one font.
    const QList<TextRun> line{TextRun{QStringLiteral("가나다라"), "굴림", 20},
                              TextRun{"ABCD", "바탕체", 11, true}};
    const double measured = textWidthPx("가나다라", "굴림", 20) + textWidthPx("ABCD", "바탕체", 11, true);
    const double available = measured * share;
    const double factor = wlFitFactor(available, measured, line, image.target());
    // A line that fits, even exactly, keeps its size: the factor is 1 with no growth step.
    if (share >= 1) {
        QCOMPARE(factor, 1.0);
        return;
    }
    // The factor is the plain ratio grown by 5 % once per re-measurement, one to three of them; another is
    // made only while the last one still overflows.
    const double steps = std::log(factor / (measured / available)) / std::log(1.05);
    const int k = qRound(steps);
    // The count has to be a whole number; anything in between would mean the factor was not made
    // by growing 5 % at a time.
    QVERIFY2(qAbs(steps - k) < 1e-9 && k >= 1 && k <= 3, qPrintable(QString::number(steps)));
    // The factor is a divisor of the font sizes, so this measures the line as it would be at that
    // factor.
    auto widthAt = [&](double divisor) {
        return textWidthPx("가나다라", "굴림", 20 / divisor) +
               textWidthPx("ABCD", "바탕체", 11 / divisor, true);
    };
    // The factor is grown once more after its last measurement, so the size last measured is one
    // step back. For k = 2 that is the ratio times 1.05, which has to fit, while the plain ratio
    // before it must have been too wide.
    const double lastTried = factor / 1.05;
    // After three steps the search ends whether the line fits or not, so only a smaller k proves
    // that it did.
    QVERIFY(k == 3 || widthAt(lastTried) <= available);
    if (k > 1) QVERIFY(widthAt(lastTried / 1.05) > available);
}

void TextLayoutTest::lineTooLongAtOnePointGrowsThreeSteps() {
    // A megabyte on one line is still far wider than the box at 1 point: every re-measurement overflows.
    TextImage image({10, 10});
    const QList<TextRun> line{TextRun{QString(1 << 20, u'가'), "굴림", 10},
                              TextRun{QStringLiteral("1203호"), "바탕체", 0.5f}};
    // The width is passed in, not measured here. The ratio is 2e7 / 200 = 100000, which takes both
    // runs far below one point, where sizes stop shrinking; three steps of 5 % then give 115762.5.
    const double measured = 2e7, available = 200;
    QCOMPARE(wlFitFactor(available, measured, line, image.target()), measured / available * std::pow(1.05, 3));
}

void TextLayoutTest::longLineShrinksToTheBox() {
    const QString text = QStringLiteral("가나다라마바사아자차카타파하");
    const double natural = textWidthPx(text, "굴림", 16);
    // Tag2 is left alone, so the text is not wrapped and has to shrink to half its width to fit.
    const double boxPx = natural / 2;
    const QImage image = draw(textObject("0" + code("굴림", 16) + text, 150, 150, boxPx * 15, 1500));
    const QRect ink = TextImage::inkBox(image);
    QVERIFY(ink.left() >= 10 && ink.right() <= 10 + boxPx);
    // Guards against shrinking too far. Even three growth steps of 5 % leave the line at about 1 /
    // 1.158 = 86 % of the box.
    QVERIFY2(ink.width() > 0.85 * boxPx, qPrintable(QString::number(ink.width())));
    QVERIFY(ink.height() < lineHeightPx("굴림", 16)); // one line, not wrapped
}

void TextLayoutTest::whilePrintingLineEndsAtTheCellEdge() {
    // The box reaches 100 pixels past the cell's right edge (400 pixels).
    const DesignObject object = textObject("0" + code("굴림", 16) + "가나다라마바", 5250, 150, 3000, 1500);
    RenderData data;
    QCOMPARE(TextImage::inkBox(draw(object, data, {600, 200})).left() >= 350, true);
    QVERIFY(TextImage::inkBox(draw(object, data, {600, 200})).right() > 420);
    // Only this flag differs from the drawing above. During a run the line has just the 50 pixels
    // from 350 to 400, so it shrinks to them; the check for more than 35 pixels shows that it was
    // shrunk and not merely cut away.
    data.runActive = true;
    const QRect printed = TextImage::inkBox(draw(object, data, {600, 200}));
    QVERIFY2(printed.right() <= 400 && printed.width() > 35, qPrintable(QString::number(printed.right())));
}

void TextLayoutTest::horizontalAlignment_data() {
    QTest::addColumn<QString>("digit");
    QTest::addColumn<double>("shareOfSlack");
    QTest::newRow("0 left") << "0" << 0.0;
    QTest::newRow("1 right") << "1" << 1.0;
    QTest::newRow("2 centre") << "2" << 0.5;
    QTest::newRow("other digits centre") << "7" << 0.5;
}

void TextLayoutTest::horizontalAlignment() {
    QFETCH(QString, digit);
    QFETCH(double, shareOfSlack);
    const QString runs = code("굴림", 16) + "가나";
    // The box is 3000 / 15 = 200 pixels wide; what the text leaves free is the slack that the
    // alignment shares out.
    const double slackPx = 200 - textWidthPx("가나", "굴림", 16);
    const int left = TextImage::inkBox(draw(textObject("0" + runs, 150, 150, 3000, 1500))).left();
    const int alignedLeft = TextImage::inkBox(draw(textObject(digit + runs, 150, 150, 3000, 1500))).left();
    // Measured against the left-aligned drawing, so the blank space beside the first glyph cancels
    // out. A centred line moves by half the slack, a right-aligned one by all of it.
    QVERIFY(qAbs(alignedLeft - left - slackPx * shareOfSlack) <= 1.0);

    // A second paragraph takes the digit after the line break.
    const QImage twoParagraphs = draw(textObject("0" + runs + "\r\n" + digit + "가나", 150, 150, 3000, 1500));
    const int lineHeight = qCeil(lineHeightPx("굴림", 16));
    // The strip begins below the first line and at x = 0, so its left edge can be compared
    // directly. The second paragraph has no font code of its own; it lands at the same place
    // because the font carries over from the first.
    const QRect secondLine = TextImage::inkBox(twoParagraphs.copy(0, 10 + lineHeight, 400, lineHeight));
    QVERIFY(qAbs(secondLine.left() - alignedLeft) <= 1);
}

// The growth steps can leave a shrunk line a little narrower than its box. That remainder is not
// used for alignment, so digit 1 gives the same ink as digit 0.
void TextLayoutTest::shrunkLineIsNotMoved() {
    const QString runs = code("굴림", 16) + "가나다라마바사아자차카타파하";
    const QRect left = TextImage::inkBox(draw(textObject("0" + runs, 150, 150, 1500, 1500)));
    const QRect right = TextImage::inkBox(draw(textObject("1" + runs, 150, 150, 1500, 1500)));
    QCOMPARE(right, left);
}

// With spread, a single line has no others to be spaced from and stays at the top.
void TextLayoutTest::verticalAlignment_data() {
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("shareOfSlack");
    QTest::newRow("0 top") << 0 << 0.0;
    QTest::newRow("1 middle") << 1 << 0.5;
    QTest::newRow("2 bottom") << 2 << 1.0;
    QTest::newRow("3 spread, one line") << 3 << 0.0;
}

void TextLayoutTest::verticalAlignment() {
    QFETCH(int, alignment);
    QFETCH(double, shareOfSlack);
    DesignObject object =
        textObject("0" + code("굴림", 16) + "가나", 150, 150, 3000, 2700); // 180 pixels high
    // Drawn before Tag3 is set, so this is the default position at the top from which the shift is
    // measured.
    const int top = TextImage::inkBox(draw(object)).top();
    object.Tag3 = static_cast<float>(alignment);
    const double slackPx = 180 - lineHeightPx("굴림", 16);
    QVERIFY(qAbs(TextImage::inkBox(draw(object)).top() - top - slackPx * shareOfSlack) <= 1.0);
}

void TextLayoutTest::spreadPutsLastLineAtTheBottom() {
    DesignObject object =
        textObject("0" + code("굴림", 16, "bius", Red) + "가나\r\n0" + code("굴림", 16, "bius", Green) +
                       "다라\r\n0" + code("굴림", 16, "bius", Blue) + "마바",
                   150, 150, 3000, 2700);
    // Spread shares the free height among the gaps between the lines: with three lines, each
    // starts (180 - line height) / 2 below the one before.
    object.Tag3 = 3;
    const QImage image = draw(object);
    const QRect red = TextImage::inkBox(image, TextImage::isRed);
    const QRect green = TextImage::inkBox(image, TextImage::isGreen);
    const QRect blue = TextImage::inkBox(image, TextImage::isBlue);
    const double lineHeight = lineHeightPx("굴림", 16);
    // Lines 0, 1 and 2 start at the top, the middle and one line above the bottom of the 180-pixel box.
    QVERIFY(qAbs(green.top() - red.top() - (180 - lineHeight) / 2) <= 1.0);
    QVERIFY(qAbs(blue.top() - red.top() - (180 - lineHeight)) <= 1.0);
}

void TextLayoutTest::rotation_data() {
    QTest::addColumn<int>("angle");
    QTest::newRow("0") << 0;
    QTest::newRow("90") << 90;
    QTest::newRow("45") << 45;
    QTest::newRow("180") << 180;
    QTest::newRow("-90") << -90;
}

void TextLayoutTest::rotation() {
    QFETCH(int, angle);
    // A 200 x 40 pixel box centred on (200, 200) of a 400 x 400 image; the first half of the text red.
    const QString content =
        "0" + code("굴림", 20, "bius", Red) + "가나다" + code("굴림", 20, "bius", Blue) + "라마바";
    DesignObject object = textObject(content, 1500, 2700, 3000, 600);
    // The upright ink is the reference; the turned ink's expected size is worked out from it.
    const QRect upright = TextImage::inkBox(draw(object, {}, {400, 400}));
    object.Tag = static_cast<qint16>(angle);
    const QImage image = draw(object, {}, {400, 400});
    const QRect ink = TextImage::inkBox(image);
    const QPointF red = TextImage::inkBox(image, TextImage::isRed).toRectF().center();
    const QPointF blue = TextImage::inkBox(image, TextImage::isBlue).toRectF().center();
    // Image y grows downwards, so its difference is taken the other way round to get an angle that
    // counts counter-clockwise. At 90 degrees red lies straight below blue, and atan2 of a
    // positive number and 0 gives 90.
    const double direction = qRadiansToDegrees(std::atan2(red.y() - blue.y(), blue.x() - red.x()));
    // The remainder brings the difference into -180 to 180, so that 180 and -180 count as the same
    // direction.
    QVERIFY2(qAbs(std::remainder(direction - angle, 360.0)) <= 6, qPrintable(QString::number(direction)));
    const double turn = qDegreesToRadians(double(angle));
    // The upright box around a turned rectangle has the width |cos| * w + |sin| * h, and the
    // height with the two exchanged. At 90 degrees width and height simply swap.
    const double expectedWidth =
        qAbs(std::cos(turn)) * upright.width() + qAbs(std::sin(turn)) * upright.height();
    const double expectedHeight =
        qAbs(std::sin(turn)) * upright.width() + qAbs(std::cos(turn)) * upright.height();
    // Glyphs do not fill the corners of their box, so a slanted line's ink box is a little smaller.
    const double tolerance = angle % 90 == 0 ? 3 : 0.08 * expectedWidth;
    QVERIFY2(qAbs(ink.width() - expectedWidth) <= tolerance &&
                 qAbs(ink.height() - expectedHeight) <= tolerance,
             qPrintable(QStringLiteral("%1 x %2").arg(ink.width()).arg(ink.height())));
    // The 200 x 40 box turned about (200, 200) covers x from 180 to 220 and y from 100 to 300. The
    // text starts at the bottom and reads upwards.
    if (angle == 90) // the text's top edge lies on the turned box's left side
        QVERIFY(ink.left() >= 180 && ink.left() <= 185 && ink.bottom() <= 300);
}

void TextLayoutTest::rotatedTextIgnoresVerticalAlignment() {
    DesignObject object = textObject("0" + code("굴림", 16) + "가나다", 1500, 2700, 3000, 1500);
    object.Tag = 90;
    const QImage top = draw(object, {}, {400, 400});
    object.Tag3 = 2;
    // Bottom alignment has to leave a turned text exactly as it was, so the pictures are compared
    // pixel by pixel.
    QCOMPARE(draw(object, {}, {400, 400}), top);
    object.Tag = 0;
    QVERIFY(draw(object, {}, {400, 400}) != top);
}

void TextLayoutTest::boldWrapsLater() {
    // A monospaced face, so bold and regular characters are equally wide.
    const QString text = QStringLiteral("가나다라마바사아");
    // Line breaking counts a bold character at 0.9 of its measured width, so a bold line holds
    // more characters before it wraps.
    double regular = 0, bold = 0;
    for (const QChar ch : text) {
        regular += textWidthPx(ch, "굴림체", 12);
        bold += textWidthPx(ch, "굴림체", 12, true);
    }
    // The test needs a width between the two sums; if this fails, no box could tell bold from
    // regular.
    QVERIFY(0.9 * bold < regular);
    // Halfway between the two. If eight characters measure 128 pixels in both weights, bold counts
    // as 115.2 and the box is 121.6: the regular text is too wide for it, the bold text is not.
    const double boxTwips = (0.9 * bold + regular) / 2 * 15;
    DesignObject object = textObject("0" + code("굴림체", 12) + text, 150, 150, boxTwips, 1500);
    object.Tag2 = 1;
    const double lineHeight = lineHeightPx("굴림체", 12);
    QVERIFY(TextImage::inkBox(draw(object)).height() > 1.5 * lineHeight); // regular: two lines
    object.Cont = "0" + code("굴림체", 12, "Bius") + text;
    QVERIFY(TextImage::inkBox(draw(object)).height() < lineHeight); // bold: still one line
}

void TextLayoutTest::wrappedLinesStayInTheBox() {
    DesignObject object = textObject(
        "0" + code("바탕체", 12) + "가나다라마바사아자차카타파하 가나다라마바사아", 150, 150, 1500, 2700);
    object.Tag2 = 1;
    const QRect ink = TextImage::inkBox(draw(object));
    // The box is 100 pixels wide starting at 10, so ink may not go past 110; the height check
    // below shows that there are at least three lines.
    QVERIFY(ink.left() >= 10 && ink.right() <= 110);
    QVERIFY(ink.height() > 2 * lineHeightPx("바탕체", 12));
}

void TextLayoutTest::characterWiderThanTheBoxStillDraws() {
    DesignObject object = textObject("0" + code("굴림", 20) + "가나", 150, 150, 60, 3000); // 4 pixels wide
    object.Tag2 = 1;
    const QImage image = draw(object);
    // Counts even the palest pixel, as a glyph shrunk to four pixels may leave nothing darker.
    const auto notWhite = [](QColor c) { return c != Qt::white; };
    const QRect ink = TextImage::inkBox(image, notWhite);
    QVERIFY(!ink.isNull());
    QVERIFY(ink.right() <= 10 + 5); // each character shrinks to the box
    // One character on each of two lines.
    const int lineHeight = qFloor(lineHeightPx("굴림", 20));
    QVERIFY(!TextImage::inkBox(image.copy(0, 10, 400, lineHeight), notWhite).isNull());
    QVERIFY(!TextImage::inkBox(image.copy(0, 10 + lineHeight + 1, 400, lineHeight), notWhite).isNull());
}

void TextLayoutTest::runsShareTheirBottomEdge() {
    const QImage image =
        draw(textObject("0" + code("굴림", 10, "bius", Red) + "H" + code("굴림", 30, "bius", Blue) + "H", 150,
                        150, 4500, 1500));
    // An H has nothing below the baseline, so the bottom of its ink shows where the baseline of
    // its run is.
    const int smallBase = TextImage::inkBox(image, TextImage::isRed).bottom();
    const int bigBase = TextImage::inkBox(image, TextImage::isBlue).bottom();
    TextImage probe({10, 10});
    wlSetRunFont(probe.target(), TextRun{QString(), "굴림", 10});
    const double smallDescent =
        QFontMetricsF(probe.target().painter->font(), probe.target().painter->device()).descent();
    wlSetRunFont(probe.target(), TextRun{QString(), "굴림", 30});
    const double bigDescent =
        QFontMetricsF(probe.target().painter->font(), probe.target().painter->device()).descent();
    // The runs stand on the bottom edge of the line and not on a common baseline. With descents of
    // 3 and 9 pixels, for example, the small H would reach 6 pixels further down than the big one.
    QVERIFY2(qAbs(smallBase - bigBase - (bigDescent - smallDescent)) <= 1.5,
             qPrintable(QStringLiteral("%1 %2").arg(smallBase).arg(bigBase)));
}

void TextLayoutTest::underlineAndStrikeOut_data() {
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("where"); // 0 nothing, 1 below the baseline, -1 above it
    QTest::newRow("plain") << "bius" << 0;
    QTest::newRow("underline") << "biUs" << 1;
    QTest::newRow("strike-out") << "biuS" << -1;
    QTest::newRow("bold italic") << "BIus" << 0;
}

void TextLayoutTest::underlineAndStrikeOut() {
    QFETCH(QString, flags);
    QFETCH(int, where);
    // Spaces leave no ink of their own: only the lines show.
    const QRect ink =
        TextImage::inkBox(draw(textObject("0" + code("굴림", 24, flags) + "        ", 150, 150, 4500, 1500)));
    if (where == 0) {
        QVERIFY(ink.isNull());
        return;
    }
    TextImage probe({10, 10});
    wlSetRunFont(probe.target(), TextRun{QString(), "굴림", 24});
    // The box starts 10 pixels down, and the baseline lies one ascent below the top of the line.
    const double baseline =
        10 + QFontMetricsF(probe.target().painter->font(), probe.target().painter->device()).ascent();
    QVERIFY(!ink.isNull());
    QVERIFY(ink.width() > 60);
    // y grows downwards: an underline starts at the baseline or lower, with one pixel allowed for
    // rounding, and a strike-out ends clearly above it.
    QVERIFY2(where > 0 ? ink.top() >= baseline - 1 : ink.bottom() < baseline - 2,
             qPrintable(QStringLiteral("%1..%2 baseline %3").arg(ink.top()).arg(ink.bottom()).arg(baseline)));
}

void TextLayoutTest::colourIsTheRunsColour() {
    // 0x336699 has blue in its high byte, so it stands for red 0x99, green 0x66 and blue 0x33. Big
    // bold letters have strokes with solid cores, where the pixels carry the exact colour and not
    // a blend with the background.
    const QImage image =
        draw(textObject("0" + code("굴림", 40, "Bius", 0x336699) + "HH", 150, 150, 4500, 2500));
    qsizetype exact = 0, swapped = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            exact += image.pixelColor(x, y) == QColor(0x99, 0x66, 0x33);
            // Counts the colour that would appear if red and blue were mixed up.
            swapped += image.pixelColor(x, y) == QColor(0x33, 0x66, 0x99);
        }
    QVERIFY(exact > 100);
    QCOMPARE(swapped, 0);
}

void TextLayoutTest::sizeBelowOnePointDrawsAtOnePoint() {
    // At 1200 dpi one point is about 17 pixels, so the smallest size is plainly visible.
    auto drawAt = [](const QString& fontCode) {
        TextImage image({300, 100}, 1200);
        wlDrawText(image.target(), textObject("0" + fontCode + "가나", 30, 30, 1400, 600), labelCell, {});
        return image.finished();
    };
    const QImage onePoint = drawAt(code("굴림", 1));
    QVERIFY(!TextImage::inkBox(onePoint).isNull());
    // A size of 0, a fraction below 1 and a font code with no size at all have to give the very
    // picture of one point. The 2 point drawing at the end shows that size does make a difference
    // here.
    QCOMPARE(drawAt(code("굴림", 0)), onePoint);
    QCOMPARE(drawAt(code("굴림", 0.4f)), onePoint);
    QCOMPARE(drawAt(QStringLiteral("{&굴림}")), onePoint);
    QVERIFY(drawAt(code("굴림", 2)) != onePoint);
}

// The printer's path: a 600 dpi PDF page, read back with poppler's own tools.
void TextLayoutTest::drawsIntoPdf() {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
    if (pdftoppm.isEmpty() || pdffonts.isEmpty())
        QSKIP("pdftoppm and pdffonts (package poppler-utils) are not installed");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("label.pdf"));
    // One inch from the page's top-left corner.
    const DesignObject object =
        textObject("0" + code("바탕체", 20, "bius", Red) + "가나다", 1440, 1440, 4000, 1000);
    {
        QPdfWriter writer(pdf);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A6));
        // Without margins the painter's origin is the corner of the page, so 1440 twips are one
        // inch from the paper's edge.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        QPainter painter(&writer);
        RenderTarget target;
        target.painter = &painter;
        target.PixelTwipsX = target.PixelTwipsY = 1440.0f / 600;
        target.printing = true;
        // The cell is the whole A6 page in twips. Its 105 mm come to about 5953, so the object,
        // which ends at 1440 + 4000 = 5440, lies inside and is not narrowed by the page edge.
        wlDrawText(target, object, QRectF(0, 0, 105 * 1440 / 25.4, 148 * 1440 / 25.4), {});
    }
    QProcess fonts;
    fonts.start(pdffonts, {pdf});
    QVERIFY(fonts.waitForFinished());
    QVERIFY2(fonts.readAllStandardOutput().contains("UnBatang"), "바탕체 is drawn with UnBatang");

    QProcess raster;
    // 96 dpi gives the page the same pixels as draw() uses, and -singlefile leaves out the page
    // number, so the picture is called exactly page.png.
    raster.start(pdftoppm, {"-r", "96", "-png", "-singlefile", pdf, dir.filePath(QStringLiteral("page"))});
    QVERIFY(raster.waitForFinished());
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    QVERIFY(!page.isNull());
    // Where the same object lands on a 96 dpi image, within a pixel or two of rasterising.
    const QRect red = TextImage::inkBox(page, TextImage::isRed);
    const QRect onScreen = TextImage::inkBox(draw(object, {}, {300, 200}), TextImage::isRed);
    QVERIFY2(qAbs(red.left() - onScreen.left()) <= 2 && qAbs(red.top() - onScreen.top()) <= 2 &&
                 qAbs(red.width() - onScreen.width()) <= 3 && qAbs(red.height() - onScreen.height()) <= 3,
             qPrintable(
                 QStringLiteral("%1,%2 %3x%4").arg(red.x()).arg(red.y()).arg(red.width()).arg(red.height())));
    QVERIFY(red.left() >= 96 && red.top() >= 96); // one inch in
}

void TextLayoutTest::keptFontsDrawAsFreshOnes_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<float>("width");
    QTest::addColumn<int>("angle");
    QTest::newRow("field and words") << "0" + code("굴림", 11) + "{#이름} 귀하" << 2400.0f << 0;
    QTest::newRow("two faces, two lines") << "2" + code("바탕", 14, "Bius") + "{#이름}\r\n1" +
                                                 code("돋움", 9, "biUs") + "{#이름} 님"
                                          << 2400.0f << 0;
    // The same name in two sizes has two widths, so a kept width must belong to its font and not
    // to the text alone.
    QTest::newRow("one text in two sizes") << "0" + code("굴림", 9) + "{#이름}" + code("굴림", 14) +
                                                  "{#이름}"
                                           << 3000.0f << 0;
    // The box is only 40 pixels wide, so the line is measured again at smaller sizes, and those
    // fonts and widths have to come out right as well.
    QTest::newRow("shrunk to the box") << "0" + code("궁서", 12) + "{#이름} 귀하 {#이름} 귀하" << 600.0f << 0;
    QTest::newRow("turned") << "1" + code("굴림", 10, "biuS") + "{#이름} 귀하" << 2400.0f << 90;
}

// A run keeps its fonts and the widths measured in them; each label must come out as if drawn alone, whether
// its text was measured before (a name met again) or not.
void TextLayoutTest::keptFontsDrawAsFreshOnes() {
    QFETCH(QString, content);
    QFETCH(float, width);
    QFETCH(int, angle);
    DesignObject object = textObject(content, 300, 300, width, 1500);
    object.Tag = static_cast<qint16>(angle);
    // The third and fifth names repeat earlier ones, so their widths can come from what was kept,
    // while the others are new when their turn comes.
    const QStringList names{"김민서", "이도윤", "김민서", "박지우 Lee", "이도윤"};
    // Draws one label per name in a column of cells, each 1800 twips or 120 pixels high. The same
    // fonts object serves all of them, or none if the pointer is null.
    const auto labels = [&](TextFonts* fonts) {
        TextImage image({400, int(names.size()) * 120});
        image.target().fonts = fonts;
        for (qsizetype i = 0; i < names.size(); ++i) {
            const MapRecord record({{QStringLiteral("이름"), names[i]}});
            RenderData data;
            data.record = &record;
            data.dataUsed = true;
            data.runActive = true;
            wlDrawText(image.target(), object, QRectF(0, i * 1800, 6000, 1800), data);
        }
        return image.finished();
    };
    TextFonts fonts;
    const QImage kept = labels(&fonts);
    QCOMPARE(kept, labels(nullptr));
    // Two blank pictures would be equal as well, so this makes sure that something was drawn.
    QVERIFY(!TextImage::inkBox(kept).isNull());
}

void TextLayoutTest::keptWidthsStartOverAndStayRight() {
    QImage device(10, 10, QImage::Format_RGB32);
    QFont font(QStringLiteral("굴림"));
    font.setPointSizeF(10);
    const QFontMetricsF metrics(font, &device);
    // The image only gives the resolution for measuring. It is declared before the measured font
    // and so outlives it.
    MeasuredFont measured(font, &device);
    // Each number gives a different text, such as "1동 7호" for 1, so none of the calls in the first
    // loop repeats an earlier one.
    const auto text = [](int i) { return QStringLiteral("%1동 %2호").arg(i).arg(i * 7); };
    for (int i = 0; i < 5000; ++i) // more texts than are kept
        QCOMPARE(measured.extent(text(i)).width(), metrics.horizontalAdvance(text(i)));
    // Asks again for texts from the beginning and the end of the loop. Whether a width is still
    // kept or has to be measured anew, the answer must equal a direct measurement.
    for (int i : {0, 4095, 4096, 4999})
        QCOMPARE(measured.extent(text(i)), QSizeF(metrics.horizontalAdvance(text(i)), metrics.height()));
    // An empty text has no width but keeps the full height of the line.
    QCOMPARE(measured.extent(QString()), QSizeF(0, metrics.height()));
}

// Supplies main() with the application object that fonts and painting need. The moc file is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TextLayoutTest)
#include "tst_text_layout.moc"
