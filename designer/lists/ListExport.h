#pragma once

// Exporting the list manager's records (wlSaveAsDataFile): a list file, an engine database with one table,
// comma-separated text or an Excel workbook. The file is written beside the target and renamed over it only
// when whole, so a cancelled or failed export leaves no partial file and an older file intact.

#include "db/AbstractRecordset.h"
#include "db/Database.h"

#include <QString>
#include <functional>
#include <optional>

namespace drenvik {

// The save dialog's filter positions (from 0).
enum class ExportKind { ListFile = 0, Access = 1, Text = 2, Excel = 3 };

QString exportFilter();

// Told the records done so far of the total, after each record; false cancels the export.
using ExportProgress = std::function<bool(int done, int total)>;

// Writes every record of `records` from its first on (the order and selection it has) to `path`; returns
// the number written, or nothing when the progress cancelled it (the target then is as it was). `source` is
// the engine's database that holds the records (none for a database server): the walk reads in one hold of
// it. `table` names the Access kind's table. The record number is new in a list file; the print choices carry
// over. Text: a header of the non-system field names, then one line per record; a value is quoted (quotes
// doubled) when it holds a comma, a quote or a line break, and memo values always are. Excel: one sheet with
// the same header, numbers, dates and yes/no values as such. Errors are thrown (DbError).
std::optional<int> exportRecords(tamion::db::AbstractRecordset& records, tamion::db::Database* source,
                                 ExportKind kind, const QString& path,
                                 const QString& table = QStringLiteral("DATA1"),
                                 const ExportProgress& progress = {});

// The message of a failed export, by the engine's error number.
QString exportFailureMessage(int errorNumber, const QString& description);

} // namespace drenvik
