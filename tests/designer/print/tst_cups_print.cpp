/*
 * Sends label runs, a margin test page and a list table through a real CUPS queue backed by
 * cups-pdf, then examines the PDF that comes out of the spooler. The first test calls the print
 * run directly; the others drive the application's own windows by typing into fields and clicking
 * buttons found by object name. Where a job is expected, a job watcher is built before printing
 * and asked for the new file afterwards, and that order must be kept. The result is measured
 * against something known beforehand: the same run written straight to a PDF, the preview's pages,
 * or the page count a window announced.
 */
#include "../lists/ListFixtures.h"
#include "../lists/ScriptedListChooser.h"
#include "../lists/ScriptedListPicker.h"
#include "CupsPdfJobs.h"
#include "PdfRaster.h"
#include "PrintFixtures.h"
#include "document/Geometry.h"
#include "document/session/AppState.h"
#include "lists/ListLink.h"
#include "lists/SourceKinds.h"
#include "lists/ui/frmDataInput.h"
#include "print/FontAliases.h"
#include "print/PageDevice.h"
#include "print/PrintRun.h"
#include "print/SessionPrint.h"
#include "print/ui/frmPreView.h"
#include "print/ui/frmPrint.h"
#include "print/ui/frmPrintSheet.h"
#include "prompt/ScriptedPrompter.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace drenvik;
using namespace printfixtures;

namespace {

// Has to exist on the machine before these tests run, since nothing here creates it. The test of a
// vanished printer adds and removes a queue under another name and leaves this one alone.
const QString Queue = QStringLiteral("TamionPDF");

} // namespace

// The slots share no members, but XDG_CONFIG_HOME belongs to the whole process. Each test that
// opens a window therefore points it at a temporary directory of its own first.
class TestCupsPrint : public QObject {
    Q_OBJECT
private slots:
    void twoPageRunThroughTheSpooler();
    void printDialogPrintsToTheQueue();
    void printerGoneBeforeTheRunIsReported();
    void spooledPagesMatchThePreview();
    void marginPageGoesToThePrinter();
    void listPrintGoesToTheQueue();
};

// Runs one job twice through the same context, first to a PDF file and then to the queue, and
// compares the ink of both page by page. No dialog takes part, so this covers the run and the
// printer device alone.
void TestCupsPrint::twoPageRunThroughTheSpooler() {
    tamion::print::installKoreanFontAliases();
    QVERIFY2(!QPrinterInfo::printerInfo(Queue).isNull(), "the fixture's cups-pdf queue is missing");

    AppState state;
    state.doc.stock = addressStock();
    // Position 5 leaves the first 4 cells empty. With the 30 copies set below, 34 cells are
    // needed: 20 labels fit on the first sheet of 24 and 10 go to the second, hence the 2 pages
    // expected.
    state.doc.stock.StartPos = 5;
    state.doc.Objects << rectangleObject() << textObject(QStringLiteral("라벨 {$0,,1,,1,3}"));
    tamion::ScriptedPrompter prompter;
    PrintJob job;
    job.Copies = 30;
    PrintRunContext context = printRunContext(state, nullptr, prompter);

    // The same run to a PDF file first: the spooled pages must match it.
    QTemporaryDir dir;
    const QString direct = dir.filePath(QStringLiteral("direct.pdf"));
    tamion::print::PdfDevice pdf(direct);
    QCOMPARE(wlPrintRun(context, job, pdf).pages, 2);

    // Built only now, after the direct PDF and before the spooled run, so that the wait further
    // down concerns the job this run sends.
    const tamion::test::CupsPdfJobs jobs(tamion::print::PrintDocumentName);
    QString error;
    // A PDF path is handed over along with the queue name. The checks on the printer and its name
    // make sure the output is the queue, because a run into a file would prove nothing about
    // spooling.
    std::optional<tamion::print::PrintOutput> output =
        tamion::print::choosePrintOutput(Queue, dir.filePath(QStringLiteral("unused.pdf")), error);
    QVERIFY(output);
    QVERIFY(output->printer);
    QCOMPARE(output->printer->printerName(), Queue);
    const PrintRunResult result = wlPrintRun(context, job, *output->device);
    QCOMPARE(result.labels, 30);
    QCOMPARE(result.pages, 2);
    QVERIFY(prompter.shown().isEmpty());

    const QString spooled = jobs.waitForNew();
    QVERIFY2(!spooled.isEmpty(), qPrintable(jobs.missingJobReport()));
    const PdfInfo info = pdfInfo(spooled);
    QCOMPARE(info.pages, 2);
    // A4 in points: 210 / 25.4 * 72 = 595.3 and 297 / 25.4 * 72 = 841.9, rounded to 595 and 842.
    QCOMPARE(qRound(info.pageSizePoints.width()), 595);
    QCOMPARE(qRound(info.pageSizePoints.height()), 842);

    // The labels land at the same places on paper: the printer's physical offsets were taken into account.
    const QList<QImage> spooledPages = pdfPages(spooled, 30), directPages = pdfPages(direct, 30);
    QCOMPARE(spooledPages.size(), 2);
    QCOMPARE(directPages.size(), 2);
    for (int page = 0; page < 2; ++page) {
        // At 30 dpi a pixel is about 0.85 mm, so the two pixels allowed on each side come to
        // roughly 1.7 mm on paper.
        const QRect a = inkBox(spooledPages[page]), b = inkBox(directPages[page]);
        QVERIFY(!a.isEmpty());
        QVERIFY2(qAbs(a.left() - b.left()) <= 2 && qAbs(a.top() - b.top()) <= 2 &&
                     qAbs(a.right() - b.right()) <= 2 && qAbs(a.bottom() - b.bottom()) <= 2,
                 qPrintable(QStringLiteral("page %1: spooled %2,%3-%4,%5, direct %6,%7-%8,%9")
                                .arg(page + 1)
                                .arg(a.left())
                                .arg(a.top())
                                .arg(a.right())
                                .arg(a.bottom())
                                .arg(b.left())
                                .arg(b.top())
                                .arg(b.right())
                                .arg(b.bottom())));
    }
    // Reached only when the checks before it pass, as a failing QVERIFY or QCOMPARE returns from
    // the function. After a failure the spooled PDF stays on disk.
    QFile::remove(spooled);
}

// Goes the user's way: pick the queue, type a number of sheets, click print. It checks the job the
// dialog fills in as well as the spooled pages.
void TestCupsPrint::printDialogPrintsToTheQueue() {
    tamion::print::installKoreanFontAliases();
    QTemporaryDir settings;
    // Set before the dialog is built, so that settings looked up under the XDG configuration
    // directory come from an empty one and not from the user's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    AppState state;
    state.doc.stock = addressStock();
    state.doc.Objects << rectangleObject();
    tamion::ScriptedPrompter prompter;
    PrintJob job;
    frmPrint dialog(state, nullptr, prompter, job);
    dialog.show();
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("cboPrinter"));
    QVERIFY(printers->isEnabled());
    const int queue = printers->findText(Queue);
    QVERIFY(queue >= 0);
    printers->setCurrentIndex(queue);
    // Two whole sheets of labels, as the user types it.
    dialog.Text1(1)->selectAll();
    // The field's text was selected first so that the typed digit replaces it; otherwise it would
    // be added to what is already there.
    QTest::keyClicks(dialog.Text1(1), QStringLiteral("2"));
    QCOMPARE(job.PageCount, qint16(2));

    const tamion::test::CupsPdfJobs jobs(tamion::print::PrintDocumentName);
    auto* print = dialog.findChild<QPushButton*>(QStringLiteral("cmdPrint"));
    QTest::mouseClick(print, Qt::LeftButton);
    QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.shownTexts().join(u'|')));
    QVERIFY(!dialog.isVisible()); // printed: the dialog closed
    // Two sheets of 3 x 8 cells: 2 * 24 = 48 labels.
    QCOMPARE(job.Copies, qint16(48));

    const QString spooled = jobs.waitForNew();
    QVERIFY2(!spooled.isEmpty(), qPrintable(jobs.missingJobReport()));
    QCOMPARE(pdfInfo(spooled).pages, 2);
    QFile::remove(spooled);
}

// The dialog is filled while the queue exists, and the queue is deleted after it has been
// selected. The stale choice is then noticed when print is clicked, and must lead to one error
// message and no closed dialog.
void TestCupsPrint::printerGoneBeforeTheRunIsReported() {
    const QString gone = QStringLiteral("TamionGone");
    // True only if lpadmin ends within 30 seconds with exit code 0. The account running the tests
    // needs the right to administer printers.
    const auto lpadmin = [](const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral("lpadmin"), arguments);
        return process.waitForFinished(30000) && process.exitCode() == 0;
    };
    // The place of -E matters: after -p it enables the queue and lets it accept jobs, while before
    // -p it asks for an encrypted connection.
    QVERIFY(lpadmin({QStringLiteral("-p"), gone, QStringLiteral("-E"), QStringLiteral("-v"),
                     QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                     QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")}));
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    AppState state;
    state.doc.stock = addressStock();
    state.doc.Objects << rectangleObject();
    tamion::ScriptedPrompter prompter;
    PrintJob job;
    frmPrint dialog(state, nullptr, prompter, job);
    dialog.show();
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("cboPrinter"));
    const int queue = printers->findText(gone);
    // Cleans up ahead of the check, because a failing QVERIFY returns at once and would leave the
    // extra queue on the system.
    if (queue < 0) lpadmin({QStringLiteral("-x"), gone});
    QVERIFY(queue >= 0);
    printers->setCurrentIndex(queue);
    // Must stay between selecting the queue and clicking print. Removed earlier, it would not be
    // there to select.
    QVERIFY(lpadmin({QStringLiteral("-x"), gone}));

    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);
    QCOMPARE(prompter.shownTexts(), QStringList{PrinterMissingMessage});
    QCOMPARE(prompter.shown().first().icon, tamion::MsgIcon::Error);
    QVERIFY(dialog.isVisible()); // nothing printed: the dialog stays open
}

void TestCupsPrint::spooledPagesMatchThePreview() {
    // A linked design, 2 copies each in passes from start position 5: previewed to the last page, then
    // printed to the queue; every spooled page has labels in exactly the cells its preview page showed.
    tamion::print::installKoreanFontAliases();
    QTemporaryDir dir;
    // One temporary directory serves both the settings and the list file.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    const QString listPath = dir.filePath(QStringLiteral("members.adb"));
    QList<fixtures::ListRow> rows;
    for (int i = 1; i <= 25; ++i)
        rows << fixtures::ListRow{true, {QStringLiteral("사람%1").arg(i)}};
    fixtures::makeListFile(listPath, {QStringLiteral("이름")}, rows);
    AppState state;
    state.doc.stock = addressStock();
    state.doc.Objects << rectangleObject();
    tamion::ScriptedPrompter prompter;
    ScriptedListChooser chooser;
    ListLink list(state.doc.link, prompter, chooser);
    QVERIFY(list.wlOpenDataSource(listPath, dbListFile, TextFormat{}));
    PrintJob job;
    frmPrint dialog(state, &list, prompter, job);
    dialog.show();
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("cboPrinter"));
    printers->setCurrentIndex(printers->findText(Queue));
    dialog.Text1(2)->selectAll();
    // This field takes the copies per record, and Text1(6) below takes the start position.
    QTest::keyClicks(dialog.Text1(2), QStringLiteral("2"));
    dialog.findChild<QRadioButton*>(QStringLiteral("optPasses"))->setChecked(true);
    dialog.Text1(6)->selectAll();
    QTest::keyClicks(dialog.Text1(6), QStringLiteral("5"));

    QList<QSet<QPair<int, int>>> previewCells;
    // Queued before the click because the preview is modal: the click returns only once the
    // preview closes, so this has to run inside the preview's event loop. The reject() at the end
    // lets the click return. A failing QVERIFY in here leaves only the lambda, and the page count
    // checked after the click then catches the empty list.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<frmPreView*>(QApplication::activeModalWidget());
        QVERIFY(preview);
        preview->setZoom(0);
        // Twips per mm divided by twips per pixel. At 96 dpi that is about 56.7 / 15 = 3.78 pixels
        // per mm, which fits the picture only at the zoom set just before.
        const double pixelsPerMm = TwipsPerMm / tamion::print::twipsPerPixel(preview->logicalDpiX());
        auto* next = preview->findChild<QToolButton*>(QStringLiteral("cmdNext"));
        // The preview opens on its first page, so the next button is clicked only from page 2 on.
        for (int page = 1; page <= job.PageCount; ++page) {
            if (page > 1) QTest::mouseClick(next, Qt::LeftButton);
            previewCells << inkedCells(preview->page(), state.doc.stock, pixelsPerMm);
        }
        preview->reject();
    });
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdPreview")), Qt::LeftButton);
    // That makes 54 cells, filling the sheets with 24, 24 and 6.
    QCOMPARE(previewCells.size(), 3); // 4 cells skipped + 50 labels on sheets of 24

    const tamion::test::CupsPdfJobs jobs(tamion::print::PrintDocumentName);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);
    QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.shownTexts().join(u'|')));
    const QString spooled = jobs.waitForNew();
    QVERIFY2(!spooled.isEmpty(), qPrintable(jobs.missingJobReport()));
    // Preview and print differ in resolution, so cell positions are compared and not pixels. On
    // the first page both should begin at row 1, column 1, the fifth cell counted along the rows
    // from zero-based indices.
    const QList<QImage> pages = pdfPages(spooled, 72);
    QCOMPARE(pages.size(), previewCells.size());
    for (int page = 0; page < pages.size(); ++page)
        QCOMPARE(inkedCells(pages[page], state.doc.stock, 72 / 25.4), previewCells[page]);
    QFile::remove(spooled);
}

// Prints the margin test page from the dialog with no objects in the design, and measures the
// distance between its corner marks.
void TestCupsPrint::marginPageGoesToThePrinter() {
    tamion::print::installKoreanFontAliases();
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    AppState state;
    state.doc.stock = addressStock();
    tamion::ScriptedPrompter prompter;
    PrintJob job;
    frmPrint dialog(state, nullptr, prompter, job);
    dialog.show();
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("cboPrinter"));
    printers->setCurrentIndex(printers->findText(Queue));
    const tamion::test::CupsPdfJobs jobs(tamion::print::PrintDocumentName);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdMarginTest")), Qt::LeftButton);
    QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.shownTexts().join(u'|')));
    const QString spooled = jobs.waitForNew();
    QVERIFY2(!spooled.isEmpty(), qPrintable(jobs.missingJobReport()));
    QCOMPARE(pdfInfo(spooled).pages, 1);
    // The spooler's PDF keeps the glyphs but not their text: the five lines are there as words.
    QVERIFY(pdfWords(spooled, 1).size() >= 40);
    // The two corners: one at the printable origin, one 180 mm across and 250 mm down from it.
    const QList<QImage> page = pdfPages(spooled, 72);
    QCOMPARE(page.size(), 1);
    const QRect ink = inkBox(page[0]);
    const double dotsPerMm = 72 / 25.4;
    // At 72 dpi the marks should lie about 510 pixels apart across and 709 down, give or take 3
    // pixels, or about 1 mm. The origin itself depends on the printer's margins, so it need only
    // be within 20 pixels, about 7 mm, of the paper's edges.
    QVERIFY2(ink.left() < 20 && ink.top() < 20 && qAbs(ink.right() - ink.left() - 180 * dotsPerMm) < 3 &&
                 qAbs(ink.bottom() - ink.top() - 250 * dotsPerMm) < 3,
             qPrintable(QStringLiteral("%1,%2 - %3,%4")
                            .arg(ink.left())
                            .arg(ink.top())
                            .arg(ink.right())
                            .arg(ink.bottom())));
    QVERIFY(dialog.isVisible()); // the dialog stays open
    QFile::remove(spooled);
}

void TestCupsPrint::listPrintGoesToTheQueue() {
    // The list manager's grid, printed as a table from its window to the queue: as many pages as it said.
    tamion::print::installKoreanFontAliases();
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    // Written after the configuration directory is redirected, so it lands in the temporary one,
    // and before the list manager is built.
    tamion::setSettingText(QStringLiteral("DataForm"), QStringLiteral("Mode"), QStringLiteral("1"));
    const QString listPath = dir.filePath(QStringLiteral("members.adb"));
    QList<fixtures::ListRow> rows;
    for (int i = 1; i <= 120; ++i)
        rows << fixtures::ListRow{true, {QStringLiteral("사람%1").arg(i), QStringLiteral("서울")}};
    fixtures::makeListFile(listPath, {QStringLiteral("이름"), QStringLiteral("주소")}, rows);
    tamion::ScriptedPrompter prompter;
    ScriptedListChooser chooser;
    ScriptedListPicker picker;
    DataLink link;
    ListLink list(link, prompter, chooser);
    QVERIFY(list.wlOpenDataSource(listPath, dbListFile, TextFormat{}));
    // The print window writes the chosen queue's name back here, as checked below, so this
    // variable has to outlive the window.
    QString printerName;
    DataInputActions actions;
    // The manager calls this with itself and a function that yields the sheet to print. Making the
    // manager the window's parent lets findChild reach the window below and has it deleted
    // together with the manager.
    actions.listPrint = [&](QWidget* manager, std::function<ListSheet()> sheet) -> QWidget* {
        return new frmPrintSheet(printerName, prompter, std::move(sheet), manager);
    };
    auto* manager = new frmDataInput(list, picker, actions);
    QVERIFY(manager->wlOpen());
    manager->show();
    QTest::mouseClick(manager->control(QStringLiteral("cmdListPrint")), Qt::LeftButton);
    auto* window = manager->findChild<frmPrintSheet*>();
    QVERIFY(window);
    auto* printers = window->findChild<QComboBox*>(QStringLiteral("cboPrinter"));
    QVERIFY(printers->isEnabled());
    const int queue = printers->findText(Queue);
    QVERIFY2(queue >= 0, "the fixture's cups-pdf queue is missing");
    printers->setCurrentIndex(queue);
    QCOMPARE(printerName, Queue);
    // The end of the page range the window offers, read before printing and later compared with
    // the spooled PDF. Text that is no number would give 0 and fail the next check, which also
    // makes sure the 120 rows really need more than one page.
    const int pages = window->findChild<QLineEdit*>(QStringLiteral("txtTo"))->text().toInt();
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));

    const tamion::test::CupsPdfJobs jobs(ListPrintTitle); // the list's jobs have a name of their own
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);
    QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.shownTexts().join(u'|')));
    QVERIFY(prompter.fileRequests().isEmpty()); // to the printer, not a file
    const QString spooled = jobs.waitForNew();
    QVERIFY2(!spooled.isEmpty(), qPrintable(jobs.missingJobReport()));
    QCOMPARE(pdfInfo(spooled).pages, pages);
    QFile::remove(spooled);
    manager->discard();
    // The manager was created without a parent, so it is deleted by hand; its print window goes
    // with it.
    delete manager;
}

// Creates the QApplication that the windows need, then runs the slots in the order they are
// declared.
QTEST_MAIN(TestCupsPrint)
#include "tst_cups_print.moc"
