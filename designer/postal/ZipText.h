#pragma once

#include <QString>
#include <QStringList>

// Text rules of the postal search: how numbers are read out of what users type and how entries split.
namespace drenvik::zip {

inline constexpr QChar RangeMark = QChar(0x223C); // "∼", joins the two ends of a lot or building range

// The leading number of a text, read leniently: spaces anywhere are ignored, reading stops at the first
// character that cannot belong to a number, 0 when there is none ("12-3" -> 12, " 1 2" -> 12, "(1" -> 0).
double numberValue(QStringView text);

// True when the whole text, spaces at both ends aside, is one number ("12", "-3", "1.5"); "" and "12가" are
// not.
bool isNumber(QStringView text);

// A number rounded to a whole number, halves to the even neighbour.
qint64 wholeNumber(double value);

// The text with spaces (only spaces) removed at both ends.
QString trimSpaces(const QString& text);

// The text after the last space of an entry; the whole entry when it has no space.
QString lastPart(const QString& entry);

// Words of a query, upper-cased, each followed by one space: the house, lot or room numbers after a town.
QString restOf(const QStringList& words, qsizetype from);

// A town word ending in "동" loses the "동" and, when a digit follows its first character, everything from
// its first digit on, so a numbered town searches as its stem. Other words stay as they are.
QString trimTownWord(const QString& word);

} // namespace drenvik::zip
