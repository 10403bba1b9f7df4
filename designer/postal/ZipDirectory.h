#pragma once

#include "db/Database.h"
#include "db/Schema.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <stdexcept>

namespace drenvik {

// One row of the postal code directory: ZIP0 (code "123-456") … ZIP5 (lot numbers).
using ZipRow = std::array<QString, 6>;

inline const QStringList& zipFieldNames() {
    static const QStringList names = {u"ZIP0"_qs, u"ZIP1"_qs, u"ZIP2"_qs, u"ZIP3"_qs, u"ZIP4"_qs, u"ZIP5"_qs};
    return names;
}

// The table ZIP: six text fields and the eight named indexes the search seeks on.
tamion::db::TableDef zipTableDef();

// Appends one row; empty texts are stored as no value.
void addZipRow(tamion::db::Database& db, const ZipRow& row);

class ZipSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the official directory: the six-column TAB-separated form (header ZIP0…ZIP5, UTF-8) or Korea Post's
// seven-column CSV (ZIPCODE,SIDO,GUGUN,DONG,RI_BLDG,BUNJI,SEQ, code page 949 or UTF-8). Throws ZipSourceError
// naming the line of the first malformed row.
QList<ZipRow> readZipSource(const QString& path);

// Writes a complete directory file at `path` (replacing an older one only once the new one is whole).
// `progress` is told the rows written so far and the total.
void buildZipDirectory(const QList<ZipRow>& rows, const QString& path,
                       const std::function<void(qsizetype, qsizetype)>& progress = {});

} // namespace drenvik
