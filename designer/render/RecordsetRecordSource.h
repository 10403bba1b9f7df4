#pragma once

#include "render/RecordSource.h"

namespace tamion::db {
class AbstractRecordset;
}

namespace drenvik {

// A recordset's current record as field codes and picture fields read it: by name or by column position.
// Before the first or past the last record, or on a deleted record, there is no value.
class RecordsetRecordSource : public RecordSource {
public:
    explicit RecordsetRecordSource(const tamion::db::AbstractRecordset* recordset) : recordset_(recordset) {}
    std::optional<QVariant> fieldValue(const QString& name) const override;
    std::optional<QVariant> fieldValueAt(int position) const override;

private:
    const tamion::db::AbstractRecordset* recordset_;
};

} // namespace drenvik
