/*
 * Turns a SheetGeometry into a page layout, prints through PdfDevice and checks what is left on
 * disk. The layout tests look at sheetPageLayout alone, while the PDF tests carry its result
 * through setUp, a painter and the finished file, whose size the pdfinfo program reads back. The
 * other tests cover a run that is thrown away and a printer name that does not exist.
 */
#include "print/PageDevice.h"
#include "print/SheetGeometry.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tamion::print;

namespace {

SheetGeometry page(double across, double down, bool landscape) {
    SheetGeometry sheet;
    sheet.pageWidth = across;
    sheet.pageHeight = down;
    sheet.landscape = landscape;
    return sheet;
}

// The first page's size in points as pdfinfo reads it from the file.
QSizeF pdfPageSize(const QString& pdf) {
    // Needs pdfinfo on the path. If it cannot start, runs too long or prints no size, the result
    // is QSizeF's default of -1 x -1, which fails the caller's comparison.
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    if (!process.waitForFinished(60000)) return {};
    const auto match = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                           .match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

} // namespace

// The sheet's page as output devices take it, and the PDF output a run writes or discards.
class TestPageOutput : public QObject {
    Q_OBJECT
private slots:
    void pageLayoutFollowsTheSheet_data();
    void pageLayoutFollowsTheSheet();
    void pdfPageIsTheSheetsPage_data();
    void pdfPageIsTheSheetsPage();
    void discardedPdfLeavesNoFile();
    void unknownPrinterIsAnError();

private:
    // Removed with the PDFs in it when the test object goes.
    QTemporaryDir dir_;
};

void TestPageOutput::pageLayoutFollowsTheSheet_data() {
    QTest::addColumn<SheetGeometry>("sheet");
    QTest::addColumn<QSizeF>("pageMm");
    QTest::addColumn<int>("orientation");
    QTest::newRow("A4 upright") << page(210, 297, false) << QSizeF(210, 297) << int(QPageLayout::Portrait);
    QTest::newRow("A4 turned") << page(297, 210, true) << QSizeF(297, 210) << int(QPageLayout::Landscape);
    // The orientation follows the flag alone: width and height are not swapped to suit it, here or
    // in the next row.
    QTest::newRow("landscape asked of an upright page")
        << page(210, 297, true) << QSizeF(210, 297) << int(QPageLayout::Landscape);
    QTest::newRow("wide page, printer upright")
        << page(150, 100, false) << QSizeF(150, 100) << int(QPageLayout::Portrait);
    // A sheet without a size still gets a page, 1 x 1 mm.
    QTest::newRow("no page") << page(0, 0, false) << QSizeF(1, 1) << int(QPageLayout::Portrait);
}

void TestPageOutput::pageLayoutFollowsTheSheet() {
    QFETCH(SheetGeometry, sheet);
    QFETCH(QSizeF, pageMm);
    const QPageLayout layout = sheetPageLayout(sheet);
    const QSizeF full = layout.fullRect(QPageLayout::Millimeter).size();
    QVERIFY2(qAbs(full.width() - pageMm.width()) < 0.1 && qAbs(full.height() - pageMm.height()) < 0.1,
             qPrintable(QStringLiteral("%1 x %2").arg(full.width()).arg(full.height())));
    QTEST(int(layout.orientation()), "orientation");
    QCOMPARE(layout.margins(), QMarginsF());
}

void TestPageOutput::pdfPageIsTheSheetsPage_data() {
    QTest::addColumn<SheetGeometry>("sheet");
    QTest::addColumn<QSizeF>("points");
    // Points are millimetres / 25.4 * 72: 100 mm gives 283.465 and 150 mm gives 425.197.
    QTest::newRow("postcard upright") << page(100, 150, false) << QSizeF(283.465, 425.197);
    QTest::newRow("postcard turned") << page(150, 100, true) << QSizeF(425.197, 283.465);
}

void TestPageOutput::pdfPageIsTheSheetsPage() {
    QFETCH(SheetGeometry, sheet);
    QFETCH(QSizeF, points);
    const QString path = dir_.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    {
        // The inner block ends the painter and destroys the device before pdfinfo opens the file.
        PdfDevice device(path);
        // Set before the painter begins, so that it already holds for the first page, the one that
        // is measured.
        device.setUp(sheetPageLayout(sheet), false);
        QPainter painter;
        QVERIFY(painter.begin(&device.device()));
        painter.drawRect(100, 100, 200, 200);
        painter.end();
    }
    const QSizeF size = pdfPageSize(path);
    QVERIFY2(qAbs(size.width() - points.width()) < 1 && qAbs(size.height() - points.height()) < 1,
             qPrintable(QStringLiteral("%1 x %2 pts").arg(size.width()).arg(size.height())));
}

void TestPageOutput::discardedPdfLeavesNoFile() {
    const QString path = dir_.filePath(QStringLiteral("discarded.pdf"));
    PdfDevice device(path);
    device.setUp(sheetPageLayout(page(210, 297, false)), false);
    QPainter painter;
    QVERIFY(painter.begin(&device.device()));
    painter.drawRect(100, 100, 200, 200);
    // Called while the painter is still active: discard has to end it as well as remove the file.
    device.discard(painter);
    QVERIFY(!painter.isActive());
    QVERIFY(!QFile::exists(path));
}

void TestPageOutput::unknownPrinterIsAnError() {
    QString error;
    // A PDF path is given too, but the unknown printer name decides: no output comes back, and the
    // reason is in error.
    const auto output =
        choosePrintOutput(QStringLiteral("없는프린터"), dir_.filePath(QStringLiteral("x.pdf")), error);
    QVERIFY(!output);
    QCOMPARE(error, QStringLiteral("'없는프린터' 프린터를 찾을 수 없습니다."));
}

QTEST_MAIN(TestPageOutput)
#include "tst_page_output.moc"
