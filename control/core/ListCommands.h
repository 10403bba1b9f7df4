#pragma once

// The data list's bulk commands, on the entries in list order.

#include "core/DataLine.h"

#include <functional>

namespace kestal {

// Removes every entry whose name (value 1) and address (value 4) equal an earlier entry's exactly; the first
// of each stays, with its tick, and the order is kept. `progress` hears the running count of removed entries.
// Returns the number removed.
qsizetype removeDuplicates(QList<DataLine>& lines, const std::function<void(qsizetype)>& progress = {});

// Ticks or unticks the entries from `first` to `last`, both included (clamped to the list).
void setTicks(QList<DataLine>& lines, qsizetype first, qsizetype last, bool ticked);

// Removes the ticked entries; returns how many.
qsizetype removeTicked(QList<DataLine>& lines);

// The status line after a removal: "3개 데이타 걸러냄, 17개 데이타 남음".
QString removalStatus(qsizetype removed, qsizetype left);

} // namespace kestal
