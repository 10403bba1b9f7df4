#pragma once

// Writes the stock catalogue database (WL.MDB) from checked rows.

#include "db/Schema.h"
#include "stock/StockCatalogue.h"

namespace drenvik {

// The LabelPset table: 번호 keyed, the geometry columns as a design's LabelSetting has them.
tamion::db::TableDef labelPsetTable();

// Writes a new database at `path` holding LabelPset with these rows. The file appears only when complete: it
// is written beside the target and renamed over it. Throws tamion::db::DbError on failure.
void writeCatalogue(const QList<CatalogueRow>& rows, const QString& path);

} // namespace drenvik
