#include "editor/DateTimeFormats.h"

#include <QLocale>

namespace drenvik {

namespace {

// Qt's patterns: "hh" with "AP" is the 12-hour clock, "HH" the 24-hour one; the weekday and 오전/오후 come
// from the Korean locale.
const char* const Patterns[DateTimeFormatCount] = {
    "yy-MM-dd",
    "yyyy년 MM월 dd일 dddd",
    "yyyy/MM/dd",
    "yyyy년 MM월 dd일 AP hh시 mm분 ss초",
    "AP hh시 mm분 ss초",
    "HH시 mm분 ss초",
    "MM/dd/yy hh:mm:ss AP",
    "hh:mm:ss AP",
    "HH:mm:ss",
};

} // namespace

QString dateTimeText(int position, const QDateTime& instant) {
    if (position < 0 || position >= DateTimeFormatCount) return {};
    return QLocale(QLocale::Korean).toString(instant, QString::fromUtf8(Patterns[position]));
}

QStringList dateTimeTexts(const QDateTime& instant) {
    QStringList texts;
    for (int position = 0; position < DateTimeFormatCount; ++position)
        texts << dateTimeText(position, instant);
    return texts;
}

} // namespace drenvik
