#pragma once

#include "render/RecordSource.h"

namespace drenvik {

class ListLink;

// The link's current record as field codes and picture fields read it: by name, or by column position for
// Avery data files (whose field names stand in AveryNames).
class ListRecordSource : public RecordSource {
public:
    explicit ListRecordSource(const ListLink& list) : list_(list) {}
    const ListLink& list() const { return list_; }
    std::optional<QVariant> fieldValue(const QString& name) const override;
    std::optional<QVariant> fieldValueAt(int position) const override;

private:
    const ListLink& list_;
};

} // namespace drenvik
