#pragma once

// The nine date and time texts the date/time dialog offers, in Korean as a Korean system writes them.

#include <QDateTime>
#include <QStringList>

namespace drenvik {

inline constexpr int DateTimeFormatCount = 9;

// The instant in format `position` (0 "yy-mm-dd" ... 8 "hh:mm:ss"); empty for a position out of range.
QString dateTimeText(int position, const QDateTime& instant);

// All nine, in list order.
QStringList dateTimeTexts(const QDateTime& instant);

} // namespace drenvik
