/*
 * Pure rules without state: each result depends on the arguments alone. The texts from sortOrder
 * go into windowQuery as its order part, and an empty one there leaves the clause out.
 */
#include "lists/ListRules.h"

#include "lists/ListFile.h"
#include "lists/SourceKinds.h"

namespace drenvik {

// Exporting is the one right that does not depend on `writable`, as it changes nothing in the
// list.
ListKindRules listKindRules(qint16 kind, bool writable) {
    ListKindRules rules;
    if (writable && kind == dbListFile) rules.selectionField = FieldPrintSelect;
    if (writable && kind == dbAvery) rules.selectionField = QStringLiteral("PRCNT");
    rules.copies = writable && kind == dbListFile;
    rules.fieldCommands = writable && kind == dbListFile;
    rules.exportable = kind != dbKestal && kind != 21 && kind != 22 && kind != 23;
    return rules;
}

QString sortOrder(qint16 kind, const QString& field, bool descending) {
    const QString direction = descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    if (!field.isEmpty() && field != InputOrderEntry)
        return QStringLiteral("[") + field + QStringLiteral("] ") + direction;
    // Reached for an empty field as well as for the input order entry. Other kinds get an empty
    // text, so no ORDER BY is written.
    if (kind == dbListFile) return QStringLiteral("[") + FieldSerial + QStringLiteral("] ") + direction;
    return {};
}

QString windowQuery(const QString& table, const QString& filter, const QString& order) {
    QString query = QStringLiteral("Select * From [") + table + QStringLiteral("] ");
    if (!filter.isEmpty()) query += QStringLiteral("WHERE ") + filter;
    if (!order.isEmpty()) query += QStringLiteral(" ORDER BY ") + order;
    return query;
}

// `position` counts from 0: position 0 of 5 reads "1/5".
QString positionCaption(int position, int count, bool added) {
    if (added) return QStringLiteral("NEW/") + QString::number(count);
    return QString::number(position + 1) + u'/' + QString::number(count);
}

int currentAfterDelete(int deleted, int remaining) {
    if (remaining <= 0) return -1;
    // With 4 records left, deleting index 1 stays at 1, while deleting index 4 gives min(4, 3) =
    // 3.
    return std::min(deleted, remaining - 1);
}

QString wlZipToWide(const QString& text) {
    QString wide = text;
    for (QChar& c : wide) {
        if (c >= u'0' && c <= u'9')
            c = QChar(0xFF10 + (c.unicode() - u'0'));
        else if (c == u'-')
            c = QChar(0xFF0D);
    }
    return wide;
}

// The field goes in bare, unlike the table, so a name that needs brackets must bring them.
QString markAllStatement(const QString& table, const QString& field, bool mark) {
    return QStringLiteral("UPDATE  [") + table + QStringLiteral("] SET ") + field +
           (mark ? QStringLiteral(" = TRUE") : QStringLiteral(" =  FALSE"));
}

} // namespace drenvik
