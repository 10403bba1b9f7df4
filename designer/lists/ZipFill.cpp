/*
 * Pure text work on directory entries: one function extracts the address, the other joins typed
 * text to it.
 */
#include "lists/ZipFill.h"

#include <QStringList>

namespace drenvik {

QString entryAddress(const QString& entry) {
    const qsizetype tab = entry.indexOf(u'\t');
    return tab < 0 ? entry.mid(8) : entry.mid(tab + 1);
}

// With address "A B 1∼9" and typed "B 12", the range is cut, "B" is found, and the result is "A B
// 12".
QString completedAddress(const QString& address, const QString& typed) {
    QStringList words = address.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) return address;
    if (words.last().contains(QChar(0x223C))) words.removeLast();
    const QString base = words.join(u' ');
    if (words.isEmpty()) return base;
    const qsizetype at = typed.indexOf(words.last());
    if (at < 0) return base;
    const QString rest = typed.mid(at + words.last().size()).trimmed();
    return rest.isEmpty() ? base : base + u' ' + rest;
}

} // namespace drenvik
