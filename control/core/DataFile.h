#pragma once

// The control's list files (.kdb): an encrypted database with the table DATA1 of the six data fields and the
// tick "인쇄선택".

#include "core/DataLine.h"
#include "db/Schema.h"

#include <optional>

namespace kestal {

// The locale a list file is created with; ";pwd=" and the password follow it.
inline const QString DataFileLocale = QStringLiteral(";LANGID=0x0412;CP=949;COUNTRY=0");

// The table DATA1: 일련번호 (auto-increment, primary key), 인쇄선택 (yes/no, true unless set) and the six
// text fields 상호 … 우편번호.
tamion::db::TableDef dataTableDefinition();

// The entries of the list file at `path`, in stored order, ticked as its 인쇄선택 says. Nothing, with
// `error` set, when the file cannot be opened or has no such table.
std::optional<QList<DataLine>> readDataFile(const QString& path, const QString& password, QString& error);

struct DataFileError {
    int number = 0; // the engine's error number; 0 for an entry that cannot be stored
    QString description;
};

// Writes every entry as a record of a new list file at `path`, in list order (인쇄선택 keeps its default,
// true). Each entry must hold exactly six values. The file appears at `path` only once it is complete, then
// replacing any file there; on failure nothing at `path` changes.
std::optional<DataFileError> writeDataFile(const QString& path, const QList<DataLine>& lines,
                                           const QString& password);

} // namespace kestal
