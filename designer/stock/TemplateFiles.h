#pragma once

// Template designs: ready-made design files in the Template folder, found by kind.

#include "document/Model.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace drenvik {

inline constexpr int TemplateKindCount = 5;
inline constexpr int AddressTemplateKind = 3;

// The file pattern of a kind (0 "com_*.ald", 1 "hum_*.ald", 2 "lk_*.ald", 3 "주소용*.ald", 4 "바코드*.ald");
// empty for an unknown kind.
QString templatePattern(int kind);

// AppFolder's Template folder, matched without regard to case; when absent, the path as spelled.
QString templateFolder(const QString& appFolder);

// The sample address list the address templates link to: 주소록.adb in the Template folder.
QString addressListPath(const QString& appFolder);

// The file names in the Template folder that match the kind's pattern (case-insensitive), sorted.
QStringList templateFiles(const QString& appFolder, int kind);

// The stock stored in a design file's first LabelSetting row; none when the file cannot be read.
std::optional<LabelStock> readDesignStock(const QString& path);

} // namespace drenvik
