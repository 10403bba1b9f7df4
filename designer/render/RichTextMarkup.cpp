/*
 * Converts text between a markup string and the contents of a Qt text document. Paragraphs in the
 * markup open with an alignment digit, and font codes read as {&name,size,flags,colour} set the
 * attributes of the text after them. Reading walks the string once and inserts the gathered text
 * whenever the format or paragraph changes; writing walks blocks and fragments and emits a code
 * only where the attributes differ. Sizes are multiplied by the view scale on the way in and
 * divided by it on the way out.
 */
#include "render/RichTextMarkup.h"

#include "render/Markup.h"
#include "render/RgbColor.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace drenvik {

namespace {

// Justified text has no digit of its own: it is written as 0 and comes back left-aligned.
QChar alignmentDigit(const QTextBlockFormat& format) {
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight) return u'1';
    if (horizontal & Qt::AlignHCenter) return u'2';
    return u'0';
}

bool isDigit(QChar ch) {
    return ch >= u'0' && ch <= u'9';
}

// Digits other than 1 and 2 mean left, as does a first character of the content that is no digit.
Qt::Alignment alignmentOf(QChar digit) {
    if (digit == u'1') return Qt::AlignRight;
    if (digit == u'2') return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

void setAlignment(QTextCursor& caret, QChar digit) {
    // Changing a copy of the present format keeps the paragraph's other settings.
    QTextBlockFormat block = caret.blockFormat();
    block.setAlignment(alignmentOf(digit));
    caret.setBlockFormat(block);
}

// A font code's parts over the attributes in force: a size or colour that is not a number keeps its value.
TextRun readFontCode(const QString& body, TextRun attributes) {
    // Missing parts read as empty strings: the body "Arial,12" sets name and size, clears all four
    // styles and keeps the colour. Flags count by position, so "B-U-" is bold and underlined.
    const QStringList parts = body.split(u',');
    attributes.fontName = parts.value(0);
    bool ok = false;
    if (const float size = parts.value(1).toFloat(&ok); ok) attributes.size = size;
    const QString flags = parts.value(2);
    attributes.bold = flags.size() > 0 && flags[0] == u'B';
    attributes.italic = flags.size() > 1 && flags[1] == u'I';
    attributes.underline = flags.size() > 2 && flags[2] == u'U';
    attributes.strikeOut = flags.size() > 3 && flags[3] == u'S';
    if (const Rgb color = parts.value(3).toUInt(&ok); ok) attributes.color = color;
    return attributes;
}

} // namespace

TextRun rtfAttributes(const QTextCharFormat& format, const QTextDocument& document, float viewScale) {
    // Whatever the character format leaves unset comes from the document's default font.
    const QFont font = format.font().resolve(document.defaultFont());
    TextRun run;
    run.fontName = font.family();
    // A font sized in pixels reports a point size of -1, so the default font's size stands in.
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : document.defaultFont().pointSizeF();
    run.size = static_cast<float>(points) / viewScale;
    run.bold = font.bold();
    run.italic = font.italic();
    run.underline = format.fontUnderline() || font.underline();
    run.strikeOut = format.fontStrikeOut() || font.strikeOut();
    run.color = format.foreground().style() == Qt::NoBrush ? 0 : rgbFromColor(format.foreground().color());
    return run;
}

QTextCharFormat rtfCharFormat(const TextRun& a, float viewScale) {
    QTextCharFormat format;
    format.setFontFamilies({a.fontName});
    // A font needs a positive point size, so zero or less becomes 1.
    format.setFontPointSize(a.size > 0 ? a.size * viewScale : 1);
    format.setFontWeight(a.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(a.italic);
    format.setFontUnderline(a.underline);
    format.setFontStrikeOut(a.strikeOut);
    format.setForeground(colorFromRgb(a.color));
    return format;
}

// The first character is taken as the alignment digit whatever it is, so text starts at index 1.
// "1Hi\r\n0Yo" gives a right-aligned "Hi" and a left-aligned "Yo".
void wlMarkupToRtf(QTextCursor& caret, const QString& content, float viewScale, const TextRun& defaults) {
    TextRun attributes = defaults;
    caret.setCharFormat(rtfCharFormat(attributes, viewScale));
    setAlignment(caret, content.isEmpty() ? u'0' : content.at(0));
    QString pending; // text waiting for the next change of format or paragraph
    const auto flush = [&] {
        caret.insertText(pending, rtfCharFormat(attributes, viewScale));
        pending.clear();
    };
    const qsizetype length = content.size();
    for (qsizetype i = 1; i < length; ++i) {
        const QChar ch = content.at(i);
        if (ch == u'{' && i + 1 < length && content.at(i + 1) == u'&') {
            const qsizetype close = content.indexOf(u'}', i + 2);
            if (close < 0) { // never closed: the rest is text
                pending += content.mid(i);
                break;
            }
            // The gathered text goes in before the attributes change, or it would take on the new
            // font.
            flush();
            attributes = readFontCode(content.mid(i + 2, close - i - 2), attributes);
            // The loop's own increment then steps past the closing brace.
            i = close;
        } else if (ch == u'\r' && i + 1 < length && content.at(i + 1) == u'\n') {
            continue; // the line feed ends the paragraph
        } else if (ch == u'\n') {
            flush();
            caret.insertBlock(caret.blockFormat(), rtfCharFormat(attributes, viewScale));
            // The next paragraph's digit; anything else is text, and the alignment stays.
            if (i + 1 < length && isDigit(content.at(i + 1))) setAlignment(caret, content.at(++i));
        } else {
            pending += ch;
        }
    }
    flush();
    // An empty box keeps the format for what is typed first.
    if (caret.document()->isEmpty()) caret.setBlockCharFormat(rtfCharFormat(attributes, viewScale));
    caret.movePosition(QTextCursor::Start);
}

// An empty document has no fragments to read a format from, so the caret's formats supply the
// digit and the font code.
QString wlEmptyTextMarkup(const QTextCursor& caret, float viewScale) {
    return alignmentDigit(caret.blockFormat()) +
           fontCodeText(rtfAttributes(caret.charFormat(), *caret.document(), viewScale));
}

QString wlRtfToMarkup(const QTextCursor& caret, float viewScale) {
    const QTextDocument& document = *caret.document();
    if (document.isEmpty()) return wlEmptyTextMarkup(caret, viewScale);
    QString markup;
    // Kept across paragraphs, as wlMarkupToRtf keeps its attributes, so a new paragraph in the
    // same font gets no code. The first character written always gets one.
    std::optional<TextRun> current;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QChar digit = alignmentDigit(block.blockFormat());
        if (block != document.begin()) markup += u"\r\n";
        markup += digit;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const TextRun attributes = rtfAttributes(fragment.fragment().charFormat(), document, viewScale);
            for (const QChar ch : fragment.fragment().text()) {
                if (ch == QChar::LineSeparator) { // a soft break in the box is a paragraph end here
                    markup += u"\r\n";
                    markup += digit;
                    continue;
                }
                // Embedded objects such as images have no markup and are dropped.
                if (ch == QChar::ObjectReplacementCharacter) continue;
                if (!current || !sameAttributes(*current, attributes)) {
                    markup += fontCodeText(attributes);
                    current = attributes;
                }
                markup += ch;
            }
        }
    }
    return markup;
}

} // namespace drenvik
