/*
 * Pins down the text rules behind a postal code search: reading a number from the start of a word,
 * deciding whether a word is a number, rounding, cutting a town name to its stem, and picking
 * parts out of a query or a result line. The functions are called directly with no directory or
 * window, and the tests share no state. The last test covers the range of post office boxes that a
 * box number falls into.
 */
#include "postal/ZipText.h"
#include "postal/ZipWiz.h"

#include <QTest>

using namespace drenvik;

class TestZipText : public QObject {
    Q_OBJECT

private slots:
    // Reading stops at the first character that cannot continue a number, and spaces are skipped
    // on the way, so " 1 2" gives 12. Text that does not begin with a number gives 0, the same as
    // empty text.
    void numberValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << u"652"_qs << 652.0;
        QTest::newRow("stops at hyphen") << u"12-3"_qs << 12.0;
        QTest::newRow("spaces inside") << u" 1 2"_qs << 12.0;
        QTest::newRow("parenthesis first") << u"(1"_qs << 0.0;
        QTest::newRow("letters after") << u"101동"_qs << 101.0;
        QTest::newRow("mountain prefix") << u"산85"_qs << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("negative") << u"-7가"_qs << -7.0;
        QTest::newRow("decimal") << u"1.5층"_qs << 1.5;
        QTest::newRow("exponent") << u"2E3"_qs << 2000.0;
        // An E without digits after it is not an exponent; reading ends before it.
        QTest::newRow("bare exponent mark") << u"12E"_qs << 12.0;
        QTest::newRow("sub number with spaces") << u"3 5층"_qs << 35.0;
    }
    void numberValue() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(zip::numberValue(text), value);
    }

    // Stricter than numberValue: the whole word has to be a number. 12가 has a leading 12 but is
    // refused, and spaces are accepted around the digits but not between them.
    void isNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::newRow("digits") << u"135"_qs << true;
        QTest::newRow("spaces around") << u" 12 "_qs << true;
        QTest::newRow("signed") << u"-3"_qs << true;
        QTest::newRow("decimal") << u"1.5"_qs << true;
        QTest::newRow("code prefix") << u"135-806"_qs << false;
        QTest::newRow("town number") << u"12가"_qs << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("hangul") << u"개포"_qs << false;
        QTest::newRow("space inside") << u"1 2"_qs << false;
        QTest::newRow("trailing exponent mark") << u"12E"_qs << false;
    }
    void isNumber() {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QCOMPARE(zip::isNumber(text), number);
    }

    void wholeNumberRoundsHalvesToEven() {
        // A plain round-half-up would give 3 here; halves go to the even neighbour, so 2.5 becomes
        // 2 and 3.5 becomes 4.
        QCOMPARE(zip::wholeNumber(2.5), 2);
        QCOMPARE(zip::wholeNumber(3.5), 4);
        QCOMPARE(zip::wholeNumber(-2.5), -2);
        QCOMPARE(zip::wholeNumber(7.2), 7);
    }

    void trimTownWord_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("stem");
        QTest::newRow("numbered town") << u"개포1동"_qs << u"개포"_qs;
        QTest::newRow("two-digit number") << u"신림13동"_qs << u"신림"_qs;
        QTest::newRow("plain town") << u"청담동"_qs << u"청담"_qs;
        // The number before 동 is dropped only when a name stands in front of it. Here nothing
        // would remain, so the digit stays.
        QTest::newRow("digit first") << u"1동"_qs << u"1"_qs;
        QTest::newRow("not a 동 word") << u"종로1가"_qs << u"종로1가"_qs;
        QTest::newRow("building number") << u"101동"_qs << u"101"_qs;
    }
    void trimTownWord() {
        QFETCH(QString, word);
        QFETCH(QString, stem);
        QCOMPARE(zip::trimTownWord(word), stem);
    }

    void restAndLastPart() {
        // Joins the words from index 1 on, in upper case and with a space after each, so the
        // result ends in a space. Starting past the last word gives an empty string.
        QCOMPARE(zip::restOf({u"a"_qs, u"12동"_qs, u"b-1"_qs}, 1), u"12동 B-1 "_qs);
        QCOMPARE(zip::restOf({u"a"_qs}, 1), QString());
        QCOMPARE(zip::lastPart(u"135-874\t서울 강남구 개포1동 640∼655"_qs), u"640∼655"_qs);
        // Only spaces are trimmed: the tab near the end stays, and the space after it goes.
        QCOMPARE(zip::trimSpaces(u"  a b \t "_qs), u"a b \t"_qs);
    }

    void boxRange_data() {
        // A range covers a hundred boxes, padded to four digits: 123 gives 0100-0199. The lowest
        // one starts at 0001 and not 0000, and takes 0 as well. Longer numbers keep their digits.
        QTest::addColumn<qint64>("box");
        QTest::addColumn<QString>("range");
        QTest::newRow("123") << qint64(123) << u"0100-0199"_qs;
        QTest::newRow("99") << qint64(99) << u"0001-0099"_qs;
        QTest::newRow("0") << qint64(0) << u"0001-0099"_qs;
        QTest::newRow("100") << qint64(100) << u"0100-0199"_qs;
        QTest::newRow("1234") << qint64(1234) << u"1200-1299"_qs;
        QTest::newRow("five digits") << qint64(12345) << u"12300-12399"_qs;
    }
    void boxRange() {
        QFETCH(qint64, box);
        QFETCH(QString, range);
        QCOMPARE(ZipWiz::boxRange(box), range);
    }
};

QTEST_GUILESS_MAIN(TestZipText)
#include "tst_zip_text.moc"
