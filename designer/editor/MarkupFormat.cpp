/*
 * Rewrites font codes and alignment digits directly in the markup string. wlSetMarkupFormat finds
 * the codes and hands each body to changedCode, which replaces one comma-separated part.
 * convertedMarkup chains one such pass for each flag set, every pass working on the result of the
 * one before.
 */
#include "editor/MarkupFormat.h"

#include <QStringList>

namespace drenvik {

namespace {

QString changedCode(const QString& body, FontPart part, const QString& value) {
    QStringList parts = body.split(u',');
    // A short body is padded so that parts 2 and 3 can be indexed: "Arial" with size 12 becomes
    // "Arial,12,,".
    while (parts.size() < 4)
        parts << QString();
    const bool on = value == u"1";
    const auto setFlag = [&](int position, QChar upper) {
        QString& flags = parts[2];
        // Flags are found by position, so a string too short for this one is first filled with
        // lower-case letters, which mean off.
        while (flags.size() <= position)
            flags += upper.toLower();
        flags[position] = on ? upper : upper.toLower();
    };
    switch (part) {
    case FontPart::Name:
        parts[0] = value;
        break;
    case FontPart::Size:
        parts[1] = value;
        break;
    case FontPart::Bold:
        setFlag(0, u'B');
        break;
    case FontPart::Italic:
        setFlag(1, u'I');
        break;
    case FontPart::Underline:
        setFlag(2, u'U');
        break;
    case FontPart::StrikeOut:
        setFlag(3, u'S');
        break;
    case FontPart::Color:
        parts[3] = value;
        break;
    }
    return parts.join(u',');
}

} // namespace

QString wlSetMarkupFormat(const QString& markup, FontPart part, const QString& value) {
    QString result;
    qsizetype i = 0;
    while (i < markup.size()) {
        const qsizetype open = markup.indexOf(QStringLiteral("{&"), i);
        const qsizetype close = open < 0 ? -1 : markup.indexOf(u'}', open + 2);
        // Without a further "{&", or with one that is never closed, the rest is copied unchanged
        // and the loop ends.
        if (close < 0) {
            result += markup.mid(i);
            break;
        }
        // Copies the plain text and the "{&" itself. In "ab{&F,9,bius}c" open is 2 and close is
        // 12, so "ab{&" is copied, "F,9,bius" is changed, and the scan resumes at "c".
        result += markup.mid(i, open + 2 - i);
        result += changedCode(markup.mid(open + 2, close - open - 2), part, value);
        result += u'}';
        i = close + 1;
    }
    return result;
}

QString convertedMarkup(const QString& markup, int toWhat, const TextRun& font, QChar alignment) {
    if (markup.isEmpty()) return markup;
    // The flags add up: 5 sets name and bold in two passes, and 128 alone touches no font code.
    QString result = toWhat & 128 ? setAlignmentDigits(markup, alignment) : markup;
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    if (toWhat & 1) result = wlSetMarkupFormat(result, FontPart::Name, font.fontName);
    if (toWhat & 2) result = wlSetMarkupFormat(result, FontPart::Size, QString::number(font.size, 'g', 7));
    if (toWhat & 4) result = wlSetMarkupFormat(result, FontPart::Bold, flag(font.bold));
    if (toWhat & 8) result = wlSetMarkupFormat(result, FontPart::Italic, flag(font.italic));
    if (toWhat & 16) result = wlSetMarkupFormat(result, FontPart::Underline, flag(font.underline));
    if (toWhat & 32) result = wlSetMarkupFormat(result, FontPart::StrikeOut, flag(font.strikeOut));
    if (toWhat & 64) result = wlSetMarkupFormat(result, FontPart::Color, QString::number(font.color));
    return result;
}

QString setAlignmentDigits(const QString& markup, QChar digit) {
    QStringList paragraphs = markup.split(u'\n');
    for (QString& paragraph : paragraphs) {
        // An empty paragraph gains the digit, while any other has its first character overwritten,
        // whatever it was: "1a\n\n0b" with digit 2 becomes "2a\n2\n2b".
        if (paragraph.isEmpty())
            paragraph = digit;
        else
            paragraph[0] = digit;
    }
    return paragraphs.join(u'\n');
}

} // namespace drenvik
