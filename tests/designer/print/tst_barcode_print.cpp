#include "../lists/ListFixtures.h"
#include "../lists/ScriptedListChooser.h"
#include "../render/BarcodeReader.h"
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

QTEST_MAIN(TestBarcodePrint)
#include "tst_barcode_print.moc"
