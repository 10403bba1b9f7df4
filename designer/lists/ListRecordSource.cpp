/*
 * Answers field reads from the list's recordset as it is at the moment of each call, since the
 * adapter is built anew every time. An unlinked list gives nullopt.
 */
#include "lists/ListRecordSource.h"

#include "lists/ListLink.h"
#include "render/RecordsetRecordSource.h"

namespace drenvik {

std::optional<QVariant> ListRecordSource::fieldValue(const QString& name) const {
    if (!list_.link().DataUsed) return std::nullopt;
    return RecordsetRecordSource(list_.ListRecordset()).fieldValue(name);
}

std::optional<QVariant> ListRecordSource::fieldValueAt(int position) const {
    if (!list_.link().DataUsed) return std::nullopt;
    return RecordsetRecordSource(list_.ListRecordset()).fieldValueAt(position);
}

} // namespace drenvik
