/*
 * Builds the warning as a heading, a blank line and one line per fault in list order, joined by
 * newlines, with a closing count for those past the limit.
 */
#include "print/BarcodeFaults.h"

namespace drenvik {

QString barcodeFaultMessage(const QList<LabelBarcodeFault>& faults) {
    QStringList lines{
        QStringLiteral("바코드로 만들 수 없는 값이 있어, 해당 라벨에는 바코드 대신 빨간 X 표시가 "
                       "인쇄되었습니다.")};
    lines << QString();
    for (const LabelBarcodeFault& item :
         faults.first(std::min<qsizetype>(faults.size(), BarcodeFaultsListed))) {
        QString line = item.recordPosition > 0 ? QStringLiteral("레코드 %1: ").arg(item.recordPosition)
                                               : QStringLiteral("라벨 %1: ").arg(item.label);
        line += item.fault.message;
        if (!item.fault.value.isEmpty()) line += QStringLiteral(" (값: %1)").arg(item.fault.value);
        lines << line;
    }
    // With 13 faults, ten are listed and this line counts the other 3.
    if (faults.size() > BarcodeFaultsListed)
        lines << QStringLiteral("외 %1건").arg(faults.size() - BarcodeFaultsListed);
    return lines.join(u'\n');
}

} // namespace drenvik
