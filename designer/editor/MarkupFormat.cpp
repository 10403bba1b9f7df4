#include "editor/MarkupFormat.h"

#include <QStringList>

namespace drenvik {

namespace {

QString changedCode(const QString& body, FontPart part, const QString& value) {
    QStringList parts = body.split(u',');
    while (parts.size() < 4)
        parts << QString();
    const bool on = value == u"1";
    const auto setFlag = [&](int position, QChar upper) {
        QString& flags = parts[2];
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
        if (close < 0) {
            result += markup.mid(i);
            break;
        }
        result += markup.mid(i, open + 2 - i);
        result += changedCode(markup.mid(open + 2, close - open - 2), part, value);
        result += u'}';
        i = close + 1;
    }
    return result;
}

QString setAlignmentDigits(const QString& markup, QChar digit) {
    QStringList paragraphs = markup.split(u'\n');
    for (QString& paragraph : paragraphs) {
        if (paragraph.isEmpty())
            paragraph = digit;
        else
            paragraph[0] = digit;
    }
    return paragraphs.join(u'\n');
}

} // namespace drenvik
