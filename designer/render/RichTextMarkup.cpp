#include "render/RichTextMarkup.h"

#include "render/Markup.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace drenvik {

namespace {

QChar alignmentDigit(const QTextBlockFormat& format) {
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight) return u'1';
    if (horizontal & Qt::AlignHCenter) return u'2';
    return u'0';
}

Rgb colorRef(const QColor& color) {
    return static_cast<Rgb>(color.red()) | static_cast<Rgb>(color.green()) << 8 |
           static_cast<Rgb>(color.blue()) << 16;
}

// The attributes a character shows with, the document's default font filling what the format leaves unset.
TextRun attributesOf(const QTextCharFormat& format, const QTextDocument& document, float viewScale) {
    const QFont font = format.font().resolve(document.defaultFont());
    TextRun run;
    run.fontName = font.family();
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : document.defaultFont().pointSizeF();
    run.size = static_cast<float>(points) / viewScale;
    run.bold = font.bold();
    run.italic = font.italic();
    run.underline = format.fontUnderline() || font.underline();
    run.strikeOut = format.fontStrikeOut() || font.strikeOut();
    run.color = format.foreground().style() == Qt::NoBrush ? 0 : colorRef(format.foreground().color());
    return run;
}

} // namespace

QString wlEmptyTextMarkup(const QTextCursor& caret, float viewScale) {
    return alignmentDigit(caret.blockFormat()) +
           fontCodeText(attributesOf(caret.charFormat(), *caret.document(), viewScale));
}

QString wlRtfToMarkup(const QTextCursor& caret, float viewScale) {
    const QTextDocument& document = *caret.document();
    if (document.isEmpty()) return wlEmptyTextMarkup(caret, viewScale);
    QString markup;
    std::optional<TextRun> current;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QChar digit = alignmentDigit(block.blockFormat());
        if (block != document.begin()) markup += u"\r\n";
        markup += digit;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const TextRun attributes = attributesOf(fragment.fragment().charFormat(), document, viewScale);
            for (const QChar ch : fragment.fragment().text()) {
                if (ch == QChar::LineSeparator) { // a soft break in the box is a paragraph end here
                    markup += u"\r\n";
                    markup += digit;
                    continue;
                }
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
