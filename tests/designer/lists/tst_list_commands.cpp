// The design window's list commands and record list panel, with the list windows following the link.
#include "../editor/EditorFixture.h"
#include "ListFixtures.h"
#include "ScriptedListChooser.h"
#include "ScriptedListPicker.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "lists/ListLink.h"
#include "lists/ui/ListWindows.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QTest>

using namespace drenvik;
using namespace drenvik::test;
using tamion::MsgResult;
using tamion::db::Database;

namespace {

// The returned string is what each Fixture passes to its DesignWindowFixture, so one saved design
// serves the whole run.
QString designWithText(const EditorHome& home) {
    DesignDocument design = sampleDesign();
    return home.writeDesign(QStringLiteral("목록.ald"), design);
}

// A list file of `count` records named 사람1, 사람2, ...; the first is not selected for printing.
QString makePeople(const EditorHome& home, const QString& name, int count) {
    const QString path = home.path(name);
    // The tests share one home folder, and both rows of manyRecordsAskFirst use the name 많은.adb,
    // so a file left from an earlier row has to go first.
    QFile::remove(path);
    QList<fixtures::ListRow> rows;
    // Counting from 1 lets the number in the name match the record's position. A count of 3 gives
    // the print marks false, true, true.
    for (int i = 1; i <= count; ++i)
        rows << fixtures::ListRow{i != 1, {QStringLiteral("사람%1").arg(i)}};
    fixtures::makeListFile(path, {QStringLiteral("이름")}, rows);
    return path;
}

} // namespace

// Each test builds its own Fixture, so windows and link state start fresh, while the home folder
// and the files in it stay for the whole run.
class TestListCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorHome> home_;
    QString design_;

    // Member order matters: the list is built from the window and the chooser, and the list
    // windows from the window, the list and the picker. Destruction runs in reverse, so the list
    // windows go before the link they were built on.
    struct Fixture {
        DesignWindowFixture window;
        ScriptedListChooser chooser;
        ScriptedListPicker picker;
        ListLink list{window.state.doc.link, window.prompter, chooser};
        ListWindows windows{window.state, list, picker, {}};
        explicit Fixture(const QString& design) : window(design) { window.window->followLink(list); }
        QAction* command(const char* name) { return window.window->command(QString::fromLatin1(name)); }
        void openList(const QString& path) {
            // The answer must be queued before the trigger, because the command asks for the file
            // while it runs. The 1 is the filter index, counted from one, of the list file entry.
            window.prompter.queueFile(path, 1);
            command("keyDBOpen")->trigger();
        }
    };

private slots:
    void initTestCase() {
        home_ = std::make_unique<EditorHome>();
        design_ = designWithText(*home_);
    }

    void managerFollowsTheLink() {
        Fixture f(design_);
        QVERIFY(!f.command("mnuManage")->isEnabled());
        QVERIFY(!f.command("keyManage")->isEnabled());
        f.openList(makePeople(*home_, QStringLiteral("사람.adb"), 3));
        // A QPointer becomes null when its window is deleted, so the checks below can watch a
        // window go without holding a dangling pointer.
        QPointer<frmDataInput> first = f.windows.manager();
        QVERIFY(first); // opening a list opens the list manager on it
        QVERIFY(first->isVisible());
        QVERIFY(f.command("keyManage")->isEnabled());
        f.command("mnuManage")->trigger();
        QPointer<frmDataInput> second = f.windows.manager();
        QVERIFY(second && second != first.data());
        // The old window may be deleted only once events are processed, so this check keeps the
        // event loop running until the pointer is null or the wait times out.
        QTRY_VERIFY(!first);
        f.command("mnuCloseList")->trigger();
        // manager() has to be null as soon as the command returns, even if the window object
        // itself is deleted a little later.
        QVERIFY(!f.windows.manager());
        QTRY_VERIFY(!second);
        QVERIFY(!f.command("mnuManage")->isEnabled());
    }

    void newListFromTheDesignWindow() {
        Fixture f(design_);
        const QString path = home_->path(QStringLiteral("app/Data/거래처.adb"));
        QFile::remove(path);
        f.window.prompter.queueFile(path);
        // Stands in for the user naming the columns; the argument is ignored.
        f.picker.newFields = [](const QString&) {
            return QStringList{QStringLiteral("이름"), QStringLiteral("주소")};
        };
        f.command("keyDBNew")->trigger();
        QVERIFY(f.window.state.doc.link.DataUsed);
        QCOMPARE(f.window.window->statusPanel("keyDBName")->text(), QStringLiteral("거래처.adb"));
        QCOMPARE(f.window.prompter.fileRequests().last().title, QStringLiteral("새 목록 파일 만들기"));
        QCOMPARE(f.window.prompter.fileRequests().last().folder, home_->path(QStringLiteral("app/Data")));
        QVERIFY(f.windows.manager());
        QVERIFY(!f.windows.manager()->isBrowseMode()); // a new list is typed into the form
        // A new list already stands at position 1 of 1 before anything is typed.
        QCOMPARE(f.windows.manager()->positionText(), QStringLiteral("1/1"));

        f.windows.manager()->close();
        f.window.prompter.queueFile(std::nullopt); // cancelled: the help panel says so, the link stays
        f.command("mnuNewList")->trigger();
        QCOMPARE(f.window.window->statusPanel("keyHelperSay")->text(),
                 QStringLiteral("데이타베이스를 만들 수 없습니다."));
        QCOMPARE(f.window.state.doc.link.DataDBPath, path);
    }

    void recordPanelShowsAndTicksRecords() {
        Fixture f(design_);
        QAction* panelItem = f.command("mnuDatalist");
        QVERIFY(!panelItem->isEnabled());
        const QString path = makePeople(*home_, QStringLiteral("패널.adb"), 3);
        f.openList(path);
        f.windows.manager()->close();
        // The panel command depends on the open list, not on the manager window, which was just
        // closed.
        QVERIFY(panelItem->isEnabled());
        // Without the panel, the first record to print is current.
        QCOMPARE(f.list.ListRecordset()->value(QStringLiteral("이름")).toString(), QStringLiteral("사람2"));
        panelItem->trigger();
        QListWidget* panel = f.window.window->lstSelData();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->count(), 3);
        QCOMPARE(panel->item(2)->text(), QStringLiteral("사람3"));
        // The tick shows the record's print mark: makePeople leaves 사람1 unmarked and marks the
        // others.
        QCOMPARE(panel->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(panel->item(1)->checkState(), Qt::Checked);

        // List items are painted on the viewport and visualItemRect gives viewport coordinates, so
        // the click has to be sent there rather than to the list widget.
        QTest::mouseClick(panel->viewport(), Qt::LeftButton, {},
                          panel->visualItemRect(panel->item(2)).center());
        QVERIFY(f.window.state.ShowFieldData);
        QVERIFY(f.command("mnuDataView")->isChecked());
        QCOMPARE(f.list.ListRecordset()->value(QStringLiteral("이름")).toString(), QStringLiteral("사람3"));

        panel->item(1)->setCheckState(Qt::Unchecked); // unchecking writes the record's print choice
        // Reading through a second database object shows that the choice reached the file and not
        // just the link's record. The sort on 일련번호 fixes the order, so one moveNext from the first
        // record reaches 사람2, which is panel item 1.
        auto records =
            Database::open(path)->openRecordset(QStringLiteral("SELECT * FROM [DATA1] ORDER BY [일련번호]"));
        records->moveNext();
        QCOMPARE(records->value(QStringLiteral("인쇄선택")).toBool(), false);

        // A list that is not a list file hides the panel.
        const QString csv = home_->path(QStringLiteral("목록.csv"));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("이름\n가\n");
        // Closing flushes the text to disk before the command opens the file.
        file.close();
        // The chooser needs its answer before the command runs, just as the prompter does.
        f.chooser.textFormat = TextFormat{TextFormat::Comma, {}, true};
        f.window.prompter.queueFile(csv, 18); // the filter of text files
        f.command("keyDBOpen")->trigger();
        QCOMPARE(f.window.state.doc.link.DBType, qint16(dbText));
        QVERIFY(!panel->isVisible());
        QVERIFY(!panelItem->isChecked());
        QVERIFY(!panelItem->isEnabled());
    }

    // The two rows sit on either side of the limit: 500 records fill the panel directly, and 501
    // is the first count that brings up the question.
    void manyRecordsAskFirst_data() {
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("asked");
        QTest::newRow("500 fill at once") << 500 << false;
        QTest::newRow("501 ask") << 501 << true;
    }
    void manyRecordsAskFirst() {
        QFETCH(int, records);
        QFETCH(bool, asked);
        Fixture f(design_);
        f.openList(makePeople(*home_, QStringLiteral("많은.adb"), records));
        f.windows.manager()->close();
        // Dropping what was recorded so far means that shown() holds just the messages of the
        // panel command, so a size of 1 below counts the question alone.
        f.window.prompter.clear();
        // In the 500 row no question comes up, so this answer goes unused.
        f.window.prompter.queueAnswer(MsgResult::No);
        f.command("mnuDatalist")->trigger();
        QListWidget* panel = f.window.window->lstSelData();
        if (asked) {
            QCOMPARE(f.window.prompter.shown().size(), 1);
            QCOMPARE(f.window.prompter.shown().first().title, QStringLiteral("데이타 목록 보기 확인"));
            QVERIFY(f.window.prompter.shown().first().text.startsWith(
                QStringLiteral("레코드 갯수가 500개를 넘었습니다.")));
            // Answering No leaves the panel hidden and its menu item unticked, so the two agree.
            QVERIFY(!panel->isVisible());
            QVERIFY(!f.command("mnuDatalist")->isChecked());
        } else {
            QVERIFY(f.window.prompter.shown().isEmpty());
            QCOMPARE(panel->count(), records);
        }
    }
};

// The tests show real widgets, so they need the full application object that this macro creates.
QTEST_MAIN(TestListCommands)
#include "tst_list_commands.moc"
