/*
 * Splits, joins and counts entry texts, and turns a field's name into the 1-based number that
 * value() takes.
 */
#include "core/DataLine.h"

#include <algorithm>

namespace kestal {

const QStringList& dataFieldNames() {
    static const QStringList names{QStringLiteral("상호(이름)"), QStringLiteral("업종"),
                                   QStringLiteral("전화번호"),   QStringLiteral("주소1"),
                                   QStringLiteral("주소2"),      QStringLiteral("우편번호")};
    return names;
}

// indexOf gives -1 for an unknown name, so the result is 0, which value() answers with an empty
// string.
int dataFieldNumber(const QString& name) {
    return int(dataFieldNames().indexOf(name)) + 1;
}

// For "a;b", field 2 gives "b"; fields 0 and 3 give an empty string.
QString DataLine::value(int field) const {
    if (field < 1) return {};
    const QStringList values = text.split(u';');
    return field <= values.size() ? values.at(field - 1) : QString();
}

QString joinDataValues(const QStringList& values) {
    return values.join(u';');
}

qsizetype tickedCount(const QList<DataLine>& lines) {
    return std::count_if(lines.begin(), lines.end(), [](const DataLine& line) { return line.ticked; });
}

} // namespace kestal
