#pragma once

// The list file (.adb): a database of the engine holding DATA1 with the system fields and the user's fields.

#include "db/Database.h"

#include <QStringList>
#include <memory>

namespace drenvik {

inline const QString ListFileLocale = QStringLiteral(";LANGID=0x0412;CP=949;COUNTRY=0");
inline const QString ListTableName = QStringLiteral("DATA1");
inline const QString FieldSerial = QStringLiteral("일련번호");
inline const QString FieldPrintSelect = QStringLiteral("인쇄선택");
inline const QString FieldPrintCopies = QStringLiteral("인쇄매수");

// Where the list dialogs start: the program folder's DATA folder (in whatever case it exists).
QString listDataFolder(const QString& appFolder);

// DATA1: 일련번호 (auto-increment long, primary key named 일련번호), 인쇄선택 (yes/no, default true),
// 인쇄매수 (integer), then each user field as text of 255 with empty text allowed.
tamion::db::TableDef listTableDef(const QStringList& userFields);

// Creates a list file at `path` with DATA1 laid out by listTableDef; `key` encrypts it (the control's files).
std::unique_ptr<tamion::db::Database> createListFile(const QString& path, const QStringList& userFields,
                                                     const QString& key = {});

} // namespace drenvik
