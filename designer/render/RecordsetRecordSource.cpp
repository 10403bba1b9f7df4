/*
 * Reads one column of a recordset's current row; a lookup by name is resolved to a position and
 * passed on to the lookup by position, so both share its range, end-of-data and error checks.
 */
#include "render/RecordsetRecordSource.h"

#include "db/AbstractRecordset.h"

namespace drenvik {

using namespace tamion::db;

std::optional<QVariant> RecordsetRecordSource::fieldValue(const QString& name) const {
    if (!recordset_) return std::nullopt;
    const int index = recordset_->fieldIndex(name);
    if (index < 0) return std::nullopt;
    return fieldValueAt(index);
}

std::optional<QVariant> RecordsetRecordSource::fieldValueAt(int position) const {
    if (!recordset_ || position < 0 || position >= recordset_->fields().size() || recordset_->eof() ||
        recordset_->bof())
        return std::nullopt;
    try {
        return recordset_->value(position);
    } catch (const DbError&) {
        return std::nullopt; // a deleted record reads as no record
    }
}

} // namespace drenvik
