#include "lists/ListRecordSource.h"

#include "lists/ListLink.h"

namespace drenvik {

using namespace tamion::db;

std::optional<QVariant> ListRecordSource::fieldValue(const QString& name) const {
    const AbstractRecordset* recordset = list_.ListRecordset();
    if (!list_.link().DataUsed || !recordset) return std::nullopt;
    const int index = recordset->fieldIndex(name);
    if (index < 0) return std::nullopt;
    return fieldValueAt(index);
}

std::optional<QVariant> ListRecordSource::fieldValueAt(int position) const {
    const AbstractRecordset* recordset = list_.ListRecordset();
    if (!list_.link().DataUsed || !recordset || position < 0 || position >= recordset->fields().size() ||
        recordset->eof() || recordset->bof())
        return std::nullopt;
    try {
        return recordset->value(position);
    } catch (const DbError&) {
        return std::nullopt; // a deleted record reads as no record
    }
}

} // namespace drenvik
