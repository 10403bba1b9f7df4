/*
 * Looks up a design's field in the current record, by name or, for list kind 1, by the first
 * position of that name in averyNames.
 */
#include "render/RecordField.h"

namespace drenvik {

std::optional<QVariant> currentFieldValue(const RenderData& data, const QString& name) {
    if (!data.dataUsed || data.record == nullptr) return std::nullopt;
    if (data.dbType == 1) {
        const qsizetype position = data.averyNames.indexOf(name);
        if (position < 0) return std::nullopt;
        return data.record->fieldValueAt(int(position));
    }
    return data.record->fieldValue(name);
}

} // namespace drenvik
