// The text layer of printed PDF files: copying or searching a printed label gives its text back with ordinary
// spaces, whatever face the design uses.

#include "PrintFixtures.h"
#include "print/FontAliases.h"
#include "print/PageDevice.h"
#include "print/PdfTextLayer.h"
#include "print/PrintRun.h"
#include "prompt/ScriptedPrompter.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace drenvik;

namespace {

// The text of the PDF's first page as pdftotext gives it, line ends and the page break left out.
QString pageText(const QString& pdf) {
    QProcess process;
    // The closing dash sends the text to standard output, where it is read below, and both page
    // options are 1 so that later pages stay out of it.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                   QStringLiteral("-")});
    // A program that cannot be started, one that runs past 60 seconds and one that exits with an
    // error give the same marker. It matches no row's text, so the comparison fails with a
    // readable value.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("(pdftotext failed)");
    return QString::fromUtf8(process.readAllStandardOutput()).remove(u'\f').trimmed();
}

} // namespace

// Checks the text layer from both ends: a printed PDF read back by an outside program, and the
// mending step alone on small byte arrays.
class TestPdfTextLayer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printedSpacesReadAsSpaces_data();
    void printedSpacesReadAsSpaces();
    void onlyControlNamesAreMended_data();
    void onlyControlNamesAreMended();

private:
    QTemporaryDir dir_;
};

void TestPdfTextLayer::initTestCase() {
    QVERIFY(dir_.isValid());
    tamion::print::installKoreanFontAliases();
}

// The Korean faces are asked for by their Korean names, so the aliases must be installed first,
// which initTestCase does.
void TestPdfTextLayer::printedSpacesReadAsSpaces_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("text");
    const QString korean = QStringLiteral("데이타 없음 김민서 귀하 101동 1203호");
    QTest::newRow("굴림") << QStringLiteral("굴림") << korean;
    QTest::newRow("바탕") << QStringLiteral("바탕") << korean;
    QTest::newRow("궁서") << QStringLiteral("궁서") << korean;
    QTest::newRow("돋움체") << QStringLiteral("돋움체") << korean;
    QTest::newRow("Latin face") << QStringLiteral("DejaVu Sans")
                                << QStringLiteral("No data, Seoul 04524 A-1");
}

void TestPdfTextLayer::printedSpacesReadAsSpaces() {
    QFETCH(QString, face);
    QFETCH(QString, text);
    DesignDocument design;
    design.stock = printfixtures::addressStock();
    DesignObject object = printfixtures::textObject(text);
    // The face travels inside the content, not beside it, so the content is rebuilt here: a
    // leading 0, the font code made from the run, then the text itself.
    object.Cont = QStringLiteral("0") +
                  fontCodeText(TextRun{QString(), face, 10, false, false, false, false, 0}) + text;
    design.Objects << object;
    tamion::ScriptedPrompter prompter;
    PrintRunContext context{design, {}, {}, prompter, {}, {}};
    PrintJob job;
    const QString pdf = dir_.filePath(face + QStringLiteral(".pdf"));
    {
        // Destroyed at the end of the scope, before pageText hands the file to another process.
        tamion::print::PdfDevice device(pdf);
        QVERIFY(wlPrintRun(context, job, device).printed());
    }
    QCOMPARE(pageText(pdf), text);
}

void TestPdfTextLayer::onlyControlNamesAreMended_data() {
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<QByteArray>("mended");
    QTest::addColumn<int>("count");
    // Wraps the body in a stream with begincmap and endcmap, the frame in which names are mended.
    // The last row leaves it out on purpose.
    const auto map = [](const QByteArray& body) {
        return "stream\n/CIDInit /ProcSet findresource begin\nbegincmap\n" + body + "endcmap\nendstream\n";
    };
    // The left column is the glyph and the right column its name. Only the name <0001> becomes
    // <0020>; glyph <0003> keeps its number although that too is a control value.
    QTest::newRow("glyph by glyph") << map("2 beginbfchar\n<0003> <0001>\n<0004> <AC00>\nendbfchar\n")
                                    << map("2 beginbfchar\n<0003> <0020>\n<0004> <AC00>\nendbfchar\n") << 1;
    // The first two values are the ends of the glyph range and stay, even <0001>. Of the four
    // names in the brackets three are control values, hence the count of 3.
    QTest::newRow("a list of names")
        << map("1 beginbfrange\n<0001> <0004> [<C548> <0001> <0009> <001F>]\nendbfrange\n")
        << map("1 beginbfrange\n<0001> <0004> [<C548> <0020> <0020> <0020>]\nendbfrange\n") << 3;
    // With equal ends the range names a single glyph, so its one name can become the space.
    QTest::newRow("a range of one glyph") << map("1 beginbfrange\n<0005> <0005> <0001>\nendbfrange\n")
                                          << map("1 beginbfrange\n<0005> <0005> <0020>\nendbfrange\n") << 1;
    // Consecutive names from U+0001 are not one space.
    QTest::newRow("a range of glyphs") << map("1 beginbfrange\n<0005> <0007> <0001>\nendbfrange\n")
                                       << map("1 beginbfrange\n<0005> <0007> <0001>\nendbfrange\n") << 0;
    // The <0001> here is a glyph number, <00200020> is a name of two characters, and <0000> is
    // left as it is, so the count is 0.
    QTest::newRow("glyphs, the space and longer names stay")
        << map("2 beginbfchar\n<0001> <0041>\n<0002> <00200020>\n<0003> <0020>\n<0004> <0000>\nendbfchar\n")
        << map("2 beginbfchar\n<0001> <0041>\n<0002> <00200020>\n<0003> <0020>\n<0004> <0000>\nendbfchar\n")
        << 0;
    QTest::newRow("outside a map")
        << QByteArray("<< /W [<0001>] >>\n2 beginbfchar\n<0003> <0001>\nendbfchar\n")
        << QByteArray("<< /W [<0001>] >>\n2 beginbfchar\n<0003> <0001>\nendbfchar\n") << 0;
}

void TestPdfTextLayer::onlyControlNamesAreMended() {
    QFETCH(QByteArray, pdf);
    QFETCH(QByteArray, mended);
    QFETCH(int, count);
    // The bytes are changed in place and the size is passed by value, so a name can only be
    // replaced by one of equal length. That also keeps the byte offsets a PDF stores to its
    // objects valid.
    QCOMPARE(tamion::print::mendControlNames(pdf.data(), pdf.size()), count);
    QCOMPARE(pdf, mended);
}

QTEST_MAIN(TestPdfTextLayer)
#include "tst_pdf_text_layer.moc"
