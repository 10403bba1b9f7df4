/*
 * Reads numbers leniently out of typed text and cuts words and entries apart for the postal
 * searches. leadingNumber scans for both numberValue and isNumber: the first takes the number it
 * finds at the front, the second also asks how far the scan went.
 */
#include "postal/ZipText.h"

#include <cmath>

namespace drenvik::zip {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Collects the characters of the leading number (blanks dropped); stops where a number cannot go on.
QString leadingNumber(QStringView text, qsizetype* consumed) {
    QString number;
    qsizetype i = 0;
    bool digits = false, point = false, exponent = false, exponentDigits = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isBlank(c)) continue;
        if (isAsciiDigit(c)) {
            (exponent ? exponentDigits : digits) = true;
        } else if ((c == u'+' || c == u'-') &&
                   (number.isEmpty() || (exponent && number.back().toUpper() == u'E'))) {
        } else if (c == u'.' && !point && !exponent) {
            point = true;
        } else if ((c == u'E' || c == u'e' || c == u'D' || c == u'd') && digits && !exponent) {
            exponent = true;
            number += u'E';
            continue;
        } else {
            break;
        }
        number += c;
    }
    if (exponent && !exponentDigits) // "12E" reads as 12
        number.truncate(number.indexOf(u'E'));
    // A sign or a point without digits is no number.
    if (!digits) number.clear();
    if (consumed) *consumed = i;
    return number;
}

} // namespace

double numberValue(QStringView text) {
    const QString number = leadingNumber(text, nullptr);
    return number.isEmpty() ? 0.0 : number.toDouble();
}

bool isNumber(QStringView text) {
    const QString trimmed = trimSpaces(text.toString());
    // The scan would read "1 2" as 12, so inner spaces are refused first.
    if (trimmed.isEmpty() || trimmed.contains(u' ')) return false;
    qsizetype consumed = 0;
    const QString number = leadingNumber(trimmed, &consumed);
    // The letter test refuses "12E", whose E was consumed although the number came out as 12.
    return !number.isEmpty() && consumed == trimmed.size() && !trimmed.back().isLetter();
}

qint64 wholeNumber(double value) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. The value must fit in 64 bits.
    return static_cast<qint64>(std::nearbyint(value));
}

QString trimSpaces(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

QString lastPart(const QString& entry) {
    // Without a space lastIndexOf gives -1, and mid(0) is the whole entry.
    return entry.mid(entry.lastIndexOf(u' ') + 1);
}

QString restOf(const QStringList& words, qsizetype from) {
    QString rest;
    for (qsizetype i = from; i < words.size(); ++i)
        rest += words[i].toUpper() + u' ';
    return rest;
}

QString trimTownWord(const QString& word) {
    if (!word.endsWith(u'동')) return word;
    QString stem = word.chopped(1);
    const auto digit = std::find_if(stem.cbegin(), stem.cend(), isAsciiDigit);
    // "역삼1동" becomes 역삼. "1동" keeps its 1, as cutting at the first character would leave nothing.
    if (digit != stem.cend() && digit != stem.cbegin()) stem.truncate(digit - stem.cbegin());
    return stem;
}

} // namespace drenvik::zip
