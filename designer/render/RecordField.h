#pragma once

#include "render/RenderContext.h"

#include <QVariant>
#include <optional>

namespace drenvik {

// The current record's value of a field named in a design, or nullopt when there is no link or it cannot be
// read. Lists of kind 1 (Avery data files) name their fields by position in averyNames.
std::optional<QVariant> currentFieldValue(const RenderData& data, const QString& name);

} // namespace drenvik
