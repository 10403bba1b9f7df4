#pragma once

#include "postal/RoadSource.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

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

// Writes a directory beside its final path and moves it there only once it is whole, so a failed or
// abandoned import leaves the previous directory as it was.
class RoadDirectoryWriter {
public:
    explicit RoadDirectoryWriter(const QString& path);
    ~RoadDirectoryWriter(); // removes the partial file unless finish() succeeded
    RoadDirectoryWriter(const RoadDirectoryWriter&) = delete;
    RoadDirectoryWriter& operator=(const RoadDirectoryWriter&) = delete;

    void add(const RoadAddress& address);
    void add(const RelatedLot& lot);
    // Builds the indexes and replaces the file at the final path. Throws RoadSourceError or DbError.
    void finish();

private:
    QString path_;
    QString partial_;
    std::unique_ptr<tamion::db::Database> db_;
    bool inTransaction_ = false;
};

// Reads the published files (both kinds, any order) into a new directory at `path`. `progress` is told the
// bytes read so far and the total. Throws RoadSourceError naming the file and line of the first bad line.
void importRoadFiles(const QStringList& files, const QString& path,
                     const std::function<void(qint64, qint64)>& progress = {});

} // namespace drenvik
