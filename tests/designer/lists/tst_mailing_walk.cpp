// A mailing from a user's seat: in the list manager the records whose 주소 starts with 서울 and that are
// ticked for printing are selected through the record selection window; the design window's record list and
// the preview show those alone; they are exported to comma-separated text and a workbook that a spreadsheet
// reads back equal; and the list is printed as a table to a PDF file.
#include "../editor/DialogDriving.h"
#include "../editor/EditorFixture.h"
#include "../print/PrintFixtures.h"
#include "ListFixtures.h"
#include "ScriptedListChooser.h"
#include "SpreadsheetRows.h"
#include "lists/ListLink.h"
#include "lists/ui/ListWindows.h"
#include "lists/ui/RecordGrid.h"
#include "lists/ui/WidgetListPicker.h"
#include "lists/ui/frmFilter.h"
#include "print/FontAliases.h"
#include "print/ui/frmPrintSheet.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace drenvik;
using namespace drenvik::test;
using namespace printfixtures;

namespace {

const QStringList Fields{QStringLiteral("이름"), QStringLiteral("주소"), QStringLiteral("전화")};

// One field and its value in the selection window: the field chosen from the list, the text typed over the
// last one, the clause added.
void chooseClause(frmFilter* window, const QString& field, const QString& value) {
    choose(window->cboField(), field);
    typeInto(window->txtValue(), value);
    click(window->button(QStringLiteral("cmdAdd")));
}

} // namespace

class TestMailingWalk : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorHome> home_;

private slots:
    void initTestCase() {
        qputenv("CUPS_SERVER", "127.0.0.1:9"); // no spooler answers: the list prints to a PDF file
        home_ = std::make_unique<EditorHome>();
        tamion::print::installKoreanFontAliases();
    }

    void seoulRecordsSelectedSeenExportedAndPrinted();
};

void TestMailingWalk::seoulRecordsSelectedSeenExportedAndPrinted() {
    DesignDocument design = sampleDesign();
    design.Objects = {textObject(QStringLiteral("{#이름} 귀하"), 150),
                      textObject(QStringLiteral("{#주소}"), 650)};
    DesignWindowFixture window(home_->writeDesign(QStringLiteral("우편.ald"), design));
    ScriptedListChooser chooser;
    WidgetListPicker picker(window.prompter, nullptr);
    ListLink list(window.state.doc.link, window.prompter, chooser);
    DataInputActions actions;
    actions.listPrint = [&](QWidget* manager, std::function<ListSheet()> sheet) -> QWidget* {
        return new frmPrintSheet(window.state.PrinterName, window.prompter, std::move(sheet), manager);
    };
    ListWindows windows(window.state, list, picker, actions);
    window.window->followLink(list);

    // Two of the six are in 서울 and ticked; the others miss one of the two or have 서울 further on.
    const QString listPath = home_->path(QStringLiteral("app/Data/고객.adb"));
    const QList<fixtures::ListRow> people{
        {true,
         {QStringLiteral("김민수"), QStringLiteral("서울 강남구 테헤란로 152"), QStringLiteral("02-1234")}},
        {false, {QStringLiteral("이영희"), QStringLiteral("서울 중구 세종대로 1"), QStringLiteral("02-555")}},
        {true, {QStringLiteral("박지성"), QStringLiteral("부산 해운대구"), QString()}},
        {true, {QStringLiteral("최, \"대표\""), QStringLiteral("서울 종로구, 3층\n별관"), QVariant()}},
        {true, {QStringLiteral("정수진"), QStringLiteral("경기 성남시 서울로 7"), QStringLiteral("031")}},
        {false, {QStringLiteral("한가람"), QStringLiteral("부산 서울빌딩"), QString()}}};
    fixtures::makeListFile(listPath, Fields, people);
    const QList<QStringList> chosen{
        Fields,
        {QStringLiteral("김민수"), QStringLiteral("서울 강남구 테헤란로 152"), QStringLiteral("02-1234")},
        {QStringLiteral("최, \"대표\""), QStringLiteral("서울 종로구, 3층\n별관"), QString()}};

    // The list opens in the manager's list view.
    tamion::setSettingText(QStringLiteral("DataForm"), QStringLiteral("Mode"), QStringLiteral("1"));
    window.prompter.queueFile(listPath, 1);
    window.window->command(QStringLiteral("keyDBOpen"))->trigger();
    QPointer<frmDataInput> manager = windows.manager();
    QVERIFY(manager);
    QCOMPARE(manager->positionText(), QStringLiteral("1/6"));

    // 레코드 선택: 주소 같은 서울, then 그리고... 인쇄선택 같은 true.
    bool answered = false;
    whenModalOpens([&](QWidget* dialog) {
        auto* selection = qobject_cast<frmFilter*>(dialog);
        QVERIFY(selection);
        chooseClause(selection, QStringLiteral("주소"), QStringLiteral("서울"));
        click(selection->option(QStringLiteral("optAnd")));
        chooseClause(selection, QStringLiteral("인쇄선택"), QStringLiteral("true"));
        QCOMPARE(selection->lstClauses()->count(), 2);
        click(selection->button(QStringLiteral("cmdOk")));
        answered = true;
    });
    click(manager->findChild<QPushButton*>(QStringLiteral("cmdSelect")));
    QVERIFY(answered);
    QVERIFY2(window.prompter.shown().isEmpty(), qPrintable(window.prompter.shownTexts().join(u'|')));
    QCOMPARE(window.state.doc.link.DataFilter, QStringLiteral("[주소] LIKE '서울*' AND [인쇄선택] = TRUE "));
    QCOMPARE(manager->positionText(), QStringLiteral("1/2"));

    // Exported to text and to a workbook: a spreadsheet reads back the header and the two records.
    for (const auto& [name, filterIndex] :
         {std::pair{QStringLiteral("서울.csv"), 3}, std::pair{QStringLiteral("서울.xlsx"), 4}}) {
        const QString target = home_->path(name);
        window.prompter.clear();
        window.prompter.queueFile(target, filterIndex);
        manager->activateWindow(); // the user's keys go to the manager
        QVERIFY(QTest::qWaitForWindowActive(manager));
        QTest::keyClick(manager->dbgBrowse(), Qt::Key_F12);
        QCOMPARE(window.prompter.shownTexts(), QStringList{QStringLiteral("2개의 데이타를 내보냈습니다.")});
        QCOMPARE(fixtures::spreadsheetRows(target), chosen);
    }

    // 리스트 인쇄 to a PDF file: one page, the header and the two records.
    window.prompter.clear();
    click(manager->control(QStringLiteral("cmdListPrint")));
    auto* sheet = manager->findChild<frmPrintSheet*>();
    QVERIFY(sheet);
    const QString pdf = home_->path(QStringLiteral("서울 목록.pdf"));
    window.prompter.queueFile(pdf);
    click(sheet->findChild<QPushButton*>(QStringLiteral("cmdPrint")));
    QVERIFY2(window.prompter.shown().isEmpty(), qPrintable(window.prompter.shownTexts().join(u'|')));
    QCOMPARE(pdfInfo(pdf).pages, 1);
    const QString printed = pdfWords(pdf, 1).join(u' ');
    QVERIFY2(printed.startsWith(QStringLiteral("이름 주소 전화 김민수 서울 강남구 테헤란로 152 02-1234 최,")),
             qPrintable(printed));
    for (const QString& left : {QStringLiteral("이영희"), QStringLiteral("박지성"), QStringLiteral("정수진"),
                                QStringLiteral("한가람")})
        QVERIFY2(!printed.contains(left), qPrintable(left));

    // Closed, the manager hands its selection to the design: the record list shows those two.
    manager->close();
    QTRY_VERIFY(!manager);
    window.window->command(QStringLiteral("mnuDatalist"))->trigger();
    QListWidget* records = window.window->lstSelData();
    QVERIFY(records->isVisible());
    QStringList listed;
    for (int i = 0; i < records->count(); ++i)
        listed << records->item(i)->text();
    QCOMPARE(listed, (QStringList{QStringLiteral("김민수"), QStringLiteral("최, \"대표\"")}));
    QCOMPARE(list.ListRecordset()->value(QStringLiteral("이름")).toString(), QStringLiteral("김민수"));

    // The preview: one label for each of the two.
    QCOMPARE(previewedLabels(*window.window), 2);
    QVERIFY2(window.prompter.shown().isEmpty(), qPrintable(window.prompter.shownTexts().join(u'|')));
}

QTEST_MAIN(TestMailingWalk)
#include "tst_mailing_walk.moc"
