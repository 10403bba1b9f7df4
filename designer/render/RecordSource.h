#pragma once

#include <QVariant>
#include <optional>

namespace drenvik {

// The current record of the design's link, as field codes and picture fields read it.
// nullopt means the value cannot be read: no such field, no link, or no current record.
class RecordSource {
public:
    virtual ~RecordSource() = default;
    virtual std::optional<QVariant> fieldValue(const QString& name) const = 0;
    virtual std::optional<QVariant> fieldValueAt(int position) const = 0;
};

} // namespace drenvik
