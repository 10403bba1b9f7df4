#include "../lists/ListFixtures.h"
#include "../lists/ScriptedListChooser.h"
#include "../render/BarcodeReader.h"
#include "../render/RenderFixture.h"
#include "PdfRaster.h"
#include "PrintFixtures.h"
#include "document/session/AppState.h"
#include "lists/ListLink.h"
#include "lists/SourceKinds.h"
#include "print/FontAliases.h"
#include "print/PageDevice.h"
#include "print/PrintRun.h"
#include "print/SessionPrint.h"
#include "prompt/ScriptedPrompter.h"
#include "render/BarcodeSymbology.h"
#include "render/LabelRenderer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace drenvik;
using namespace printfixtures;
using barcodereader::zbarValues;
using tamion::MsgIcon;
using tamion::ScriptedPrompter;

namespace {

const QString Address = QStringLiteral("주소");
const QString Code = QStringLiteral("코드");

QString addressOf(int record) {
    return QStringLiteral("서울특별시 종로구 세종대로 %1길 %2").arg(record).arg(100 + record);
}

DesignObject barcode(BarcodeSymbology symbology, const QString& content, float left, float width,
                     float height) {
    DesignObject object;
    object.Type = otBarcode;
    object.Left = left;
    object.Top = 150;
    object.Width = width;
    object.Height = height;
    applyBarcodeSettings(object, BarcodeSettings{symbology, true, false, content});
    return object;
}

// A design on the 3 x 8 address sheet with its shared state, live link and scripted answers.
struct Harness {
    AppState state;
    ScriptedPrompter prompter;
    ScriptedListChooser chooser;
    ListLink list{state.doc.link, prompter, chooser};
    PrintJob job;

    Harness() { state.doc.stock = addressStock(); }
    PrintRunContext context() { return printRunContext(state, &list, prompter); }
    PrintRunResult printPdf(const QString& path) {
        tamion::print::PdfDevice pdf(path);
        PrintRunContext run = context();
        return wlPrintRun(run, job, pdf);
    }
};

// One label cell of a page rendered at dpi.
QImage cellImage(const QImage& page, const LabelStock& stock, int row, int col, int dpi) {
    const double pixelsPerMm = dpi / 25.4;
    return page.copy(QRectF(QPointF(stock.LeftMargin + col * (stock.Width + stock.HPitch),
                                    stock.TopMargin + row * (stock.Height + stock.VPitch)) *
                                pixelsPerMm,
                            QSizeF(stock.Width, stock.Height) * pixelsPerMm)
                         .toRect());
}

} // namespace

class TestBarcodePrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyLabelCarriesItsRecordsQrAndACountingSerial();
    void previewShowsTheSameCodes();
    void invalidValueIsReportedWithItsRecord();
    void longReportsNameTenLabels();
    void barsPrintOnTheImagesPixels_data();
    void barsPrintOnTheImagesPixels();

private:
    void linkAddresses(Harness& harness);
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
    QTemporaryDir settings_;
};

void TestBarcodePrint::initTestCase() {
    QVERIFY(dir_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings_.path()));
    tamion::print::installKoreanFontAliases();
    QList<fixtures::ListRow> rows;
    for (int i = 1; i <= 30; ++i)
        rows << fixtures::ListRow{true, {addressOf(i), QStringLiteral("%1").arg(i)}};
    fixtures::makeListFile(path(QStringLiteral("addresses.adb")), {Address, Code}, rows);
    fixtures::makeListFile(path(QStringLiteral("codes.adb")), {Address, Code},
                           {fixtures::ListRow{true, {addressOf(1), QStringLiteral("8801234567893")}},
                            fixtures::ListRow{true, {addressOf(2), QStringLiteral("ABC")}},
                            fixtures::ListRow{true, {addressOf(3), QStringLiteral("880987654321")}}});
}

void TestBarcodePrint::linkAddresses(Harness& harness) {
    QVERIFY(harness.list.wlOpenDataSource(path(QStringLiteral("addresses.adb")), dbListFile));
    // A QR of the record's address on the left, a Code 128 serial number counting the labels on the right.
    harness.state.doc.Objects << barcode(BarcodeSymbology::QrCode, QStringLiteral("{#주소}"), 150, 1600, 1600)
                              << barcode(BarcodeSymbology::Code128, QStringLiteral("{$2,No.,1,,1,4}"), 1850,
                                         2050, 900);
}

void TestBarcodePrint::everyLabelCarriesItsRecordsQrAndACountingSerial() {
    Harness harness;
    linkAddresses(harness);
    const QString pdf = path(QStringLiteral("qr.pdf"));
    const PrintRunResult result = harness.printPdf(pdf);
    QCOMPARE(result.labels, 30);
    QVERIFY(result.barcodeFaults.isEmpty());
    QVERIFY(harness.prompter.shown().isEmpty());
    const QList<QImage> pages = pdfPages(pdf, 300);
    QCOMPARE(pages.size(), 2);
    // Each cell on its own: one QR of its record's address and the serial of its place in the run.
    const LabelStock& stock = harness.state.doc.stock;
    for (int label = 1; label <= 30; ++label) {
        const int cell = (label - 1) % 24;
        const QImage image = cellImage(pages[(label - 1) / 24], stock, cell / 3, cell % 3, 300);
        QStringList expected{addressOf(label), QStringLiteral("No.%1").arg(label, 4, 10, QChar(u'0'))};
        expected.sort();
        QCOMPARE(zbarValues(image), expected);
    }
}

void TestBarcodePrint::previewShowsTheSameCodes() {
    Harness harness;
    linkAddresses(harness);
    harness.state.ViewScale = 2;
    PrintRunContext context = harness.context();
    const PreviewResult preview = wlPreviewRun(context, harness.job, false);
    QCOMPARE(preview.run.labels, 24);
    // The page picture is at 192 dpi (twice the screen's 96).
    for (int label = 1; label <= 24; ++label) {
        const int cell = label - 1;
        QStringList expected{addressOf(label), QStringLiteral("No.%1").arg(label, 4, 10, QChar(u'0'))};
        expected.sort();
        QCOMPARE(zbarValues(cellImage(preview.page, harness.state.doc.stock, cell / 3, cell % 3, 192)),
                 expected);
    }
}

void TestBarcodePrint::invalidValueIsReportedWithItsRecord() {
    Harness harness;
    QVERIFY(harness.list.wlOpenDataSource(path(QStringLiteral("codes.adb")), dbListFile));
    harness.state.doc.Objects << barcode(BarcodeSymbology::Ean13, QStringLiteral("{#코드}"), 150, 3600, 1500);
    const QString pdf = path(QStringLiteral("ean.pdf"));
    const PrintRunResult result = harness.printPdf(pdf);
    QCOMPARE(result.labels, 3);
    const LabelBarcodeFault expected{
        2, 2, BarcodeFault{QStringLiteral("ABC"), QStringLiteral("EAN-13: 숫자만 쓸 수 있습니다.")}};
    QCOMPARE(result.barcodeFaults, QList<LabelBarcodeFault>{expected});
    QCOMPARE(
        harness.prompter.shownTexts(),
        QStringList{QStringLiteral("바코드로 만들 수 없는 값이 있어, 해당 라벨에는 바코드 대신 빨간 X 표시가 "
                                   "인쇄되었습니다.\n\n레코드 2: EAN-13: 숫자만 쓸 수 있습니다. (값: ABC)")});
    QCOMPARE(harness.prompter.shown().first().icon, MsgIcon::Warning);
    // The good records print their codes; the bad one prints no code at all.
    const QList<QImage> pages = pdfPages(pdf, 300);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(zbarValues(pages[0]),
             (QStringList{QStringLiteral("8801234567893"), QStringLiteral("8809876543213")}));

    // The preview marks the label too, and tells nobody: the marks are there to see.
    harness.prompter.clear();
    harness.job.PreviewPage = 1;
    PrintRunContext context = harness.context();
    const PreviewResult preview = wlPreviewRun(context, harness.job, false);
    QCOMPARE(preview.run.labels, 3);
    QCOMPARE(preview.run.barcodeFaults, QList<LabelBarcodeFault>{expected});
    QVERIFY(harness.prompter.shown().isEmpty());
}

void TestBarcodePrint::longReportsNameTenLabels() {
    QList<LabelBarcodeFault> faults;
    for (int label = 1; label <= 12; ++label)
        faults << LabelBarcodeFault{0, label, BarcodeFault{QString(), QStringLiteral("이유")}};
    const QStringList lines = barcodeFaultMessage(faults).split(u'\n');
    QCOMPARE(lines.size(), 2 + 10 + 1);
    QCOMPARE(lines[2], QStringLiteral("라벨 1: 이유"));
    QCOMPARE(lines[11], QStringLiteral("라벨 10: 이유"));
    QCOMPARE(lines.last(), QStringLiteral("외 2건"));
}

void TestBarcodePrint::barsPrintOnTheImagesPixels_data() {
    QTest::addColumn<DesignObject>("object");
    DesignObject postal;
    postal.Type = otPostalBarcode;
    postal.Left = 51;
    postal.Top = 1203;
    postal.Width = 3700;
    postal.Height = 250;
    postal.Cont = QStringLiteral("135-080");
    QTest::newRow("postal") << postal;
    QTest::newRow("Code 128") << barcode(BarcodeSymbology::Code128, QStringLiteral("Tamion-0128"), 151, 3600,
                                         1200);
    QTest::newRow("EAN-13") << barcode(BarcodeSymbology::Ean13, QStringLiteral("8801234567893"), 151, 3600,
                                       1200);
}

// The PDF at its own 600 dpi, rasterised without smoothing as a printer does, has every bar on the pixels an
// image of that resolution gets, so no bar comes out wider than the code's modules: a rasteriser widens
// rectangles filled together, but not one filled on its own.
void TestBarcodePrint::barsPrintOnTheImagesPixels() {
    QFETCH(DesignObject, object);
    Harness harness;
    QVERIFY(harness.list.wlOpenDataSource(path(QStringLiteral("addresses.adb")), dbListFile));
    harness.state.doc.Objects << object;
    const QString pdf = path(QStringLiteral("bars.pdf"));
    QCOMPARE(harness.printPdf(pdf).labels, 30);

    // The first two cells of the top row: 0.5 mm (28 twips) down, 70 mm (3969 twips) apart, up to where the
    // third cell's bars begin.
    drenvik::test::ImageTarget image(3345, 700, 1440.0f / 600, true);
    for (const int cellLeft : {0, 3969})
        wlDrawLabel(image.target, harness.state.doc, RenderData{}, -1, cellLeft, 28);
    const QImage& expected = image.done();
    const QRect bars = drenvik::test::colorBounds(expected, Qt::black);
    QVERIFY2(bars.width() > 2500 && bars.height() > 80,
             qPrintable(QStringLiteral("%1 x %2").arg(bars.width()).arg(bars.height())));

    const QList<QImage> pages =
        pdfPages(pdf, 600,
                 {QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                  QStringLiteral("no"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                  QStringLiteral("1"), QStringLiteral("-W"), QString::number(expected.width()),
                  QStringLiteral("-H"), QString::number(expected.height())});
    QCOMPARE(pages.size(), 1);
    const QImage printed = pages[0].convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(printed.size(), expected.size());
    // A bar's height need not be whole pixels: its ends may round either way, its sides may not.
    const QRect printedBars = drenvik::test::colorBounds(printed, Qt::black);
    QCOMPARE(printedBars.left(), bars.left());
    QCOMPARE(printedBars.right(), bars.right());
    QVERIFY(std::abs(printedBars.top() - bars.top()) <= 1 &&
            std::abs(printedBars.bottom() - bars.bottom()) <= 1);
    // Below the bars' tops and in their middle (a code's guard bars may reach lower than the rest).
    for (const int y : {bars.top() + 1, bars.center().y()}) {
        const auto runs = drenvik::test::rowRuns(expected, y, Qt::black);
        QVERIFY(runs.size() >= 2 * 28);
        QCOMPARE(drenvik::test::rowRuns(printed, y, Qt::black), runs);
        // Whole modules: every bar as wide as a whole number of the narrowest.
        const int module = std::min_element(runs.cbegin(), runs.cend(), [](auto a, auto b) {
                               return a.second < b.second;
                           })->second;
        for (const auto& [left, width] : runs)
            QVERIFY2(width % module == 0, qPrintable(QStringLiteral("%1 wide at %2").arg(width).arg(left)));
    }
}

QTEST_MAIN(TestBarcodePrint)
#include "tst_barcode_print.moc"
