/*
 * Drives the print dialog and the preview window by keys and mouse clicks, and compares what they
 * show with what the print run plans or writes. Each test builds a fresh Harness and hands its
 * session, list link, prompter and job to the window, then reads the results back from them. The
 * list files are made once in initTestCase and shared; a test that links none of them exercises
 * the unlinked mode. Messages and file questions go to the scripted prompter, so answers must be
 * queued before the click that leads to them.
 */
#include "../lists/ListFixtures.h"
#include "../lists/ScriptedListChooser.h"
#include "PdfRaster.h"
#include "PrintFixtures.h"
#include "document/Geometry.h"
#include "document/session/AppState.h"
#include "lists/ListLink.h"
#include "lists/SourceKinds.h"
#include "print/FontAliases.h"
#include "print/SessionPrint.h"
#include "print/SheetMap.h"
#include "print/ui/frmPreView.h"
#include "print/ui/frmPrint.h"
#include "prompt/ScriptedPrompter.h"
#include "settings/Settings.h"
#include "stock/ui/SheetMapView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace drenvik;
using namespace printfixtures;
using tamion::ScriptedPrompter;

namespace {

// A design with its session, live link and scripted answers, as the design window holds them.
struct Harness {
    AppState state;
    ScriptedPrompter prompter;
    ScriptedListChooser chooser;
    // Declared after the session, the prompter and the chooser because it is built from them.
    // Members are destroyed in reverse order, so the link goes before the things it refers to.
    ListLink list{state.doc.link, prompter, chooser};
    PrintJob job;

    // The rectangle puts ink on each label, which is what inkedCells looks for in a rendered page.
    Harness() {
        state.doc.stock = addressStock();
        state.doc.Objects << rectangleObject();
    }
    // Callers check the result, since the record counts they expect later depend on the list being
    // open.
    bool link(const QString& path) {
        return list.wlOpenDataSource(path, dbListFile, TextFormat{TextFormat::Comma, QString(), true});
    }
};

// Writes records numbered from 1. With unselectedEvery 3, records 3, 6, 9 and so on are not marked
// for printing, so a list of 40 has 13 unmarked and 27 marked. Zero marks them all, and is tested
// first because it cannot be a divisor.
void makeList(const QString& path, int count, int unselectedEvery = 0) {
    QList<fixtures::ListRow> rows;
    for (int i = 1; i <= count; ++i)
        rows << fixtures::ListRow{unselectedEvery == 0 || i % unselectedEvery != 0,
                                  {QStringLiteral("사람%1").arg(i), QStringLiteral("서울 %1번지").arg(i)}};
    fixtures::makeListFile(path, {QStringLiteral("이름"), QStringLiteral("주소")}, rows);
}

// Looks a widget up by its object name. A name that is not found is written to the log before null
// is returned, so the log shows which one the window lacks.
template <typename T> T* child(QWidget* window, const QString& name) {
    T* found = window->findChild<T*>(name);
    if (!found) qWarning("no %s", qPrintable(name));
    return found;
}

// Types into a box as a user does: select all, type, leave with Tab.
void typeInto(QLineEdit* box, const QString& text) {
    // The focus stays in the box when this returns. A check made on leaving the box therefore runs
    // only when another widget takes the focus or the caller sends a key such as Return.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
}

// A check box or option, clicked on its mark.
void tick(QWidget* widget) {
    // A check box reacts only over its mark and label. In a wide widget the centre can lie past
    // the end of the label, so the click goes 8 pixels from the left edge.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
}

// The last page the run itself produces with the job the dialog collected (what --plan's last line says).
int runPages(Harness& harness) {
    // Reads the job as it stands, so the dialog must have collected its options before this is
    // called. The callback ignores the placements because only the page total is wanted.
    PrintRunContext context = printRunContext(harness.state, &harness.list, harness.prompter);
    return wlPlanRun(context, harness.job, [](const LabelPlacement&) {}).pages;
}

// The cells the plan puts on one page.
QSet<QPair<int, int>> plannedCells(const RunPlan& plan, int page) {
    // Pairs are row first, then column, to match what inkedCells returns. A set leaves out the
    // order in which the labels are placed, so only the positions are compared.
    QSet<QPair<int, int>> cells;
    for (const LabelPlacement& label : plan.pageLabels(page))
        cells.insert({label.row, label.col});
    return cells;
}

// Runs `act` on the modal window once it is up (the dialog's own exec() is running then).
void whenModal(const std::function<void(QWidget*)>& act) {
    // Call this before the click that opens the window. That click does not return until the
    // window closes, so the timer has to be waiting already and fires inside the window's own
    // event loop. The function is copied into the timer, but whatever it captures by reference
    // must outlive that click.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        act(modal);
    });
}

} // namespace

// Qt Test runs the slots in the order declared here, and one object serves them all, so the list
// files and the stored settings carry over from one test to the next.
class TestPrintDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void summaryCountsWhatTheRunPrints_data();
    void summaryCountsWhatTheRunPrints();
    void summaryLine();
    void rangeBoxesAreNormalised();
    void badInputIsRefused_data();
    void badInputIsRefused();
    void mapClickSetsTheStart();
    void marginsAreStoredAndShownAgain();
    void designWithoutStockCannotPrint();
    void withoutPrinterThePagesGoToPdf();
    void cancellingLeavesNoFile();
    void previewShowsThePlannedCells();
    void previewPagingAndPageBox();
    void previewZoomsByClicks();
    void unlinkedPreviewShowsOnePage();

private:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
    // Holds the settings for the whole run: margins stored by one test are there for windows
    // opened in later ones.
    QTemporaryDir settings_;
};

void TestPrintDialog::initTestCase() {
    QVERIFY(dir_.isValid());
    // No spooler answers: the dialog meets a system without printers (the CUPS test has the real queue).
    qputenv("CUPS_SERVER", "127.0.0.1:9");
    // Set before the first window is built, so that no setting is read from or written to the
    // user's own configuration.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings_.path()));
    tamion::print::installKoreanFontAliases();
    makeList(path(QStringLiteral("ten.adb")), 10);
    makeList(path(QStringLiteral("twenty.adb")), 20);
    makeList(path(QStringLiteral("twentyfive.adb")), 25);
    makeList(path(QStringLiteral("forty.adb")), 40, 3); // every third record not marked for printing
}

// The table holds no expected page totals. The test compares the dialog's figure with the run's
// own, so a new row needs only its inputs.
void TestPrintDialog::summaryCountsWhatTheRunPrints_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("copies");
    QTest::addColumn<QString>("order"); // optTogether, optPasses
    QTest::addColumn<bool>("newPage");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("range"); // "from-to", empty: none
    QTest::addColumn<bool>("down");
    const QString together = QStringLiteral("optTogether"), passes = QStringLiteral("optPasses");
    // 10 records twice make 20 labels, which fit one sheet of 24 cells.
    QTest::newRow("together") << "ten.adb" << 3 << 8 << "2" << together << false << "1"
                              << "" << false;
    // Five cells are skipped, and 5 + 20 = 25 is one more than a sheet holds, so a second one is
    // needed.
    QTest::newRow("together, start 6") << "ten.adb" << 3 << 8 << "2" << together << false << "6"
                                       << "" << false;
    // Only the last cell of the first sheet is free: 23 skipped + 60 labels = 83 cells, which
    // takes four sheets of 24.
    QTest::newRow("passes, start 24") << "twenty.adb" << 3 << 8 << "3" << passes << false << "24"
                                      << "" << false;
    QTest::newRow("new page, together, start 5") << "ten.adb" << 3 << 8 << "3" << together << true << "5"
                                                 << "" << false;
    QTest::newRow("new page, together, start 23") << "ten.adb" << 3 << 8 << "2" << together << true << "23"
                                                  << "" << false;
    QTest::newRow("new page, passes, start 5") << "forty.adb" << 3 << 8 << "2" << passes << true << "5"
                                               << "" << false;
    QTest::newRow("new page, passes, start 9") << "twenty.adb" << 2 << 5 << "2" << passes << true << "9"
                                               << "" << true;
    // Records 4 to 21 are 18 labels. With two cells skipped they end at cell 20, still on the
    // first sheet.
    QTest::newRow("range") << "twentyfive.adb" << 3 << 8 << "1" << together << false << "3"
                           << "4-21" << false;
    QTest::newRow("range, passes, new page, down") << "forty.adb" << 2 << 4 << "2" << passes << true << "3"
                                                   << "5-30" << true;
    // The smallest grid: 20 labels cannot share sheets, so the count must reach at least 20.
    QTest::newRow("one cell a sheet") << "ten.adb" << 1 << 1 << "2" << passes << true << "1"
                                      << "" << false;
}

void TestPrintDialog::summaryCountsWhatTheRunPrints() {
    QFETCH(QString, list);
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(QString, copies);
    QFETCH(QString, order);
    QFETCH(bool, newPage);
    QFETCH(QString, start);
    QFETCH(QString, range);
    QFETCH(bool, down);
    Harness harness;
    // The grid is changed before the dialog is built, so the dialog opens on the row's sheet and
    // not on the 3 by 8 one from Harness.
    harness.state.doc.stock.Cols = qint16(cols);
    harness.state.doc.stock.Rows = qint16(rows);
    QVERIFY(harness.link(path(list)));
    frmPrint dialog(harness.state, &harness.list, harness.prompter, harness.job);
    dialog.show();
    typeInto(dialog.Text1(2), copies);
    tick(child<QRadioButton>(&dialog, order));
    child<QCheckBox>(&dialog, QStringLiteral("chkNewPage"))->setChecked(newPage);
    if (!range.isEmpty()) {
        // Ticked before the typing below, because the range boxes are disabled until then and a
        // disabled box takes no keys.
        child<QCheckBox>(&dialog, QStringLiteral("chkRange"))->setChecked(true);
        typeInto(dialog.Text1(5), range.section(u'-', 0, 0));
        typeInto(dialog.Text1(7), range.section(u'-', 1, 1));
    }
    child<QCheckBox>(&dialog, QStringLiteral("chkDown"))->setChecked(down);
    typeInto(dialog.Text1(6), start);

    // The job's page count already follows the typing, before the options are collected. The
    // summary line, the count after collecting and the count from planning the run must then all
    // give this same figure.
    const int shown = harness.job.PageCount;
    QVERIFY(dialog.summaryText().endsWith(QStringLiteral("(%1 장)").arg(shown)));
    QVERIFY(dialog.wlGetPrintOptions());
    QCOMPARE(harness.job.PageCount, shown);
    QCOMPARE(runPages(harness), shown);
    QVERIFY(harness.prompter.shown().isEmpty());
}

void TestPrintDialog::summaryLine() {
    Harness harness;
    QVERIFY(harness.link(path(QStringLiteral("ten.adb"))));
    frmPrint dialog(harness.state, &harness.list, harness.prompter, harness.job);
    dialog.show();
    QCOMPARE(dialog.summaryText(), QStringLiteral("10 개 / 10 매 (1 장)"));
    typeInto(dialog.Text1(2), QStringLiteral("2"));
    // Four cells are skipped and 20 labels follow, which fills the 24 cells exactly, so the
    // summary still says one sheet.
    typeInto(dialog.Text1(6), QStringLiteral("5"));
    QCOMPARE(dialog.summaryText(), QStringLiteral("10 개 / 20 매 (1 장)"));
    QCOMPARE(child<QLabel>(&dialog, QStringLiteral("lblSummary"))->text(), dialog.summaryText());
    // Five places used, nineteen left: the twentieth label goes to a second sheet.
    typeInto(dialog.Text1(6), QStringLiteral("6"));
    QCOMPARE(dialog.summaryText(), QStringLiteral("10 개 / 20 매 (2 장)"));
    // The start position reaches the design's stock and the sheet map as it is typed, without
    // waiting for the print command.
    QCOMPARE(harness.state.doc.stock.StartPos, qint16(6));
    QCOMPARE(child<SheetMapView>(&dialog, QStringLiteral("picLabel"))->startPos(), 6);
    // The up-down steps the box; the linked frame is the one shown.
    click(child<QWidget>(&dialog, QStringLiteral("UpDown_2"))->findChild<QWidget*>(QStringLiteral("up")));
    QCOMPARE(dialog.Text1(2)->text(), QStringLiteral("3"));
    // Three copies make 30 labels. With the five skipped cells that is 35, still within the 48
    // cells of two sheets.
    QCOMPARE(dialog.summaryText(), QStringLiteral("10 개 / 30 매 (2 장)"));
    QVERIFY(child<QWidget>(&dialog, QStringLiteral("fraLinked"))->isVisible());
    QVERIFY(!child<QWidget>(&dialog, QStringLiteral("fraUnlinked"))->isVisible());
}

void TestPrintDialog::rangeBoxesAreNormalised() {
    Harness harness;
    QVERIFY(harness.link(path(QStringLiteral("twenty.adb"))));
    frmPrint dialog(harness.state, &harness.list, harness.prompter, harness.job);
    dialog.show();
    QCOMPARE(dialog.Text1(7)->text(), QStringLiteral("20"));
    QVERIFY(!dialog.Text1(5)->isEnabled());
    tick(child<QCheckBox>(&dialog, QStringLiteral("chkRange")));
    QVERIFY(dialog.Text1(5)->isEnabled());
    // 30 lies past the 20 records and also past the end typed next. Leaving the boxes limits it to
    // 20 and then puts the two ends in order, giving 5 to 20.
    typeInto(dialog.Text1(5), QStringLiteral("30"));
    typeInto(dialog.Text1(7), QStringLiteral("5"));
    QTest::keyClick(dialog.Text1(7), Qt::Key_Return); // leaving the box checks the range
    QCOMPARE(dialog.Text1(5)->text(), QStringLiteral("5"));
    QCOMPARE(dialog.Text1(7)->text(), QStringLiteral("20"));
    // Records 5 to 20 make 16 labels, while the first figure goes on counting the whole list.
    QCOMPARE(dialog.summaryText(), QStringLiteral("20 개 / 16 매 (1 장)"));
}

// The box column is the index given to Text1: 2 is the copies, 3 and 9 are margins, 5 and 7 the
// two ends of the range, 6 the start position. Only the beginning of each message is compared, so
// a row need not give the rest.
void TestPrintDialog::badInputIsRefused_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("copies not a number") << 2 << "two"
                                         << "올바른 숫자가 아닙니다.";
    QTest::newRow("copies 0") << 2 << "0"
                              << "숫자가 너무 작습니다.";
    // One past the 24 cells of the sheet.
    QTest::newRow("start past the sheet") << 6 << "25"
                                          << "숫자가 너무 큽니다.";
    QTest::newRow("start 0") << 6 << "0"
                             << "숫자가 너무 작습니다.";
    QTest::newRow("margin not a number") << 3 << "4mm"
                                         << "올바른 숫자가 아닙니다.";
    QTest::newRow("margin too wide") << 9 << "80"
                                     << "입력 가능 범위는 0부터 50까지";
    // One past the ten records of the list.
    QTest::newRow("range past the list") << 7 << "11"
                                         << "숫자가 너무 큽니다.";
    QTest::newRow("range reversed") << 5 << "8"
                                    << "레코드 인쇄 범위의 시작이 끝보다 뒤에 있습니다.";
}

void TestPrintDialog::badInputIsRefused() {
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Harness harness;
    QVERIFY(harness.link(path(QStringLiteral("ten.adb"))));
    frmPrint dialog(harness.state, &harness.list, harness.prompter, harness.job);
    dialog.show();
    // A widget reports the focus only while its window is the active one, and the last check here
    // asks for it.
    QApplication::setActiveWindow(&dialog);
    child<QCheckBox>(&dialog, QStringLiteral("chkRange"))->setChecked(true);
    // Gives the range an end of 7, so that the start of 8 in the last row is reversed. The row for
    // box 7 types over it.
    typeInto(dialog.Text1(7), QStringLiteral("7"));
    typeInto(dialog.Text1(box), text);
    // Copied after the typing, so the later comparison shows that the refused command itself left
    // the number of copies alone.
    const PrintJob before = harness.job;
    if (box == 5 || box == 7)
        // Leaving a range box puts the range in order; only Alt+P from the box itself brings it to the print
        // command as typed: the command is called here as that key does.
        QVERIFY(!dialog.wlGetPrintOptions());
    else
        click(child<QPushButton>(&dialog, QStringLiteral("cmdPrint")));
    QCOMPARE(harness.prompter.shown().size(), 1);
    QVERIFY2(harness.prompter.shown().first().text.startsWith(message),
             qPrintable(harness.prompter.shown().first().text));
    QCOMPARE(harness.prompter.shown().first().icon, tamion::MsgIcon::Warning);
    // With no printer, printing asks for a PDF file name first. No such request means the command
    // stopped before any output was begun.
    QVERIFY(harness.prompter.fileRequests().isEmpty()); // nothing printed
    QVERIFY(dialog.isVisible());
    QCOMPARE(harness.job.Copies, before.Copies);
    QVERIFY(dialog.Text1(box)->hasFocus() || box == 5);
}

void TestPrintDialog::mapClickSetsTheStart() {
    Harness harness;
    frmPrint dialog(harness.state, &harness.list, harness.prompter, harness.job);
    dialog.show();
    auto* map = child<SheetMapView>(&dialog, QStringLiteral("picLabel"));
    // The tab is switched and the window exposed before the map's surface is read, so that the
    // cell positions worked out below belong to the size the widget finally has.
    child<QTabWidget>(&dialog, QStringLiteral("sstPrint"))->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const auto surface = map->surface();
    const auto layout = tamion::print::sheetMapLayout(sheetGeometry(harness.state.doc.stock), surface);
    // The cells come from the layout functions and the widget's own surface, not from fixed
    // pixels, so the test follows a change in the map's size.
    const auto cells = tamion::print::sheetMapCells(sheetGeometry(harness.state.doc.stock), layout, 1,
                                                    tamion::print::PrintOrder::Across);
    const auto fifth = std::find_if(cells.begin(), cells.end(), [](const auto& c) { return c.number == 5; });
    QVERIFY(fifth != cells.end());
    const QPointF centre = QRectF(fifth->twips).center();
    // Cells are measured in twips and the mouse in pixels, so each coordinate is divided by the
    // surface's own ratio for that direction.
    QTest::mouseClick(
        map, Qt::LeftButton, {},
        QPoint(int(centre.x() / surface.twipsPerPixelX), int(centre.y() / surface.twipsPerPixelY)));
    QCOMPARE(dialog.Text1(6)->text(), QStringLiteral("5"));
    QCOMPARE(harness.state.doc.stock.StartPos, qint16(5));
    // 0 is not a valid start. The map shows 1 instead while the box holds the bad number.
    typeInto(dialog.Text1(6), QStringLiteral("0"));
    QCOMPARE(map->startPos(), 1);
}

void TestPrintDialog::marginsAreStoredAndShownAgain() {
    Harness harness;
    {
        // This dialog is destroyed before the second is built, so what the second shows cannot
        // come from the widgets of the first.
        frmPrint dialog(harness.state, &harness.list, harness.prompter, harness.job);
        dialog.show();
        // 4 and 0 are the values shown while no margins are stored, so a test that runs earlier
        // must not store others.
        QCOMPARE(dialog.Text1(3)->text(), QStringLiteral("4"));
        QCOMPARE(dialog.Text1(8)->text(), QStringLiteral("0"));
        typeInto(dialog.Text1(3), QStringLiteral("7.5"));
        typeInto(dialog.Text1(9), QStringLiteral("2"));
        tick(child<QCheckBox>(&dialog, QStringLiteral("chkKeepPrinter")));
        // Closing without printing is enough to store the margins and the check box.
        click(child<QPushButton>(&dialog, QStringLiteral("cmdClose")));
        QVERIFY(!dialog.isVisible());
    }
    QCOMPARE(tamion::settingText(QStringLiteral("print"), QStringLiteral("topmargin")),
             QStringLiteral("7.5"));
    // The check box is stored as the text True, under a key that does not resemble the widget's
    // name.
    QCOMPARE(tamion::settingText(QStringLiteral("print"), QStringLiteral("PrinterErr")),
             QStringLiteral("True"));
    frmPrint again(harness.state, &harness.list, harness.prompter, harness.job);
    QCOMPARE(again.Text1(3)->text(), QStringLiteral("7.5"));
    QCOMPARE(again.Text1(9)->text(), QStringLiteral("2"));
    QVERIFY(child<QCheckBox>(&again, QStringLiteral("chkKeepPrinter"))->isChecked());
}

void TestPrintDialog::designWithoutStockCannotPrint() {
    Harness harness;
    // A stock with nothing set replaces the one from Harness.
    harness.state.doc.stock = LabelStock{};
    frmPrint dialog(harness.state, &harness.list, harness.prompter, harness.job);
    dialog.show();
    // Waits for the message, because it need not have been shown yet when show() returns.
    QTRY_COMPARE(harness.prompter.shownTexts(), QStringList{NoStockToPrintMessage});
    QVERIFY(!child<QPushButton>(&dialog, QStringLiteral("cmdPrint"))->isEnabled());
    QVERIFY(!child<QPushButton>(&dialog, QStringLiteral("cmdPreview"))->isEnabled());
    QVERIFY(child<QPushButton>(&dialog, QStringLiteral("cmdClose"))->isEnabled());
}

void TestPrintDialog::withoutPrinterThePagesGoToPdf() {
    // No spooler answers here: the dialog opens all the same and offers a PDF file.
    Harness harness;
    frmPrint dialog(harness.state, &harness.list, harness.prompter, harness.job);
    dialog.show();
    auto* printers = child<QComboBox>(&dialog, QStringLiteral("cboPrinter"));
    QVERIFY(!printers->isEnabled());
    QCOMPARE(printers->currentText(), NoPrinterEntry);
    QVERIFY(child<QWidget>(&dialog, QStringLiteral("fraUnlinked"))->isVisible());
    QVERIFY(child<QRadioButton>(&dialog, QStringLiteral("optPages"))->isChecked());
    // With no list linked, this box gives the number of whole sheets, and the copies are worked
    // out from it: 2 x 24 = 48.
    typeInto(dialog.Text1(1), QStringLiteral("2"));
    const QString pdf = path(QStringLiteral("pages.pdf"));
    // Queued beforehand, because the click below asks for the file and prints to it before it
    // returns.
    harness.prompter.queueFile(pdf);
    click(child<QPushButton>(&dialog, QStringLiteral("cmdPrint")));
    QCOMPARE(harness.job.Copies, qint16(48)); // two whole sheets of 3 x 8
    QCOMPARE(harness.job.PageCount, qint16(2));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(pdfInfo(pdf).pages, 2);
}

void TestPrintDialog::cancellingLeavesNoFile() {
    Harness harness;
    QVERIFY(harness.link(path(QStringLiteral("forty.adb"))));
    frmPrint dialog(harness.state, &harness.list, harness.prompter, harness.job);
    dialog.show();
    typeInto(dialog.Text1(2), QStringLiteral("1"));
    const QString pdf = path(QStringLiteral("cancelled.pdf"));
    harness.prompter.queueFile(pdf);
    bool cancelled = false;
    // The progress dialog's cancel button, pressed as soon as it shows.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        // Looked up again at each pass, because the progress dialog appears only after printing
        // has begun.
        if (auto* progress = dialog.findChild<QProgressDialog*>(QStringLiteral("printProgress"));
            progress && progress->isVisible() && !cancelled) {
            // Set before the click, so that an event loop pass during the click cannot press the
            // button a second time.
            cancelled = true;
            click(progress->findChild<QPushButton*>());
        }
    });
    poll.start(0); // runs at every pass of the event loop
    // Returns only when the run has ended. The timer above gets its turn because events are
    // handled while the pages are printed.
    click(child<QPushButton>(&dialog, QStringLiteral("cmdPrint")));
    poll.stop();
    QVERIFY(cancelled);
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(dialog.isVisible()); // nothing printed: the dialog stays
    QVERIFY(harness.prompter.shown().isEmpty());
}

void TestPrintDialog::previewShowsThePlannedCells() {
    // 2 copies each in passes from start position 5, previewed from the dialog and paged to the last page.
    Harness harness;
    QVERIFY(harness.link(path(QStringLiteral("twentyfive.adb"))));
    frmPrint dialog(harness.state, &harness.list, harness.prompter, harness.job);
    dialog.show();
    typeInto(dialog.Text1(2), QStringLiteral("2"));
    tick(child<QRadioButton>(&dialog, QStringLiteral("optPasses")));
    typeInto(dialog.Text1(6), QStringLiteral("5"));
    // Works on a copy of the job with the copies and the order set by hand, because the dialog's
    // choices need not be in the job until it collects them. The start position needs no such
    // step: typing it has already put it into the stock.
    const RunPlan plan = [&] {
        PrintJob job = harness.job;
        job.Copies = 2;
        job.CopiesTogether = false;
        return wlPlanRunLabels(printRunContext(harness.state, &harness.list, harness.prompter), job);
    }();
    QCOMPARE(plan.pages(), 3); // 4 used + 50 labels = 54 cells of 24
    bool checked = false;
    // Set up before the preview button is clicked further down, since that click blocks while the
    // preview is open.
    whenModal([&](QWidget* window) {
        auto* preview = qobject_cast<frmPreView*>(window);
        QVERIFY(preview);
        auto* pageBox = child<QLineEdit>(preview, QStringLiteral("txtPageNum"));
        QCOMPARE(pageBox->text(), QStringLiteral("1/3"));
        // Opened from the print dialog, the preview starts at half size, whatever the session's
        // own ratio is.
        QCOMPARE(preview->viewScale(), 0.5f);
        // Entry 0 is 100%. The pixels per millimetre below come from the screen's resolution
        // alone, so they match the page only at full size.
        preview->setZoom(0);
        const double pixelsPerMm = TwipsPerMm / tamion::print::twipsPerPixel(preview->logicalDpiX());
        // The start at cell 5 leaves 20 labels for page 1, a full 24 for page 2 and the last 6 for
        // page 3.
        for (int page = 1; page <= 3; ++page) {
            if (page > 1) click(child<QToolButton>(preview, QStringLiteral("cmdNext")));
            QCOMPARE(pageBox->text(), QStringLiteral("%1/3").arg(page));
            QCOMPARE(inkedCells(preview->page(), harness.state.doc.stock, pixelsPerMm),
                     plannedCells(plan, page));
        }
        // A failed check inside the function leaves only the function, not the test. This flag,
        // set after the last page, tells the test that the whole comparison took place.
        checked = true;
        click(child<QPushButton>(preview, QStringLiteral("cmdClose")));
    });
    click(child<QPushButton>(&dialog, QStringLiteral("cmdPreview")));
    QVERIFY(checked);
    QVERIFY(dialog.isVisible()); // the print dialog stays open
    QCOMPARE(harness.state.ViewScale, 1.0f);
}

void TestPrintDialog::previewPagingAndPageBox() {
    Harness harness;
    QVERIFY(harness.link(path(QStringLiteral("twentyfive.adb"))));
    // A ratio unlike the preview's own, so that the checks below can show that neither one affects
    // the other.
    harness.state.ViewScale = 1.5f;
    frmPreView preview(harness.state, &harness.list, harness.prompter, harness.job,
                       PreviewOpening::FromDesignWindow);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto* pageBox = child<QLineEdit>(&preview, QStringLiteral("txtPageNum"));
    // 25 records, one copy each, on sheets of 24 cells.
    QCOMPARE(harness.job.PageCount, qint16(2));
    QCOMPARE(pageBox->text(), QStringLiteral("1/2"));
    QCOMPARE(child<QComboBox>(&preview, QStringLiteral("cboReduce"))->currentText(), QStringLiteral("100%"));
    QVERIFY(!child<QLabel>(&preview, QStringLiteral("lblNote"))->isVisible());
    QTest::keyClick(&preview, Qt::Key_PageDown);
    QCOMPARE(pageBox->text(), QStringLiteral("2/2"));
    // Going forward from the last page changes nothing.
    click(child<QToolButton>(&preview, QStringLiteral("cmdNext")));
    QCOMPARE(pageBox->text(), QStringLiteral("2/2"));
    QTest::keyClick(&preview, Qt::Key_Home);
    QCOMPARE(pageBox->text(), QStringLiteral("1/2"));
    click(child<QToolButton>(&preview, QStringLiteral("cmdLast")));
    QCOMPARE(harness.job.PreviewPage, qint16(2));
    // Page 2 holds the 25th record alone.
    const double pixelsPerMm = TwipsPerMm / tamion::print::twipsPerPixel(preview.logicalDpiX());
    QCOMPARE(inkedCells(preview.page(), harness.state.doc.stock, pixelsPerMm),
             (QSet<QPair<int, int>>{{0, 0}}));

    // Each wrong entry has its own message: past the last page, below the first, and not a number.
    const struct {
        QString typed, message;
    } wrong[] = {
        {QStringLiteral("3"), QStringLiteral("입력하신 값이 실제 페이지수를 초과합니다.\n다시 입력하십시요")},
        {QStringLiteral("0"), QStringLiteral("입력하신 값이 너무 작습니다.\n다시 입력하십시요")},
        {QStringLiteral("two"), QStringLiteral("입력하신 값을 올바른 숫자가 아닙니다.\n다시 입력하십시요")}};
    for (const auto& entry : wrong) {
        // Cleared for each entry, so that the list of messages compared below holds just the one
        // this entry caused.
        harness.prompter.clear();
        typeInto(pageBox, entry.typed);
        QTest::keyClick(pageBox, Qt::Key_Return);
        QCOMPARE(harness.prompter.shownTexts(), QStringList{entry.message});
        QCOMPARE(harness.prompter.shown().first().title, PageInputErrorTitle);
        // A refused number is replaced by the page still being shown.
        QCOMPARE(pageBox->text(), QStringLiteral("2/2"));
    }
    typeInto(pageBox, QStringLiteral("1"));
    QTest::keyClick(pageBox, Qt::Key_Return);
    QCOMPARE(pageBox->text(), QStringLiteral("1/2"));
    QCOMPARE(harness.state.ViewScale, 1.5f); // the design's own ratio is untouched
}

void TestPrintDialog::previewZoomsByClicks() {
    Harness harness;
    frmPreView preview(harness.state, &harness.list, harness.prompter, harness.job,
                       PreviewOpening::FromDesignWindow);
    preview.resize(900, 700);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto* zoom = child<QComboBox>(&preview, QStringLiteral("cboReduce"));
    // Taken at the opening size of 100%, as the reference for the 75% width below.
    const int fullWidth = preview.page().width();
    QTest::mouseClick(preview.picPView(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(zoom->currentText(), QStringLiteral("100%")); // nothing past 100%
    QCOMPARE(preview.page().width(), fullWidth);
    // The right button makes the page smaller, the left one larger. The widths may differ by one
    // pixel because the scaled size is rounded.
    QTest::mouseClick(preview.picPView(), Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(zoom->currentText(), QStringLiteral("75%"));
    QVERIFY(qAbs(preview.page().width() - fullWidth * 0.75) <= 1);
    zoom->setCurrentIndex(4);
    QTest::mouseClick(preview.picPView(), Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(zoom->currentText(), QStringLiteral("10%"));
    // At 10% the page is narrower than the frame: centred, with no horizontal scrolling.
    auto* across = child<QScrollBar>(&preview, QStringLiteral("hsbPage"));
    QVERIFY(!across->isEnabled());
    // Twice the left margin plus the page's width must give the frame's width, which holds only
    // when both margins are equal. One pixel is allowed for an odd remainder.
    QVERIFY(qAbs(preview.picPView()->x() * 2 + preview.picPView()->width() -
                 child<QWidget>(&preview, QStringLiteral("picOut"))->width()) <= 1);
    // At 100% the page is taller than the frame; dragging the page scrolls it.
    zoom->setCurrentIndex(0);
    auto* down = child<QScrollBar>(&preview, QStringLiteral("vsbPage"));
    QVERIFY(down->isEnabled());
    QCOMPARE(down->value(), 0);
    // Pulls the page up by 100 pixels in two moves. The scroll bar has to follow by at least 90,
    // which leaves a little room for movement lost before the drag takes hold.
    QTest::mousePress(preview.picPView(), Qt::LeftButton, {}, QPoint(100, 300));
    QTest::mouseMove(preview.picPView(), QPoint(100, 250));
    QTest::mouseMove(preview.picPView(), QPoint(100, 200));
    QTest::mouseRelease(preview.picPView(), Qt::LeftButton, {}, QPoint(100, 200));
    QVERIFY2(down->value() >= 90, qPrintable(QString::number(down->value())));
    // The page is moved by giving it a negative position equal to the scroll value.
    QCOMPARE(preview.picPView()->y(), -down->value());
    QCOMPARE(zoom->currentText(), QStringLiteral("100%")); // a drag is no click
}

void TestPrintDialog::unlinkedPreviewShowsOnePage() {
    Harness harness;
    frmPreView preview(harness.state, &harness.list, harness.prompter, harness.job,
                       PreviewOpening::FromDesignWindow);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // With no list linked there is just one page to see, so the note is shown and the page box and
    // the paging button are hidden.
    QVERIFY(child<QLabel>(&preview, QStringLiteral("lblNote"))->isVisible());
    QCOMPARE(child<QLabel>(&preview, QStringLiteral("lblNote"))->text(), PreviewNote);
    QVERIFY(!child<QLineEdit>(&preview, QStringLiteral("txtPageNum"))->isVisible());
    QVERIFY(!child<QToolButton>(&preview, QStringLiteral("cmdNext"))->isVisible());
    QCOMPARE(harness.job.Copies, qint16(24)); // one full sheet
    const double pixelsPerMm = TwipsPerMm / tamion::print::twipsPerPixel(preview.logicalDpiX());
    // The single page has ink in each of the 24 cells, matching the copies set above.
    QCOMPARE(inkedCells(preview.page(), harness.state.doc.stock, pixelsPerMm).size(), 24);
    // The keys for paging still arrive without the buttons, but End has no later page to go to.
    QTest::keyClick(&preview, Qt::Key_End);
    QCOMPARE(harness.job.PreviewPage, qint16(1));
}

QTEST_MAIN(TestPrintDialog)
#include "tst_print_dialog.moc"
