// Printing the list manager's grid as a ruled table: the page arithmetic by tables, and the window driven
// from the list manager to real PDF files (on a system without printers; the CUPS test has the real queue).
#include "../lists/ListFixtures.h"
#include "../lists/ScriptedListChooser.h"
#include "../lists/ScriptedListPicker.h"
#include "PrintFixtures.h"
#include "lists/ListLink.h"
#include "lists/SourceKinds.h"
#include "lists/ui/RecordGrid.h"
#include "lists/ui/frmDataInput.h"
#include "print/FontAliases.h"
#include "print/ListSheet.h"
#include "print/ui/frmPrintSheet.h"
#include "prompt/ScriptedPrompter.h"
#include "settings/Settings.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace drenvik;
using namespace printfixtures;
using tamion::MsgResult;

namespace {

QString person(int number) {
    return QStringLiteral("사람%1").arg(number, 3, 10, QChar(u'0'));
}

void click(QWidget* widget) {
    QVERIFY(widget);
    QVERIFY(widget->isEnabled());
    QTest::mouseClick(widget, Qt::LeftButton);
}

void typeInto(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar c : text) // Korean has no key codes of its own
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The page's text ends with its footer's number "- n -" (the text tool may drop its blanks).
bool endsWithPageNumber(const QStringList& words, int number) {
    return words.join(QString()).endsWith(QStringLiteral("-%1-").arg(number));
}

} // namespace

class TestListPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layoutRowsAndPages_data();
    void layoutRowsAndPages();
    void pageRanges_data();
    void pageRanges();
    void columnsStopAtTheRightMargin();
    void commandFollowsTheView();
    void wholeListPrintsPageByPage();
    void pageRangeAndTickedRecords();
    void badChoicesPrintNothing_data();
    void badChoicesPrintNothing();
    void tooWideTableAsksFirst();
    void cancellingLeavesNoFile();

private:
    QString path(const QString& name) const { return dir_.filePath(name); }
    // A list of `count` people (every third ticked), linked, in the list manager in list view.
    frmDataInput* openManager(int count, bool withListPrint = true);
    frmPrintSheet* openListPrint();
    // A list of two A4 pages and one record more (by the window's own layout), in the list manager; returns
    // the records to a page, 0 when it did not open.
    int openThreePageList();

    QTemporaryDir dir_;
    std::unique_ptr<tamion::ScriptedPrompter> prompter_;
    std::unique_ptr<ScriptedListChooser> chooser_;
    std::unique_ptr<ScriptedListPicker> picker_;
    std::unique_ptr<DataLink> link_;
    std::unique_ptr<ListLink> list_;
    QString printerName_;
    QPointer<frmDataInput> manager_;
};

void TestListPrint::initTestCase() {
    QVERIFY(dir_.isValid());
    qputenv("CUPS_SERVER", "127.0.0.1:9"); // no spooler answers: the pages go to PDF files
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))));
    tamion::print::installKoreanFontAliases();
}

void TestListPrint::init() {
    prompter_ = std::make_unique<tamion::ScriptedPrompter>();
    chooser_ = std::make_unique<ScriptedListChooser>();
    picker_ = std::make_unique<ScriptedListPicker>();
    link_ = std::make_unique<DataLink>();
    list_ = std::make_unique<ListLink>(*link_, *prompter_, *chooser_);
}

void TestListPrint::cleanup() {
    if (manager_) manager_->discard();
    delete manager_.data();
    list_.reset();
}

frmDataInput* TestListPrint::openManager(int count, bool withListPrint) {
    const QString listPath = path(QStringLiteral("people%1.adb").arg(count));
    if (!QFile::exists(listPath)) {
        QList<fixtures::ListRow> rows;
        for (int i = 1; i <= count; ++i)
            rows << fixtures::ListRow{i % 3 == 0, {person(i), QStringLiteral("서울 %1번지").arg(i)}};
        fixtures::makeListFile(listPath, {QStringLiteral("이름"), QStringLiteral("주소")}, rows);
    }
    if (!list_->wlOpenDataSource(listPath, dbListFile)) return nullptr;
    tamion::setSettingText(QStringLiteral("DataForm"), QStringLiteral("Mode"), QStringLiteral("1"));
    DataInputActions actions;
    if (withListPrint)
        actions.listPrint = [this](QWidget* manager, std::function<ListSheet()> sheet) -> QWidget* {
            return new frmPrintSheet(printerName_, *prompter_, std::move(sheet), manager);
        };
    manager_ = new frmDataInput(*list_, *picker_, std::move(actions));
    if (!manager_->wlOpen()) return nullptr;
    manager_->show();
    return manager_;
}

frmPrintSheet* TestListPrint::openListPrint() {
    QTest::mouseClick(manager_->control(QStringLiteral("cmdListPrint")), Qt::LeftButton);
    auto* window = manager_->findChild<frmPrintSheet*>();
    if (window && !QTest::qWaitForWindowExposed(window)) return nullptr;
    return window;
}

int TestListPrint::openThreePageList() {
    if (!openManager(1)) return 0;
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    const auto layout =
        wlSheetLayout(sheetPageOf(a4, 600), SheetMargins{}, true, manager_->listSheet().rowHeight);
    const int perPage = layout ? layout->rowsPerPage : 0;
    cleanup();
    init();
    return perPage > 0 && openManager(2 * perPage + 1) ? perPage : 0;
}

// ---- the page arithmetic ----

void TestListPrint::layoutRowsAndPages_data() {
    QTest::addColumn<QMarginsF>("unprintable"); // the device's margins on the paper, mm
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<QList<double>>("boxes"); // top, bottom, left, right as typed
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("rowsPerPage");
    QTest::addColumn<int>("pagesOf95");
    const QList<double> usual{15, 10, 15, 15};
    // 297 mm = 16840 twips; from 15 mm (850) to 10 mm above the edge (16273): 42 rows of 360, 2 for header
    // and footer.
    QTest::newRow("A4 PDF") << QMarginsF() << true << usual << 360 << 850 << 850 << 40 << 3;
    // The printable area starts 4 mm (11 points) in: the table keeps its place on the paper and its rows.
    QTest::newRow("printer with 4 mm edges")
        << QMarginsF(4, 4, 4, 4) << true << usual << 360 << 630 << 630 << 40 << 3;
    // 22 mm unprintable at the bottom: the printable area ends before the bottom margin does.
    QTest::newRow("printer with a deep bottom edge")
        << QMarginsF(5, 5, 5, 22) << true << usual << 360 << 570 << 570 << 38 << 3;
    // Landscape: the left box gives the top (20 mm), the top box the left, the right box the bottom.
    QTest::newRow("landscape turns the boxes")
        << QMarginsF() << false << QList<double>{15, 10, 20, 5} << 360 << 1134 << 850 << 27 << 4;
    QTest::newRow("taller rows") << QMarginsF() << true << usual << 720 << 850 << 850 << 19 << 5;
    QTest::newRow("no row fits") << QMarginsF() << true << QList<double>{150, 140, 15, 15} << 360 << 0 << 0
                                 << 0 << 0;
}

void TestListPrint::layoutRowsAndPages() {
    QFETCH(QMarginsF, unprintable);
    QFETCH(bool, portrait);
    QFETCH(QList<double>, boxes);
    QFETCH(int, rowHeight);
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(int, rowsPerPage);
    QFETCH(int, pagesOf95);
    const QPageLayout page(QPageSize(QPageSize::A4),
                           portrait ? QPageLayout::Portrait : QPageLayout::Landscape, unprintable,
                           QPageLayout::Millimeter);
    const auto layout = wlSheetLayout(
        sheetPageOf(page, 1200), SheetMargins{boxes[0], boxes[1], boxes[2], boxes[3]}, portrait, rowHeight);
    if (rowsPerPage == 0) {
        QVERIFY(!layout);
        return;
    }
    QVERIFY(layout);
    QCOMPARE(layout->top, top);
    QCOMPARE(layout->left, left);
    QCOMPARE(layout->rowsPerPage, rowsPerPage);
    QCOMPARE(layout->pageCount(95), pagesOf95);
    QCOMPARE(layout->pageCount(0), 0);
}

void TestListPrint::pageRanges_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("error");
    const int all = int(SheetRangeKind::All), pages = int(SheetRangeKind::Pages);
    // 95 records, 40 to a page.
    QTest::newRow("all") << all << "7"
                         << "x" << 0 << 94 << QString();
    QTest::newRow("page 2 to 2") << pages << "2"
                                 << "2" << 40 << 79 << QString();
    QTest::newRow("page 3 to the end") << pages << "3"
                                       << "" << 80 << 94 << QString();
    QTest::newRow("past the last page") << pages << "2"
                                        << "9" << 40 << 94 << QString();
    QTest::newRow("page 0") << pages << "0"
                            << "3" << 0 << 0 << BadPageNumberMessage;
    QTest::newRow("no number") << pages << "둘"
                               << "3" << 0 << 0 << BadPageNumberMessage;
    QTest::newRow("backwards") << pages << "3"
                               << "2" << 0 << 0 << BadPageNumberMessage;
    QTest::newRow("beyond the list") << pages << "4"
                                     << "4" << 0 << 0 << PageBeyondListMessage;
}

void TestListPrint::pageRanges() {
    QFETCH(int, kind);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, error);
    QString problem;
    const auto range = sheetRange(SheetRangeKind(kind), from, to, 40, 95, problem);
    QCOMPARE(problem, error);
    QCOMPARE(range.has_value(), error.isEmpty());
    if (!range) return;
    QCOMPARE(range->first, first);
    QCOMPARE(range->last, last);
    QVERIFY(!range->selectedOnly);
    QVERIFY(sheetRange(SheetRangeKind::Selected, {}, {}, 40, 95, problem)->selectedOnly);
}

void TestListPrint::columnsStopAtTheRightMargin() {
    SheetLayout layout;
    layout.left = 850;
    layout.right = 5000;
    const QList<SheetColumn> columns{{0, QStringLiteral("이름"), 1500},
                                     {1, QStringLiteral("주소"), 2000},
                                     {2, QStringLiteral("전화"), 1500},
                                     {3, QStringLiteral("메모"), 900}};
    const SheetColumns placed = wlSheetColumns(columns, layout);
    QVERIFY(placed.cut);
    QCOMPARE(placed.placed.size(), 3);
    QCOMPARE(placed.placed[1].x, 2350);
    QCOMPARE(placed.placed[2].x, 4350);
    QCOMPARE(placed.placed[2].column.width, 650); // cut to end at the limit
    QCOMPARE(placed.right(), 5000);
    layout.right = 20000;
    const SheetColumns fits = wlSheetColumns(columns, layout);
    QVERIFY(!fits.cut);
    QCOMPARE(fits.right(), 850 + 5900);
}

// ---- the window ----

void TestListPrint::commandFollowsTheView() {
    frmDataInput* manager = openManager(5);
    QVERIFY(manager);
    QAction* command = manager->command(QStringLiteral("mnuListPrint"));
    QWidget* button = manager->control(QStringLiteral("cmdListPrint"));
    QVERIFY(command->isEnabled());
    QVERIFY(button->isEnabled());
    frmPrintSheet* window = openListPrint();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // The form view has no grid to print: the command rests and the window goes.
    manager->command(QStringLiteral("mnuFormView"))->trigger();
    QVERIFY(!command->isEnabled());
    QVERIFY(!button->isEnabled());
    QTRY_VERIFY(!manager->findChild<frmPrintSheet*>());
    manager->command(QStringLiteral("mnuBrowseView"))->trigger();
    QVERIFY(command->isEnabled());
    command->trigger();
    QVERIFY(manager->findChild<frmPrintSheet*>());

    // A list manager without the window (made on its own) has nothing to run.
    cleanup();
    init();
    QVERIFY(openManager(5, false));
    QVERIFY(!manager_->command(QStringLiteral("mnuListPrint"))->isEnabled());
    QVERIFY(!manager_->control(QStringLiteral("cmdListPrint"))->isEnabled());
}

void TestListPrint::wholeListPrintsPageByPage() {
    // Two pages and one record more: three pages, each with its header row, in the manager's sorted order.
    const int perPage = openThreePageList();
    QVERIFY2(perPage >= 10, qPrintable(QString::number(perPage)));
    const int count = 2 * perPage + 1;
    auto* sort = manager_->findChild<QComboBox*>(QStringLiteral("cboSort"));
    QTest::keyClick(sort, Qt::Key_Down); // from the input order to 이름
    QCOMPARE(sort->currentText(), QStringLiteral("이름"));
    QTest::mouseClick(manager_->control(QStringLiteral("chkDesc")), Qt::LeftButton); // 내림차순

    frmPrintSheet* window = openListPrint();
    QVERIFY(window);
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("txtTo"))->text(), QStringLiteral("3"));
    QVERIFY(!window->findChild<QLineEdit*>(QStringLiteral("txtFrom"))->isEnabled());
    const QString pdf = path(QStringLiteral("whole.pdf"));
    prompter_->queueFile(pdf);
    click(window->findChild<QPushButton*>(QStringLiteral("cmdPrint")));
    QVERIFY2(prompter_->shown().isEmpty(), qPrintable(prompter_->shownTexts().join(u'|')));
    QCOMPARE(prompter_->fileRequests().size(), 1);
    QCOMPARE(prompter_->fileRequests().first().fileName, QStringLiteral("people%1.pdf").arg(count));

    const PdfInfo info = pdfInfo(pdf);
    QCOMPARE(info.pages, 3);
    QCOMPARE(qRound(info.pageSizePoints.width()), 595);
    const QStringList first = pdfWords(pdf, 1), last = pdfWords(pdf, 3);
    // Header, then the records from the last name down.
    QCOMPARE(first.mid(0, 3), (QStringList{QStringLiteral("이름"), QStringLiteral("주소"), person(count)}));
    QVERIFY(first.contains(person(count - perPage + 1)));
    QVERIFY(!first.contains(person(count - perPage)));
    QVERIFY(first.contains(path(QStringLiteral("people%1.adb").arg(count))));
    QVERIFY2(endsWithPageNumber(first, 1), qPrintable(first.join(u' ').right(120)));
    QCOMPARE(last.mid(0, 3), (QStringList{QStringLiteral("이름"), QStringLiteral("주소"), person(1)}));
    QVERIFY(endsWithPageNumber(last, 3));
    QVERIFY(window->isVisible()); // ready for another range
}

void TestListPrint::pageRangeAndTickedRecords() {
    const int perPage = openThreePageList();
    QVERIFY(perPage > 0);
    const int count = 2 * perPage + 1;
    frmPrintSheet* window = openListPrint();
    QVERIFY(window);

    // The second page alone: its records, numbered as the first page printed.
    click(window->findChild<QRadioButton*>(QStringLiteral("optPages")));
    typeInto(window->findChild<QLineEdit*>(QStringLiteral("txtFrom")), QStringLiteral("2"));
    typeInto(window->findChild<QLineEdit*>(QStringLiteral("txtTo")), QStringLiteral("2"));
    const QString second = path(QStringLiteral("second.pdf"));
    prompter_->queueFile(second);
    click(window->findChild<QPushButton*>(QStringLiteral("cmdPrint")));
    QCOMPARE(pdfInfo(second).pages, 1);
    QStringList words = pdfWords(second, 1);
    QCOMPARE(words.mid(2, 1), QStringList{person(perPage + 1)});
    QVERIFY(words.contains(person(2 * perPage)));
    QVERIFY(!words.contains(person(2 * perPage + 1)));
    QVERIFY(endsWithPageNumber(words, 1));

    // Only the ticked records (every third), on as few pages as they fill.
    click(window->findChild<QRadioButton*>(QStringLiteral("optSelected")));
    const QString ticked = path(QStringLiteral("ticked.pdf"));
    prompter_->queueFile(ticked);
    click(window->findChild<QPushButton*>(QStringLiteral("cmdPrint")));
    QCOMPARE(pdfInfo(ticked).pages, 1);
    words = pdfWords(ticked, 1);
    QVERIFY2(words.contains(person(3)), qPrintable(words.join(u' ')));
    QVERIFY(words.contains(person(count - count % 3)));
    QVERIFY(!words.contains(person(1)));
    QVERIFY(!words.contains(person(2)));
    QCOMPARE(words.filter(QStringLiteral("사람")).size(), count / 3);

    // With nothing ticked, one page with the header row alone.
    click(manager_->control(QStringLiteral("cmdUnmarkAll")));
    const QString none = path(QStringLiteral("none.pdf"));
    prompter_->queueFile(none);
    click(window->findChild<QPushButton*>(QStringLiteral("cmdPrint")));
    QCOMPARE(pdfInfo(none).pages, 1);
    words = pdfWords(none, 1);
    QCOMPARE(words.mid(0, 2), (QStringList{QStringLiteral("이름"), QStringLiteral("주소")}));
    QVERIFY(words.filter(QStringLiteral("사람")).isEmpty());
    QVERIFY(prompter_->shown().isEmpty());
}

void TestListPrint::badChoicesPrintNothing_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pages");
    QTest::addColumn<QString>("message");
    QTest::newRow("margin not a number") << "txtTop"
                                         << "열" << false << BadMarginsMessage;
    QTest::newRow("margins leave no row") << "txtBottom"
                                          << "290" << false << BadMarginsMessage;
    QTest::newRow("page 0") << "txtFrom"
                            << "0" << true << BadPageNumberMessage;
    QTest::newRow("page past the list") << "txtFrom"
                                        << "5" << true << PageBeyondListMessage;
}

void TestListPrint::badChoicesPrintNothing() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, pages);
    QFETCH(QString, message);
    QVERIFY(openManager(30));
    frmPrintSheet* window = openListPrint();
    QVERIFY(window);
    if (pages) click(window->findChild<QRadioButton*>(QStringLiteral("optPages")));
    typeInto(window->findChild<QLineEdit*>(box), text);
    prompter_->queueFile(path(QStringLiteral("never.pdf")));
    click(window->findChild<QPushButton*>(QStringLiteral("cmdPrint")));
    QCOMPARE(prompter_->shownTexts(), QStringList{message});
    QCOMPARE(prompter_->shown().first().icon, tamion::MsgIcon::Error);
    QVERIFY(prompter_->fileRequests().isEmpty()); // not even asked where to
    QVERIFY(!QFile::exists(path(QStringLiteral("never.pdf"))));
}

void TestListPrint::tooWideTableAsksFirst() {
    QVERIFY(openManager(12));
    // The address column as wide as the page: it passes the right margin.
    manager_->dbgBrowse()->horizontalHeader()->resizeSection(1, 900);
    frmPrintSheet* window = openListPrint();
    QVERIFY(window);
    auto* print = window->findChild<QPushButton*>(QStringLiteral("cmdPrint"));

    prompter_->queueAnswer(MsgResult::Yes); // stop and set the columns again
    click(print);
    QCOMPARE(prompter_->shownTexts(), QStringList{TableTooWideQuestion});
    QCOMPARE(prompter_->shown().first().buttons, tamion::MsgButtons::YesNo);
    QVERIFY(prompter_->fileRequests().isEmpty());

    prompter_->clear();
    prompter_->queueAnswer(MsgResult::No); // print with the column cut
    const QString cut = path(QStringLiteral("cut.pdf"));
    prompter_->queueFile(cut);
    click(print);
    QCOMPARE(prompter_->shownTexts(), QStringList{TableTooWideQuestion});
    QCOMPARE(pdfInfo(cut).pages, 1);
    QVERIFY(pdfWords(cut, 1).contains(person(12)));
}

void TestListPrint::cancellingLeavesNoFile() {
    const int perPage = openThreePageList();
    QVERIFY(perPage > 0);
    const int count = 2 * perPage + 1;
    manager_->moveToRow(4);
    frmPrintSheet* window = openListPrint();
    QVERIFY(window);
    const QString pdf = path(QStringLiteral("cancelled.pdf"));
    prompter_->queueFile(pdf);
    // The progress window's 취소, pressed as soon as it shows.
    QString shown;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        if (auto* progress = window->findChild<QProgressDialog*>(QStringLiteral("printProgress"));
            progress && progress->isVisible() && shown.isEmpty()) {
            shown = progress->windowTitle() + u'|' + progress->labelText();
            click(progress->findChild<QPushButton*>());
        }
    });
    poll.start(0); // runs at every pass of the event loop
    click(window->findChild<QPushButton*>(QStringLiteral("cmdPrint")));
    poll.stop();
    QCOMPARE(shown, QStringLiteral("리스트 인쇄|인쇄 중입니다..."));
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(prompter_->shown().isEmpty());
    QVERIFY(window->isVisible());
    QCOMPARE(manager_->positionText(), QStringLiteral("5/%1").arg(count)); // the record it was on

    // Not cancelled, the same print goes out whole.
    prompter_->queueFile(pdf);
    click(window->findChild<QPushButton*>(QStringLiteral("cmdPrint")));
    QVERIFY(prompter_->shown().isEmpty());
    QCOMPARE(pdfInfo(pdf).pages, 3);
}

QTEST_MAIN(TestListPrint)
#include "tst_list_print.moc"
