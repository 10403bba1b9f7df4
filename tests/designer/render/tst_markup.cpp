/*
 * Checks the text markup without drawing anything: splitting content into runs at font codes,
 * replacing field and serial codes, and listing the fields a design uses. Content goes through
 * wlParseMarkup with a RenderData, whose flags decide whether a field shows its name, its value or
 * a no-data text, and whether serial numbers advance. Value formatting and serial numbers are also
 * tested directly. The last test turns runs into font codes and parses them back, so the writer
 * and the parser must agree.
 */
#include "MapRecord.h"
#include "render/Markup.h"

#include <QTest>

using namespace drenvik;

// Must be at global scope and before the first use of a TextRun list as a test data column.
Q_DECLARE_METATYPE(drenvik::TextRun)

namespace {

// Builds an expected run. The flags are four letters in the fixed order b, i, u, s, where a
// capital means on: "biuS" sets only the last. A shorter string must not be passed, as all four
// positions are read.
TextRun run(const QString& text, const QString& font, float size,
            const QString& flags = QStringLiteral("bius"), Rgb color = 0) {
    return TextRun{
        text, font, size, flags.at(0) == u'B', flags.at(1) == u'I', flags.at(2) == u'U', flags.at(3) == u'S',
        color};
}

DesignObject object(qint16 type, const QString& content) {
    DesignObject o;
    o.Type = type;
    o.Cont = content;
    o.Width = 1000;
    o.Height = 500;
    return o;
}

// The field order matters, because list kind 1 looks a value up by position. The third value is a
// Null of type text, not an empty string.
const MapRecord personRecord({{QStringLiteral("번호"), 7},
                              {QStringLiteral("이름"), QStringLiteral("홍길동")},
                              {QStringLiteral("메모"), QVariant(QMetaType::fromType<QString>())}});

} // namespace

class MarkupTest : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void fieldSubstitution_data();
    void fieldSubstitution();
    void fieldValueText_data();
    void fieldValueText();
    void serialText_data();
    void serialText();
    void serialCodeFollowsRunCounter();
    void usedFieldNames();
    void manyFieldNamesInOrder();
    void fontCodeRoundTrip();
};

void MarkupTest::parse_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("raw");
    QTest::addColumn<QList<TextRun>>("runs");
    const QString cr = QStringLiteral("\r\n");

    QTest::newRow("one run, only strike-out on")
        << QStringLiteral("0{&바탕체,12,biuS,255}AB") << false << QList{run("AB", "바탕체", 12, "biuS", 255)};
    QTest::newRow("only the upper-case letter at its own place")
        << QStringLiteral("0{&A,10,IBSU,0}x") << false << QList{run("x", "A", 10, "bius")};
    // Runs are split only at font codes, so what precedes the second code belongs to the first
    // run. The colour is decimal: 16711680 is 0xFF0000.
    QTest::newRow("two paragraphs keep the line break and digit in the text")
        << QStringLiteral("0{&A,10,Bius,0}ab") + cr + QStringLiteral("1{&B,10.5,bIus,16711680}cd") << false
        << QList{run("ab" + cr + "1", "A", 10, "Bius"), run("cd", "B", 10.5f, "bIus", 0xFF0000)};
    // Text needs a font to become a run. Field and serial codes before the first font code are
    // lost with it.
    QTest::newRow("text before the first font code is dropped")
        << QStringLiteral("2xy{#이름}{$0,,1,,1,1}{&A,9,bius,0}z") << false << QList{run("z", "A", 9)};
    QTest::newRow("empty first paragraph is lost")
        << "0" + cr + QStringLiteral("1{&A,9,bius,0}z") << false << QList{run("z", "A", 9)};
    QTest::newRow("empty content") << QString() << false << QList<TextRun>{};
    QTest::newRow("no font code") << QStringLiteral("0abc") << false << QList<TextRun>{};
    // A font code at the very end gives a run without text, so the font is still known when text
    // is typed later.
    QTest::newRow("empty text object keeps its font")
        << QStringLiteral("1{&돋움,9,bius,0}") << false << QList{run("", "돋움", 9)};
    QTest::newRow("missing parts are empty or 0")
        << QStringLiteral("{&굴림}t{&}u") << false << QList{run("t", "굴림", 0), run("u", "", 0)};
    // Only two flag letters are given, so the other two are off, and a colour that is not a number
    // becomes 0.
    QTest::newRow("size not a number is 0")
        << QStringLiteral("{&A,big,BI,x}t") << false << QList{run("t", "A", 0, "BIus")};
    QTest::newRow("brace before another character stays")
        << QStringLiteral("{&A,9,bius,0}a{b{}c{") << false << QList{run("a{b{}c{", "A", 9)};
    QTest::newRow("field code shows its name outside a run")
        << QStringLiteral("{&A,9,bius,0}x{#이름}y") << false << QList{run("x이름y", "A", 9)};
    QTest::newRow("raw leaves field and serial codes")
        << QStringLiteral("{&A,9,bius,0}x{#이름}y{$2,No.,1,,1,3}") << true
        << QList{run("x{#이름}y{$2,No.,1,,1,3}", "A", 9)};
    QTest::newRow("raw still starts runs") << QStringLiteral("{&A,9,bius,0}x{&B,8,Bius,0}y") << true
                                           << QList{run("x", "A", 9), run("y", "B", 8, "Bius")};
    // The parts are fill, prefix, start, suffix, step and width: start 1 padded with zeros to
    // three digits, after "No.".
    QTest::newRow("serial code shows its first number")
        << QStringLiteral("{&A,9,bius,0}{$2,No.,1,,1,3}") << false << QList{run("No.001", "A", 9)};
    // Fewer than six parts do not make a serial number, so the text between "$" and the closing
    // brace is shown.
    QTest::newRow("short serial code shows its body")
        << QStringLiteral("{&A,9,bius,0}[{$1,2,3}]") << false << QList{run("[1,2,3]", "A", 9)};
    QTest::newRow("unclosed field code is text")
        << QStringLiteral("{&A,9,bius,0}x{#이름") << false << QList{run("x{#이름", "A", 9)};
    QTest::newRow("unclosed serial code is text")
        << QStringLiteral("{&A,9,bius,0}x{$2,a,1,b") << false << QList{run("x{$2,a,1,b", "A", 9)};
    QTest::newRow("unclosed font code is text")
        << QStringLiteral("{&A,9,bius,0}x{&B,8") << false << QList{run("x{&B,8", "A", 9)};
    // The first closing brace ends the code, so the name is "a{#b" and the remaining "c}" is plain
    // text.
    QTest::newRow("code closed by the next brace")
        << QStringLiteral("{&A,9,bius,0}{#a{#b}c}") << false << QList{run("a{#bc}", "A", 9)};
    // Each of the 500000 openers lacks a closing brace. A parser that searched to the end anew for
    // each one would take quadratic time.
    const QString unclosed = QStringLiteral("{&").repeated(500000);
    QTest::newRow("a megabyte of codes never closed is text")
        << QStringLiteral("{&A,9,bius,0}") + unclosed << false << QList{run(unclosed, "A", 9)};
    QTest::newRow("empty field code")
        << QStringLiteral("{&A,9,bius,0}x{#}y") << false << QList{run("xy", "A", 9)};
}

void MarkupTest::parse() {
    QFETCH(QString, content);
    QFETCH(bool, raw);
    QFETCH(QList<TextRun>, runs);
    // A default RenderData means no run and no record, hence field names and first serial numbers
    // in the expected runs.
    QCOMPARE(wlParseMarkup(content, raw, RenderData{}), runs);
}

void MarkupTest::fieldSubstitution_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("withRecord");
    QTest::addColumn<bool>("dataUsed");
    QTest::addColumn<bool>("runActive");
    QTest::addColumn<bool>("showFieldData");
    QTest::addColumn<qint16>("dbType");
    QTest::addColumn<QString>("shown");

    const QString noData = QStringLiteral("데이타 없음");
    QTest::newRow("design view shows the name")
        << "이름" << true << true << false << false << qint16(0) << "이름";
    QTest::newRow("run shows the value") << "이름" << true << true << true << false << qint16(0) << "홍길동";
    QTest::newRow("number value as text") << "번호" << true << true << true << false << qint16(0) << "7";
    QTest::newRow("Null value is empty") << "메모" << true << true << true << false << qint16(0) << "";
    QTest::newRow("missing field") << "주소" << true << true << true << false << qint16(0) << noData;
    // Without a link, a run leaves the name in place, whereas the data view below reports that
    // there is no data.
    QTest::newRow("run on an unlinked design")
        << "이름" << false << false << true << false << qint16(0) << "이름";
    QTest::newRow("data view reads the record")
        << "이름" << true << true << false << true << qint16(0) << "홍길동";
    QTest::newRow("data view without a link")
        << "이름" << false << false << false << true << qint16(0) << noData;
    QTest::newRow("linked run without a current record")
        << "이름" << false << true << true << false << qint16(0) << noData;
    // The name is second in averyNames, so the record's second value is used, although the record
    // has no field of that name.
    QTest::newRow("by position for list kind 1")
        << "성명" << true << true << true << false << qint16(1) << "홍길동";
    // The record does have this field, but list kind 1 looks only in averyNames.
    QTest::newRow("position unknown for list kind 1")
        << "이름" << true << true << true << false << qint16(1) << noData;
}

void MarkupTest::fieldSubstitution() {
    QFETCH(QString, field);
    QFETCH(bool, withRecord);
    QFETCH(bool, dataUsed);
    QFETCH(bool, runActive);
    QFETCH(bool, showFieldData);
    QFETCH(qint16, dbType);
    QFETCH(QString, shown);

    RenderData data;
    data.record = withRecord ? &personRecord : nullptr;
    data.dataUsed = dataUsed;
    data.runActive = runActive;
    data.showFieldData = showFieldData;
    data.dbType = dbType;
    data.averyNames = {QStringLiteral("순번"), QStringLiteral("성명")};
    // The letters on both sides show that only the code is replaced and the text around it stays.
    const QList<TextRun> runs = wlParseMarkup("0{&A,9,bius,0}x{#" + field + "}y", false, data);
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().text, "x" + shown + "y");
}

void MarkupTest::fieldValueText_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("Null text") << QVariant(QMetaType::fromType<QString>()) << "";
    QTest::newRow("Null number") << QVariant(QMetaType::fromType<int>()) << "";
    QTest::newRow("text") << QVariant(QStringLiteral("서울시")) << "서울시";
    QTest::newRow("long") << QVariant(qint64(1234567890123)) << "1234567890123";
    // As a double the sum is 0.30000000000000004; the text must not show such rounding noise.
    QTest::newRow("double, shortest") << QVariant(0.1 + 0.2) << "0.3";
    QTest::newRow("whole double") << QVariant(42.0) << "42";
    QTest::newRow("single") << QVariant(2.5f) << "2.5";
    QTest::newRow("yes") << QVariant(true) << "True";
    QTest::newRow("no") << QVariant(false) << "False";
    QTest::newRow("date") << QVariant(QDate(2026, 12, 17)) << "2026-12-17";
    // A time of exactly midnight is left out, so such a value looks the same as a plain date.
    QTest::newRow("date at midnight") << QVariant(QDateTime(QDate(2026, 1, 2), QTime(0, 0))) << "2026-01-02";
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 1, 2), QTime(15, 4, 5)))
                                   << "2026-01-02 15:04:05";
    QTest::newRow("binary") << QVariant(QByteArray("\x89PNG")) << "";
}

void MarkupTest::fieldValueText() {
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    // The namespace is needed because the test method of the same name hides the function here.
    QCOMPARE(drenvik::fieldValueText(value), text);
}

// The number is start + counter * step. Fill 0 adds nothing, 1 pads with spaces, and other whole
// numbers pad with zeros.
void MarkupTest::serialText_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<qint64>("counter");
    QTest::addColumn<QString>("text");

    QTest::newRow("zeros, first") << "2,No.,1,,1,3" << qint64(0) << "No.001";
    QTest::newRow("zeros, tenth") << "2,No.,1,,1,3" << qint64(9) << "No.010";
    QTest::newRow("spaces, first") << "1,,7,,5,3" << qint64(0) << "  7";
    QTest::newRow("spaces, second") << "1,,7,,5,3" << qint64(1) << " 12";
    // 7 + 2 * 5 is 17. With fill 0 the width of 6 has no effect.
    QTest::newRow("no fill") << "0,A-,7,-B,5,6" << qint64(2) << "A-17-B";
    QTest::newRow("any other fill is zeros") << "5,,3,,1,4" << qint64(0) << "0003";
    QTest::newRow("width below the length is not cut") << "2,,12345,,1,3" << qint64(0) << "12345";
    QTest::newRow("decimal start") << "0,,1.5,,1,0" << qint64(1) << "2.5";
    // The start becomes 0, so the fourth label gets 0 + 3 * 2 = 6, padded to two digits.
    QTest::newRow("start not a number counts 0") << "2,,abc,,2,2" << qint64(3) << "06";
    QTest::newRow("counting down") << "0,,10,,-3,0" << qint64(5) << "-5";
    // Fill, step and width must be whole numbers. If one is not, the parts come back joined by
    // commas, unlike a bad start, which counts as 0.
    QTest::newRow("step not whole") << "2,,1,,1.5,3" << qint64(0) << "2,,1,,1.5,3";
    QTest::newRow("fill not whole") << "x,,1,,1,3" << qint64(0) << "x,,1,,1,3";
    QTest::newRow("width not whole") << "2,,1,,1," << qint64(0) << "2,,1,,1,";
    QTest::newRow("five parts") << "2,,1,,1" << qint64(0) << "2,,1,,1";
    // The padded number stops at 255 characters, 254 zeros and the 1, however large the width.
    QTest::newRow("huge width fills a label's worth")
        << "2,,1,,1,2000000000" << qint64(0) << QString(254, u'0') + u'1';
}

void MarkupTest::serialText() {
    QFETCH(QString, body);
    QFETCH(qint64, counter);
    QFETCH(QString, text);
    // split keeps empty parts, so an empty prefix or suffix does not shift the parts after it.
    QCOMPARE(wlSerialText(body.split(u','), counter), text);
}

void MarkupTest::serialCodeFollowsRunCounter() {
    RenderData data;
    data.serialCounter = 9;
    const QString content = QStringLiteral("0{&A,9,bius,0}{$2,No.,1,,1,3}");
    // Outside a run the counter of 9 is ignored and the start value is shown.
    QCOMPARE(wlParseMarkup(content, false, data).first().text, QStringLiteral("No.001"));
    data.runActive = true;
    QCOMPARE(wlParseMarkup(content, false, data).first().text, QStringLiteral("No.010"));
}

void MarkupTest::usedFieldNames() {
    const QList<DesignObject> objects{
        object(otText, QStringLiteral("0{&A,9,bius,0}{#이름} {#주소}{#이름}")),
        object(otPostalBarcode, QStringLiteral("{#우편번호")),
        object(otPicture, QStringLiteral("사진")),
        object(otText, QStringLiteral("0{&A,9,bius,0}{#전화}{#}{#주소}{#끝")),
        object(otRectangle, QStringLiteral("{#사각}")),
    };
    // Names come in order of first use and once each. Empty and unclosed codes are skipped, and
    // the rectangle's content is not searched although its code is complete.
    QCOMPARE(wlUsedFieldNames(objects),
             (QStringList{QStringLiteral("이름"), QStringLiteral("주소"), QStringLiteral("전화")}));
    QVERIFY(wlUsedFieldNames({}).isEmpty());
    // A field code's name ends at the first "}" and may hold "{#", as the labels read it.
    QCOMPARE(wlUsedFieldNames({object(otText, QStringLiteral("0{&A,9,bius,0}{#a{#b}c{#{#{#d}"))}),
             (QStringList{QStringLiteral("a{#b"), QStringLiteral("{#{#d")}));
}

void MarkupTest::manyFieldNamesInOrder() {
    QStringList names;
    QString content = QStringLiteral("0{&A,9,bius,0}");
    for (int i = 0; i < 100000; ++i) {
        names << QStringLiteral("필드%1").arg(i);
        // The first name is repeated after each new one, so duplicates must be dropped all the way
        // through. Scanning the whole list of names for each new one would be very slow at this
        // size.
        content += QStringLiteral("{#%1} {#필드0}").arg(names.last());
    }
    QCOMPARE(wlUsedFieldNames({object(otText, content)}), names);
}

void MarkupTest::fontCodeRoundTrip() {
    // The text is empty because a font code carries none; parsing it alone gives back one run
    // without text. The size 13.33333 checks that enough digits are written to read the same float
    // again.
    const QList<TextRun> runs{run("", "바탕체", 10.5f, "BiUs", 0xFF8000),
                              run("", "굴림", 13.33333f, "bIuS", 0)};
    for (const TextRun& r : runs) {
        const QString code = fontCodeText(r);
        QCOMPARE(wlParseMarkup(code, false, RenderData{}), QList{r});
    }
    // 0xFF8000 is 16744448 in decimal. Sizes are written without needless zeros, 10.5 here and 12
    // below.
    QCOMPARE(fontCodeText(runs.first()), QStringLiteral("{&바탕체,10.5,BiUs,16744448}"));
    QCOMPARE(fontCodeText(run("", "A", 12)), QStringLiteral("{&A,12,bius,0}"));
}

// Nothing here paints or needs fonts, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(MarkupTest)
#include "tst_markup.moc"
