#pragma once

// The readable source of the stock catalogue: a tab-separated UTF-8 text, one stock a line, a header line
// naming the LabelPset columns, '#' lines as comments.

#include "stock/StockCatalogue.h"

#include <QList>
#include <QStringList>

namespace drenvik {

struct CatalogueSource {
    QList<CatalogueRow> rows;
    QStringList errors; // "line N: what is wrong"; empty when every row is sound
};

// Reads and checks every row: known category, unique positive 번호, whole cells that fit the page, a list
// line short enough for a design's stock name.
CatalogueSource readCatalogueSource(const QString& path);

// The longest stock name a design file keeps (LabelSetting.이름).
inline constexpr int StockNameSize = 50;

} // namespace drenvik
