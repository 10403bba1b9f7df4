/*
 * Filters and marks the entry list in place. Both removals keep the order of what stays and return
 * a count, which removalStatus can turn into words together with the size of the remaining list.
 */
#include "core/ListCommands.h"

#include <QSet>
#include <algorithm>

namespace kestal {

qsizetype removeDuplicates(QList<DataLine>& lines, const std::function<void(qsizetype)>& progress) {
    // One pass with the keys seen so far gives what comparing every pair would, in linear time.
    QSet<QPair<QString, QString>> seen;
    seen.reserve(lines.size());
    QList<DataLine> kept;
    kept.reserve(lines.size());
    qsizetype removed = 0;
    for (DataLine& line : lines) {
        const QPair<QString, QString> key{line.value(1), line.value(4)};
        if (seen.contains(key)) {
            ++removed;
            if (progress) progress(removed);
            continue;
        }
        seen.insert(key);
        // Moving empties the old entry, so the key above is built first and holds its own strings.
        kept.append(std::move(line));
    }
    lines = std::move(kept);
    return removed;
}

void setTicks(QList<DataLine>& lines, qsizetype first, qsizetype last, bool ticked) {
    // Clamping makes an empty list harmless: with 0 entries `last` becomes -1 and the loop does
    // not run.
    first = std::max<qsizetype>(first, 0);
    last = std::min<qsizetype>(last, lines.size() - 1);
    for (qsizetype i = first; i <= last; ++i)
        lines[i].ticked = ticked;
}

qsizetype removeTicked(QList<DataLine>& lines) {
    return lines.removeIf([](const DataLine& line) { return line.ticked; });
}

QString removalStatus(qsizetype removed, qsizetype left) {
    return QStringLiteral("%1개 데이타 걸러냄, %2개 데이타 남음").arg(removed).arg(left);
}

} // namespace kestal
