#pragma once

// The design file (.ald): the tables LabelSetting (one row: stock and data link) and LabelDesign (one row per
// object, in drawing order), exactly as the designer creates them.

#include "db/Schema.h"

namespace drenvik {

inline const QString DesignFileLocale = QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0");
inline const QString LabelSettingTable = QStringLiteral("LabelSetting");
inline const QString LabelDesignTable = QStringLiteral("LabelDesign");
// The longest record filter (DataFilter) a design holds.
inline constexpr int DataFilterLength = 100;

tamion::db::TableDef labelSettingTableDef(); // 23 columns
tamion::db::TableDef labelDesignTableDef();  // 14 columns

} // namespace drenvik
