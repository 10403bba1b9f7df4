#pragma once

// The Excel workbook kind of the list export: one sheet, a header row of the field names, then one row per
// record with numbers, dates and yes/no values as such and empty cells for nulls. Texts are inline strings,
// so rows stream out as they are read.

#include "lists/ListExport.h"

namespace drenvik {

// Writes the records' `fields` into a new workbook at `path`; the number written, or nothing when cancelled.
std::optional<int> exportWorkbook(tamion::db::AbstractRecordset& records, const QList<int>& fields,
                                  const QString& sheet, const QString& path, const ExportProgress& progress);

} // namespace drenvik
