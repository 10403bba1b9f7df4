/*
 * Checks the conversion between a text box and the markup string stored for it, in both
 * directions. Writing turns each paragraph into an alignment digit followed by text, with a font
 * code wherever the format changes; loading rebuilds the formatted text from that string. The box
 * shows fonts multiplied by the view scale while the markup keeps unscaled sizes, so both
 * directions must be given the same scale. Results are compared as exact strings, which makes the
 * writer's spelling of codes and line breaks part of what is tested.
 */
#include "render/Markup.h"
#include "render/RichTextMarkup.h"

#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using namespace drenvik;

Q_DECLARE_METATYPE(drenvik::TextRun)

namespace {

QTextCharFormat charFormat(const QString& family, qreal points, bool bold, bool italic, bool underline,
                           bool strikeOut, const QColor& color) {
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    format.setFontUnderline(underline);
    format.setFontStrikeOut(strikeOut);
    format.setForeground(color);
    return format;
}

// Starts from the paragraph's present format because setBlockFormat replaces all of it; only the
// alignment is meant to change.
void setAlignment(QTextCursor& cursor, Qt::Alignment alignment) {
    QTextBlockFormat block = cursor.blockFormat();
    block.setAlignment(alignment);
    cursor.setBlockFormat(block);
}

// Two paragraphs typed into the box at the given display scale: mixed fonts, a field code, a serial code.
void typeSample(QTextEdit& box, qreal scale) {
    QTextCursor cursor = box.textCursor();
    setAlignment(cursor, Qt::AlignHCenter);
    cursor.insertText(QStringLiteral("이름: "),
                      charFormat("바탕체", 12 * scale, true, false, false, false, Qt::red));
    cursor.insertText(QStringLiteral("{#이름}"),
                      charFormat("굴림", 10.5 * scale, false, true, true, false, Qt::blue));
    cursor.insertBlock();
    // A new block takes over the format of the one before, so without this the second paragraph
    // would stay centred.
    setAlignment(cursor, Qt::AlignRight);
    cursor.insertText(QStringLiteral("No "),
                      charFormat("돋움", 9 * scale, false, false, false, true, Qt::black));
    // Differs from the text before it in colour alone, which is enough to need a font code of its
    // own. The markup stores colours with red in the low byte: 0x123456 becomes 0x563412, which is
    // 5649426.
    cursor.insertText(QStringLiteral("{$2,,1,,1,3}"),
                      charFormat("돋움", 9 * scale, false, false, false, true, QColor(0x12, 0x34, 0x56)));
}

} // namespace

class RichTextMarkupTest : public QObject {
    Q_OBJECT
private slots:
    void writesRunsAndParagraphs_data();
    void writesRunsAndParagraphs();
    void boldCentredSecondLine();
    void emptyBoxRecordsItsFont();
    void softBreakEndsParagraph();
    void formatOnLineBreakStartsNoRun();
    void roundTrip_data();
    void roundTrip();
    void loadsFormatTimesTheViewScale();
    void emptyContentTakesTheDefaults();
};

void RichTextMarkupTest::writesRunsAndParagraphs_data() {
    QTest::addColumn<qreal>("scale");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("200 %") << 2.0;
    QTest::newRow("75 %") << 0.75;
}

void RichTextMarkupTest::writesRunsAndParagraphs() {
    QFETCH(qreal, scale);
    QTextEdit box;
    typeSample(box, scale);
    // The same markup is expected at each scale, since the writer divides the scale out again:
    // 10.5 points are shown as 7.875 at 75 % and written as 10.5. The leading digit is 0 for left,
    // 1 for right and 2 for centred, and a capital letter in a font code means that style is on.
    const QString markup = wlRtfToMarkup(box.textCursor(), static_cast<float>(scale));
    QCOMPARE(markup, QStringLiteral("2{&바탕체,12,Bius,255}이름: {&굴림,10.5,bIUs,16711680}{#이름}\r\n"
                                    "1{&돋움,9,biuS,0}No {&돋움,9,biuS,5649426}{$2,,1,,1,3}"));

    const QList<TextRun> runs = wlParseMarkup(markup, true, RenderData{});
    // The parser leaves alignment digits in the text. The first one stands before any font code
    // and so belongs to no run, while the second paragraph's digit ends the run before it, after
    // the line break.
    const QList<TextRun> expected{
        {QStringLiteral("이름: "), "바탕체", 12, true, false, false, false, 0x0000FF},
        {QStringLiteral("{#이름}\r\n1"), "굴림", 10.5f, false, true, true, false, 0xFF0000},
        {QStringLiteral("No "), "돋움", 9, false, false, false, true, 0},
        {QStringLiteral("{$2,,1,,1,3}"), "돋움", 9, false, false, false, true, 0x563412},
    };
    QCOMPARE(runs, expected);
}

void RichTextMarkupTest::boldCentredSecondLine() {
    QTextEdit box;
    QTextCursor cursor = box.textCursor();
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("바탕체")});
    plain.setFontPointSize(12);
    cursor.insertText(QStringLiteral("AB"), plain);
    cursor.insertBlock();
    // AlignCenter also sets the vertical flag, so the writer has to look at the horizontal part
    // alone to arrive at 2.
    setAlignment(cursor, Qt::AlignCenter);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("C"), bold);
    QCOMPARE(wlRtfToMarkup(box.textCursor(), 1),
             QStringLiteral("0{&바탕체,12,bius,0}AB\r\n2{&바탕체,12,Bius,0}C"));
}

void RichTextMarkupTest::emptyBoxRecordsItsFont() {
    QTextEdit box;
    box.setAlignment(Qt::AlignRight);
    // No character carries this format; it exists only as the box's current format, which the
    // writer must take from the cursor. 18 points at scale 2 are written as 9.
    box.setCurrentCharFormat(charFormat("돋움", 18, true, false, false, true, QColor(0, 0, 255)));
    QCOMPARE(wlRtfToMarkup(box.textCursor(), 2), QStringLiteral("1{&돋움,9,BiuS,16711680}"));
    QCOMPARE(wlEmptyTextMarkup(box.textCursor(), 2), QStringLiteral("1{&돋움,9,BiuS,16711680}"));
}

// A line separator stays inside one Qt paragraph, but the markup has only one kind of line break.
// The second line therefore gets its own alignment digit, repeated from the paragraph, and no font
// code because the format is unchanged.
void RichTextMarkupTest::softBreakEndsParagraph() {
    QTextEdit box;
    QTextCursor cursor = box.textCursor();
    setAlignment(cursor, Qt::AlignHCenter);
    cursor.insertText(QStringLiteral("a") + QChar(QChar::LineSeparator) + QStringLiteral("b"),
                      charFormat("굴림", 10, false, false, false, false, Qt::black));
    QCOMPARE(wlRtfToMarkup(box.textCursor(), 1), QStringLiteral("2{&굴림,10,bius,0}a\r\n2b"));
}

void RichTextMarkupTest::formatOnLineBreakStartsNoRun() {
    // An empty paragraph in another font, then text in the first font: no font code for the empty paragraph.
    QTextEdit box;
    QTextCursor cursor = box.textCursor();
    const QTextCharFormat plain = charFormat("굴림", 10, false, false, false, false, Qt::black);
    cursor.insertText(QStringLiteral("a"), plain);
    cursor.insertBlock(QTextBlockFormat(), charFormat("궁서", 20, true, false, false, false, Qt::red));
    cursor.insertBlock(QTextBlockFormat(), plain);
    cursor.insertText(QStringLiteral("b"), plain);
    QCOMPARE(wlRtfToMarkup(box.textCursor(), 1), QStringLiteral("0{&굴림,10,bius,0}a\r\n0\r\n0b"));
}

void RichTextMarkupTest::roundTrip_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<float>("scale");
    // These strings must already be spelled the way the writer spells them, since the result is
    // compared character by character. That holds for the unclosed code and the loose braces too,
    // which have to survive loading unchanged.
    const QList<std::pair<const char*, QString>> markups{
        {"plain Korean", QStringLiteral("0{&바탕체,12,bius,0}홍길동 귀하")},
        {"fonts within a line",
         QStringLiteral("0{&굴림,20,Bius,255}가나{&바탕체,10.5,biUs,0}다라{&궁서,9,bIuS,65280}마")},
        {"three paragraphs", QStringLiteral("0{&돋움,12,bius,0}왼쪽\r\n2가운데\r\n1{&돋움,14,Bius,0}오른쪽")},
        {"codes between runs",
         QStringLiteral(
             "2{&굴림,12,Bius,0}{#이름}{&굴림,12,bius,0} 귀하 {$2,No.,1,,1,3}{&굴림,9,bius,0}{#주소}")},
        {"empty paragraph", QStringLiteral("0{&굴림,10,bius,0}a\r\n0\r\n0b")},
        {"empty object with its font", QStringLiteral("1{&돋움,9,BiuS,16711680}")},
        {"unclosed font code", QStringLiteral("0{&굴림,10,bius,0}ab{&굴림,1")},
        {"braces that are no code", QStringLiteral("0{&굴림,10,bius,0}{x} {# }")},
    };
    // Halving and doubling are exact in floating point, so sizes such as 10.5 return without
    // rounding noise.
    for (const float scale : {0.5f, 2.0f})
        for (const auto& [name, markup] : markups)
            QTest::addRow("%s at %g", name, double(scale)) << markup << scale;
}

void RichTextMarkupTest::roundTrip() {
    QFETCH(QString, markup);
    QFETCH(float, scale);
    QTextEdit box;
    QTextCursor caret(box.document());
    // Each markup brings its own font code, so none of these defaults may turn up in the result.
    const TextRun defaults{QString(), QStringLiteral("바탕체"), 12, false, false, false, false, 0};
    wlMarkupToRtf(caret, markup, scale, defaults);
    // Hands the loader's caret to the box before the text is read back. The empty object has no
    // characters to read a font from, so the writer depends on the state of this cursor.
    box.setTextCursor(caret);
    QCOMPARE(wlRtfToMarkup(box.textCursor(), scale), markup);
}

void RichTextMarkupTest::loadsFormatTimesTheViewScale() {
    for (const float scale : {1.0f, 2.0f}) {
        QTextEdit box;
        QTextCursor caret(box.document());
        wlMarkupToRtf(caret, QStringLiteral("0{&굴림,20,Bius,255}가나"), scale, TextRun{});
        QCOMPARE(box.toPlainText(), QStringLiteral("가나"));
        // A cursor reports the format of the character before it, so position 1 reads the first
        // character.
        caret.setPosition(1);
        const QTextCharFormat format = caret.charFormat();
        QCOMPARE(format.fontPointSize(), 20.0 * scale);
        QCOMPARE(format.fontWeight(), int(QFont::Bold));
        QCOMPARE(format.foreground().color(), QColor(255, 0, 0));
        QCOMPARE(format.fontFamilies().toStringList(), QStringList{QStringLiteral("굴림")});
    }
}

void RichTextMarkupTest::emptyContentTakesTheDefaults() {
    QTextEdit box;
    QTextCursor caret(box.document());
    // Default sizes are unscaled like those in markup: 14 is shown as 28 at scale 2 and written
    // back as 14. Empty content has no alignment digit either, and the paragraph comes out
    // left-aligned, as 0.
    const TextRun defaults{QString(), QStringLiteral("궁서"), 14, true, false, true, false, 128};
    wlMarkupToRtf(caret, QString(), 2, defaults);
    box.setTextCursor(caret);
    QCOMPARE(wlRtfToMarkup(box.textCursor(), 2), QStringLiteral("0{&궁서,14,BiUs,128}"));
}

QTEST_MAIN(RichTextMarkupTest)
#include "tst_rich_text_markup.moc"
