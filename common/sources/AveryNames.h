#pragma once

// The names of an Avery LabelPro data file's columns, kept in the companion .axd file.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace tamion::sources {

// Slot 0 names the selection column (PRCNT); slots 1 to 15 the columns after it.
inline constexpr int AveryNameSlots = 16;
inline constexpr const char* AveryHeader = "Avery LabelPro For Windows  ";

// The .axd path of an .avd path: the path less its last three characters, plus "axd".
QString averyNamesPath(const QString& avdPath);
// The 16 slots read from the text of an .axd file: "인쇄선택", then up to 15 names after the 28-character
// header, separated by NUL characters; slots without a name are empty.
QStringList parseAveryNames(const QByteArray& axd);
// The slots of the .axd file beside `avdPath` (its name in any case); nullopt when there is no such file.
// Throws DbError 3051 when the file exists but cannot be read.
std::optional<QStringList> readAveryNames(const QString& avdPath);

} // namespace tamion::sources
