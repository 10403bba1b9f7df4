#include "text/NaturalOrder.h"

namespace tamion {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

qsizetype digitRunEnd(const QString& text, qsizetype from) {
    while (from < text.size() && isAsciiDigit(text.at(from)))
        ++from;
    return from;
}

// Compares two runs of digits by value: leading zeros aside, the longer run is the larger number.
int compareNumbers(QStringView a, QStringView b) {
    while (a.size() > 1 && a.front() == u'0')
        a = a.sliced(1);
    while (b.size() > 1 && b.front() == u'0')
        b = b.sliced(1);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

} // namespace

int naturalCompare(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isAsciiDigit(a.at(i)) && isAsciiDigit(b.at(j))) {
            const qsizetype endA = digitRunEnd(a, i), endB = digitRunEnd(b, j);
            if (const int order =
                    compareNumbers(QStringView(a).sliced(i, endA - i), QStringView(b).sliced(j, endB - j)))
                return order;
            i = endA;
            j = endB;
            continue;
        }
        if (const int order =
                QStringView(a).sliced(i, 1).compare(QStringView(b).sliced(j, 1), Qt::CaseInsensitive))
            return order;
        ++i;
        ++j;
    }
    if (const int rest = int(a.size() - i) - int(b.size() - j)) return rest < 0 ? -1 : 1;
    return a.compare(b, Qt::CaseInsensitive); // "02" and "2" read alike: keep an order all the same
}

} // namespace tamion
