#pragma once

// The control's list files (.kdb): table DATA1 with the six data fields and the tick "인쇄선택".

#include "core/DataLine.h"

#include <optional>

namespace kestal {

// The entries of the list file at `path`, in stored order, ticked as its 인쇄선택 says. Nothing, with
// `error` set, when the file cannot be opened or has no such table.
std::optional<QList<DataLine>> readDataFile(const QString& path, const QString& password, QString& error);

} // namespace kestal
