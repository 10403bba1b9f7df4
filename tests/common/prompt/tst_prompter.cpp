/*
 * Checks the two parts of asking the user that need no window. qtNameFilters rewrites a Windows
 * filter string, captions and patterns in turn between bars, as a list of Qt name filters.
 * ScriptedPrompter stands in for the user: it hands out queued answers, falls back to defaults
 * when none is left, and records each message shown.
 */
#include "prompt/ScriptedPrompter.h"

#include <QTest>

using namespace tamion;

class TestPrompter : public QObject {
    Q_OBJECT
private slots:
    void convertsWindowsFilters_data();
    void convertsWindowsFilters();
    void scriptedAnswersInOrderThenDefaults();
};

void TestPrompter::convertsWindowsFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one, patterns shown once")
        << QStringLiteral("타미온파일(*.ald)|*.ald") << QStringList{QStringLiteral("타미온파일 (*.ald)")};
    // The pattern after the bar wins over the one in the caption, semicolons become spaces, and
    // the closing bar adds no empty entry.
    QTest::newRow("caption's patterns give way to the real ones")
        << QStringLiteral("FoxPro 2.0(*.db)|*.dbf|HTML(*.htm, *.html)|*.htm;*.html|")
        << QStringList{QStringLiteral("FoxPro 2.0 (*.dbf)"), QStringLiteral("HTML (*.htm *.html)")};
    // Parentheses are cut from a caption only when they hold patterns.
    QTest::newRow("parentheses without patterns stay")
        << QStringLiteral("표(가로)|*.tbl") << QStringList{QStringLiteral("표(가로) (*.tbl)")};
    QTest::newRow("two, several patterns")
        << QStringLiteral("그림|*.bmp;*.jpg|모든 파일|*.*")
        << QStringList{QStringLiteral("그림 (*.bmp *.jpg)"), QStringLiteral("모든 파일 (*.*)")};
    // The last caption has no pattern after it, so no filter is made of it.
    QTest::newRow("dangling caption ignored")
        << QStringLiteral("a|*.a|b") << QStringList{QStringLiteral("a (*.a)")};
}

void TestPrompter::convertsWindowsFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(qtNameFilters(filter), expected);
}

void TestPrompter::scriptedAnswersInOrderThenDefaults() {
    ScriptedPrompter p;
    p.queueAnswer(MsgResult::Yes);
    QCOMPARE(p.message(QStringLiteral("a"), MsgIcon::Question, QStringLiteral("t"), MsgButtons::YesNoCancel),
             MsgResult::Yes);
    // The one queued answer is used up, so this message gets the default for its buttons.
    QCOMPARE(p.message(QStringLiteral("b"), MsgIcon::Question, {}, MsgButtons::YesNoCancel),
             MsgResult::Cancel);
    QCOMPARE(p.message(QStringLiteral("c"), MsgIcon::Error), MsgResult::Ok);
    // Messages answered by default are recorded as well.
    QCOMPARE(p.shownTexts(), (QStringList{"a", "b", "c"}));
    QCOMPARE(p.shown().first().title, QStringLiteral("t"));
    // Without a queued file, the dialog counts as cancelled.
    QVERIFY(!p.openFile({}).has_value());
    p.queueFile(QStringLiteral("/tmp/x.ald"), 2);
    const auto answer = p.saveFile({});
    QVERIFY(answer.has_value());
    QCOMPARE(answer->path, QStringLiteral("/tmp/x.ald"));
    QCOMPARE(answer->filterIndex, 2);
}

QTEST_GUILESS_MAIN(TestPrompter)
#include "tst_prompter.moc"
