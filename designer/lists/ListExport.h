#pragma once

// Exporting the list manager's records (wlSaveAsDataFile): a list file, an engine database with one table,
// or comma-separated text. The file is written beside the target and renamed over it only when whole, so a
// cancelled or failed export leaves no partial file and an older file intact.

#include "db/AbstractRecordset.h"

#include <QString>
#include <functional>

namespace drenvik {

// The save dialog's filter positions (from 0).
enum class ExportKind { ListFile = 0, Access = 1, Text = 2 };

QString exportFilter();

// Told the records done so far of the total, after each record.
using ExportProgress = std::function<void(int done, int total)>;

// Writes every record of `records` from its first on (the order and selection it has) to `path`; returns
// the number written. `table` names the Access kind's table. The record number is new in a list file; the
// print choices carry over. Text: a header of the non-system field names, then one line per record; a value
// is quoted (quotes doubled) when it holds a comma, a quote or a line break, and memo values always are.
// Errors are thrown (DbError).
int exportRecords(tamion::db::AbstractRecordset& records, ExportKind kind, const QString& path,
                  const QString& table = QStringLiteral("DATA1"), const ExportProgress& progress = {});

// The message of a failed export, by the engine's error number.
QString exportFailureMessage(int errorNumber, const QString& description);

} // namespace drenvik
