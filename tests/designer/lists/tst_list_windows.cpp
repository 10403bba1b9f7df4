/*
 * Drives the list and delimiter windows with simulated clicks and keys, then checks the result
 * each one hands back. Windows opened with show() are worked directly from the test body. The
 * picker functions and the chooser block in a modal loop instead, so those tests queue a zero
 * timer first, and its callback finds the active modal window and answers it. A scripted prompter
 * stands in for message boxes, so the texts shown can be compared. The final test fills field
 * lists through a link, before and after a data file is opened.
 */
#include "ListFixtures.h"
#include "ScriptedListChooser.h"
#include "lists/ListLink.h"
#include "lists/ui/FieldList.h"
#include "lists/ui/WidgetListChooser.h"
#include "lists/ui/frmMSelList.h"
#include "lists/ui/frmSelList.h"
#include "lists/ui/frmTextformat.h"
#include "prompt/ScriptedPrompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace drenvik;
using tamion::MsgIcon;
using tamion::ScriptedPrompter;

class TestListWindows : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // per row. Renaming one without the other breaks the pairing.
    void delimiterWindowRecordsTheChoice_data();
    void delimiterWindowRecordsTheChoice();
    void ownDelimiterMustBeTyped();
    void delimiterBoxFollowsTheOption();
    void delimiterWindowCancelsAndOpensOnTheLastChoice();
    void oneChoiceListByEnter();
    void oneChoiceListSkipsEmptyEntries();
    void oneChoiceListShowsItsLongestEntry();
    void oneChoiceListInViewModeStaysOpen();
    void escapeChoosesNothing();
    void losingTheFocusClosesTheList();
    void manyChoiceListJoinsTickedEntries();
    void pickerFunctionsReturnTheirResults_data();
    void pickerFunctionsReturnTheirResults();
    void fieldListFollowsTheLink();
};

// The option column is an index into the options array of the test. The own delimiter lands inside
// the parentheses, so "|" gives Format = Delimited(|).
void TestListWindows::delimiterWindowRecordsTheChoice_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("header");
    QTest::addColumn<bool>("byCloseBox");
    QTest::addColumn<QString>("connect");
    QTest::newRow("preselected tab") << 0 << "" << false << false
                                     << "Text;Format = TabDelimited;ColNameHeader =False";
    QTest::newRow("comma with header")
        << 1 << "" << true << false << "Text;Format = CSVDelimited;ColNameHeader =True";
    QTest::newRow("own delimiter, closed by the close box")
        << 2 << "|" << true << true << "Text;Format = Delimited(|);ColNameHeader =True";
}

void TestListWindows::delimiterWindowRecordsTheChoice() {
    QFETCH(int, option);
    QFETCH(QString, typed);
    QFETCH(bool, header);
    QFETCH(bool, byCloseBox);
    QFETCH(QString, connect);
    ScriptedPrompter prompter;
    frmTextformat window(prompter);
    QCOMPARE(window.windowTitle(), QStringLiteral("테이터의 구분자 선택"));
    QVERIFY(window.tabOption()->isChecked());
    window.show();
    // The order must match the option column: 0 is tab, 1 is comma, 2 is the own delimiter.
    QRadioButton* options[] = {window.tabOption(), window.commaOption(), window.customOption()};
    options[option]->click();
    // Typing comes after the click because the box is disabled until the own delimiter is chosen.
    // An empty text sends no keys.
    QTest::keyClicks(window.delimiterBox(), typed);
    window.headerBox()->setChecked(header);
    // Closing the window by its close box records the choice just as OK does; it is not a cancel.
    if (byCloseBox)
        window.close();
    else
        window.okButton()->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(textConnectString(window.format()), connect);
    QVERIFY(prompter.shown().isEmpty());
}

void TestListWindows::ownDelimiterMustBeTyped() {
    ScriptedPrompter prompter;
    frmTextformat window(prompter);
    window.show();
    window.customOption()->click();
    window.okButton()->click();
    QVERIFY(window.isVisible());
    QCOMPARE(prompter.shownTexts(), QStringList{QStringLiteral("사용자 구분자가 입력되지 않았습니다.")});
    // Indexing is in range because the comparison above has already established that exactly one
    // message was shown.
    QCOMPARE(prompter.shown()[0].icon, MsgIcon::Error);
    window.close();
    QVERIFY(window.isVisible()); // the close box is refused alike
    // Two characters are typed but only one is kept, so ";;" is expected back as ";".
    QTest::keyClicks(window.delimiterBox(), QStringLiteral(";;"));
    window.okButton()->click();
    QVERIFY(!window.isVisible());
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    QCOMPARE(window.format(), (TextFormat{TextFormat::Custom, QStringLiteral(";"), false}));
}

void TestListWindows::delimiterBoxFollowsTheOption() {
    ScriptedPrompter prompter;
    frmTextformat window(prompter);
    QVERIFY(!window.delimiterBox()->isEnabled());
    window.customOption()->click();
    QVERIFY(window.delimiterBox()->isEnabled());
    window.commaOption()->click();
    QVERIFY(!window.delimiterBox()->isEnabled());
}

// As the link asks for a text file's delimiter: the window opens on the last choice, and 취소 chooses nothing
// (and forgets nothing).
void TestListWindows::delimiterWindowCancelsAndOpensOnTheLastChoice() {
    ScriptedPrompter prompter;
    WidgetListChooser chooser(prompter, nullptr);
    // Queues the user's actions, so it has to be called before chooseTextFormat, which blocks
    // until the window closes. The inner lambda copies user because the argument is gone by the
    // time the timer fires.
    const auto answer = [](const std::function<void(frmTextformat&)>& user) {
        QTimer::singleShot(0, [user] {
            auto* window = qobject_cast<frmTextformat*>(QApplication::activeModalWidget());
            QVERIFY(window != nullptr);
            user(*window);
        });
    };
    answer([](frmTextformat& window) {
        QVERIFY(window.tabOption()->isChecked());
        window.customOption()->click();
        QTest::keyClicks(window.delimiterBox(), QStringLiteral(";"));
        window.headerBox()->setChecked(true);
        window.okButton()->click();
    });
    const TextFormat chosen{TextFormat::Custom, QStringLiteral(";"), true};
    QCOMPARE(chooser.chooseTextFormat(), std::optional(chosen));

    // Noted inside the callback and verified after the modal call has returned, where a failure
    // ends the test itself.
    bool openedOnTheLastChoice = false;
    answer([&](frmTextformat& window) {
        openedOnTheLastChoice = window.customOption()->isChecked() && window.delimiterBox()->text() == u";" &&
                                window.headerBox()->isChecked();
        // Changing the option before cancelling shows that an abandoned change does not replace
        // the remembered choice.
        window.commaOption()->click();
        window.cancelButton()->click();
    });
    QCOMPARE(chooser.chooseTextFormat(), std::nullopt);
    QVERIFY(openedOnTheLastChoice);

    // OK on an untouched window must return the first round's choice, not the comma clicked in the
    // cancelled round.
    answer([](frmTextformat& window) { window.okButton()->click(); });
    QCOMPARE(chooser.chooseTextFormat(), std::optional(chosen));
    QVERIFY(prompter.shown().isEmpty());
}

void TestListWindows::oneChoiceListByEnter() {
    frmSelList window({QStringLiteral("고객"), QStringLiteral("주문")}, QStringLiteral("테이블 선택"), false);
    QCOMPARE(window.windowTitle(), QStringLiteral("테이블 선택"));
    window.show();
    window.list()->setCurrentRow(1);
    QTest::keyClick(window.list(), Qt::Key_Return);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(window.chosenText(), QStringLiteral("주문"));
    QCOMPARE(window.chosenIndex(), 1);
}

// Rows count only the entries shown: "B" is fourth in the input but sits in row 1.
void TestListWindows::oneChoiceListSkipsEmptyEntries() {
    frmSelList window({QString(), QStringLiteral("A"), QString(), QStringLiteral("B")}, {}, false);
    QCOMPARE(window.list()->count(), 2);
    QCOMPARE(window.list()->item(1)->text(), QStringLiteral("B"));
}

void TestListWindows::oneChoiceListShowsItsLongestEntry() {
    frmSelList window({QStringLiteral("135-281\t서울 강남구 대치2동"),
                       QStringLiteral("135-882\t서울 강남구 대치1동 은빛마을아파트 (1∼5동)")},
                      QStringLiteral("우편번호 선택"), false);
    window.show();
    // The viewport width is meaningful only once the window has been laid out and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.list()->viewport()->width() >= window.list()->sizeHintForColumn(0));
}

// With the last argument true, Return leaves the window open, and the chosen text reads "A"
// although the test sets no row.
void TestListWindows::oneChoiceListInViewModeStaysOpen() {
    frmSelList window({QStringLiteral("A"), QStringLiteral("B")}, {}, true);
    window.show();
    QTest::keyClick(window.list(), Qt::Key_Return);
    QVERIFY(window.isVisible());
    QCOMPARE(window.chosenText(), QStringLiteral("A"));
}

void TestListWindows::escapeChoosesNothing() {
    frmSelList window({QStringLiteral("A"), QStringLiteral("B")}, {}, false);
    window.show();
    QTest::keyClick(window.list(), Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    // An index of -1 stands for no choice, since 0 is a real row.
    QCOMPARE(window.chosenIndex(), -1);
    QVERIFY(window.chosenText().isEmpty());
}

void TestListWindows::losingTheFocusClosesTheList() {
    frmSelList window({QStringLiteral("A"), QStringLiteral("B")}, {}, false);
    window.show();
    window.activateWindow();
    // The list must really be active first, or there would be no focus to lose when the other
    // window takes over.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // Retries while events are processed, as the window need not close at the very moment the
    // other becomes active.
    QTRY_VERIFY(!window.isVisible());
    QCOMPARE(window.chosenIndex(), -1);
}

// The empty entry is dropped, leaving rows 0 to 2. Row 2 is ticked before row 0, yet the result
// follows list order, not ticking order. The title stays the same fixed text whatever the second
// argument says.
void TestListWindows::manyChoiceListJoinsTickedEntries() {
    frmMSelList window({QStringLiteral("이름"), QString(), QStringLiteral("주소"), QStringLiteral("전화")},
                       QStringLiteral("필드"));
    QCOMPARE(window.windowTitle(), QStringLiteral("선택상자"));
    QCOMPARE(window.list()->count(), 3);
    window.list()->item(2)->setCheckState(Qt::Checked);
    window.list()->item(0)->setCheckState(Qt::Checked);
    QCOMPARE(window.tickedEntries(), QStringLiteral("이름,전화"));
}

void TestListWindows::pickerFunctionsReturnTheirResults_data() {
    QTest::addColumn<bool>("returnText");
    QTest::addColumn<int>("row"); // -1: Escape
    QTest::addColumn<QString>("result");
    QTest::newRow("text of the chosen entry") << true << 1 << "주문";
    // The position is that of the shown row, counted from 0: the picked entry is third in the
    // input, but the empty one before it is skipped, giving "1".
    QTest::newRow("position of the chosen entry") << false << 1 << "1";
    QTest::newRow("no choice as text") << true << -1 << "";
    // Without a choice the position comes back as "0", not "-1".
    QTest::newRow("no choice as position") << false << -1 << "0";
}

void TestListWindows::pickerFunctionsReturnTheirResults() {
    QFETCH(bool, returnText);
    QFETCH(int, row);
    QFETCH(QString, result);
    QTimer::singleShot(0, this, [row] {
        auto* window = qobject_cast<frmSelList*>(QApplication::activeModalWidget());
        QVERIFY(window);
        // Row -1 is raised to 0, so Escape is pressed while a valid entry is current.
        window->list()->setCurrentRow(std::max(row, 0));
        QTest::keyClick(window->list(), row < 0 ? Qt::Key_Escape : Qt::Key_Return);
    });
    QCOMPARE(SelectList({QStringLiteral("고객"), QString(), QStringLiteral("주문")}, returnText,
                        QStringLiteral("테이블 선택"), false),
             result);

    QTimer::singleShot(0, this, [] {
        auto* window = qobject_cast<frmMSelList*>(QApplication::activeModalWidget());
        QVERIFY(window);
        window->list()->item(1)->setCheckState(Qt::Checked);
        window->accept();
    });
    QCOMPARE(MSelList({QStringLiteral("a"), QStringLiteral("b")}, {}), QStringLiteral("b"));
    QTimer::singleShot(0, this, [] {
        auto* window = qobject_cast<frmMSelList*>(QApplication::activeModalWidget());
        QVERIFY(window);
        // The tick is set before rejecting, to show that a cancelled window returns nothing even
        // with entries ticked.
        window->list()->item(0)->setCheckState(Qt::Checked);
        window->reject();
    });
    QVERIFY(MSelList({QStringLiteral("a"), QStringLiteral("b")}, {}).isEmpty());
}

void TestListWindows::fieldListFollowsTheLink() {
    QTemporaryDir dir;
    QTemporaryDir settings;
    // Set before the link objects are built, so that configuration looked up through this variable
    // comes from a temporary directory and not from the user's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    fixtures::makeListFile(dir.filePath(QStringLiteral("a.adb")),
                           {QStringLiteral("이름"), QStringLiteral("주소")},
                           {{true, {QStringLiteral("김"), QStringLiteral("서울")}}});
    DataLink link;
    ScriptedPrompter prompter;
    ScriptedListChooser chooser;
    ListLink list(link, prompter, chooser);
    QComboBox combo;
    // A leftover entry proves that the call empties the box, and does not merely add nothing, when
    // no data source is open.
    combo.addItem(QStringLiteral("old"));
    wlFieldList(combo, list, false);
    QCOMPARE(combo.count(), 0);
    QVERIFY(!combo.isEnabled());

    QVERIFY(list.wlOpenDataSource(dir.filePath(QStringLiteral("a.adb")), dbListFile));
    QListWidget names;
    wlFieldList(names, list, true);
    QCOMPARE(names.count(), 2);
    QCOMPARE(names.item(0)->text(), QStringLiteral("이름"));
    QCOMPARE(names.item(1)->text(), QStringLiteral("주소"));
    QVERIFY(names.isEnabled());
}

// Supplies main with a QApplication, which the widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestListWindows)
#include "tst_list_windows.moc"
