// The control's public text helpers on page addresses and page text.

#include "core/TextFunctions.h"

#include <QTest>

using namespace kestal;

// Three functions from text to text, each tried with a table: the _data slot lists the rows, and
// the slot of the same name runs once for each of them. The rows also pin down how odd input is
// treated, so a change in a helper shows up as a named row.
class KestalTextTest : public QObject {
    Q_OBJECT

private slots:
    void optionValue_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // The key may stand at the very start of the text; a "?" before it is not needed.
        QTest::newRow("value ends the text") << "a=1&posi=12"
                                             << "posi"
                                             << "12";
        QTest::newRow("value before another parameter") << "http://h/p?posi=12&a=1"
                                                        << "posi"
                                                        << "12";
        QTest::newRow("missing key") << "a=1&posi=12"
                                     << "x"
                                     << "";
        QTest::newRow("no query at all") << "http://h/list"
                                         << "posi"
                                         << "";
        // An empty value gives the same result as a missing key, so a caller cannot tell the two
        // apart from the returned text.
        QTest::newRow("empty value") << "p?posi=&a=1"
                                     << "posi"
                                     << "";
        QTest::newRow("repeated key: the first wins") << "p?posi=3&posi=9"
                                                      << "posi"
                                                      << "3";
        // The value runs up to the "&", which gives " a=b "; trimming and dropping the "=" leaves
        // "ab".
        QTest::newRow("spaces trimmed, every = removed") << "p?q= a=b &x"
                                                         << "q"
                                                         << "ab";
        QTest::newRow("Korean value") << "p?상호=김밥천국&x=1"
                                      << "상호"
                                      << "김밥천국";
        // The key does not have to begin a parameter's name: posi is found inside xposi, and its
        // value is returned.
        QTest::newRow("key inside a longer name") << "p?xposi=5"
                                                  << "posi"
                                                  << "5";
    }
    void optionValue() {
        QFETCH(QString, url);
        QFETCH(QString, key);
        // QTEST compares the result with the named column of the current row, so that column needs
        // no QFETCH.
        QTEST(GetOptionValue(url, key), "value");
    }

    // The function changes a parameter that is already there and never adds one, as the rows for a
    // missing query and a missing parameter show.
    void putOption_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("result");
        QTest::newRow("example") << "p?a=1&posi=3"
                                 << "posi"
                                 << "11"
                                 << "p?a=1&posi=11";
        QTest::newRow("first parameter") << "p?posi=3&a=1"
                                         << "posi"
                                         << "4"
                                         << "p?posi=4&a=1";
        // Without a query the address comes back unchanged, so a caller who needs the parameter
        // must start from an address that has it.
        QTest::newRow("no query") << "http://h/list"
                                  << "posi"
                                  << "2"
                                  << "http://h/list";
        QTest::newRow("no such parameter") << "p?a=1"
                                           << "posi"
                                           << "2"
                                           << "p?a=1";
        QTest::newRow("empty value set") << "p?a=1&posi="
                                         << "posi"
                                         << "21"
                                         << "p?a=1&posi=21";
        // A bare name gets its "=" together with the value.
        QTest::newRow("parameter without =") << "p?a=1&posi"
                                             << "posi"
                                             << "7"
                                             << "p?a=1&posi=7";
        // The whole text posi=1 is what gets replaced, so an identical second copy changes along
        // with the first.
        QTest::newRow("repeated identical parameter: every copy") << "p?posi=1&b=2&posi=1"
                                                                  << "posi"
                                                                  << "5"
                                                                  << "p?posi=5&b=2&posi=5";
        // The second parameter reads posi=2, which is not the text of the first one, so it keeps
        // its value. GetOptionValue would then return 5, because the first one wins there.
        QTest::newRow("repeated key, other value stays") << "p?posi=1&posi=2"
                                                         << "posi"
                                                         << "5"
                                                         << "p?posi=5&posi=2";
        QTest::newRow("Korean") << "p?검색=서울&posi=1"
                                << "검색"
                                << "부산"
                                << "p?검색=부산&posi=1";
    }
    void putOption() {
        QFETCH(QString, url);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QTEST(PutOptionValue(url, key, value), "result");
    }

    void offTag_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        // Besides the tags, both the &nbsp; and ordinary spaces go, so words end up joined
        // together.
        QTest::newRow("example") << "<b>A&nbsp;B</b> C"
                                 << "ABC";
        QTest::newRow("nested and attributes") << "<td class=\"x\"><a href='y'>서울 상회</a></td>"
                                               << "서울상회";
        // Of the white space tried here only the carriage return survives, so text with CR LF line
        // ends keeps a CR at each of them.
        QTest::newRow("line feeds and tabs go, CR stays") << "a\r\n\tb"
                                                          << "a\rb";
        // A tag needs its closing bracket; without one the "<" and what follows count as text.
        QTest::newRow("unclosed tag stays") << "a<b"
                                            << "a<b";
        // The first ">" has no "<" before it and is kept. Only <i> is a tag here, which leaves
        // "a>bc".
        QTest::newRow("lone > stays") << "a>b<i>c"
                                      << "a>bc";
        QTest::newRow("empty") << ""
                               << "";
    }
    void offTag() {
        QFETCH(QString, text);
        QTEST(OffTag(text), "result");
    }
};

// Only strings are handled, so no graphical application is started.
QTEST_GUILESS_MAIN(KestalTextTest)
#include "tst_kestal_text.moc"
