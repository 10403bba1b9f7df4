#pragma once

#include "postal/RoadSource.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tamion::db {
class Database;
struct TableDef;
} // namespace tamion::db

// The road-name directory ROAD.MDB beside ZIP.MDB: the table ROAD (one row per building address, with its
// five-digit code) and ROADLOT (every lot that leads to an address: the representative lot and the related
// ones), with the indexes the road-name search seeks on.
namespace drenvik {

tamion::db::TableDef roadTableDef();
tamion::db::TableDef roadLotTableDef();

// Writes the directory's rows into a new, empty database: the tables at once, their indexes only after the
// rows, which is much faster.
class RoadDirectoryWriter {
public:
    explicit RoadDirectoryWriter(tamion::db::Database& db);
    ~RoadDirectoryWriter(); // rolls the rows back unless finish() succeeded
    RoadDirectoryWriter(const RoadDirectoryWriter&) = delete;
    RoadDirectoryWriter& operator=(const RoadDirectoryWriter&) = delete;

    void add(const RoadAddress& address);
    void add(const RelatedLot& lot);
    // Commits the rows and builds the indexes.
    void finish();

private:
    tamion::db::Database& db_;
    bool inTransaction_ = false;
};

// Writes a directory at `path` complete or not at all: `write` adds the rows, and the new file replaces an
// older one only once it is whole, so a failed or abandoned import leaves the previous directory as it was.
void writeRoadDirectory(const QString& path, const std::function<void(RoadDirectoryWriter&)>& write);

// Reads the published files (both kinds, any order) into a new directory at `path`. `progress` is told the
// bytes read so far and the total. Throws RoadSourceError naming the file and line of the first bad line.
void importRoadFiles(const QStringList& files, const QString& path,
                     const std::function<void(qint64, qint64)>& progress = {});

} // namespace drenvik
