#pragma once

// The read-only copy of a foreign source in the engine: a temporary database file holding the source's tables
// with their Jet field types, so the one SQL engine filters, sorts and finds on every kind of list.

#include "db/Database.h"
#include "sources/Source.h"

#include <QHash>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace tamion::sources {

// Reports the records loaded so far of `total` (-1 when the source cannot tell); returning false cancels the
// load, which then throws DbError Cancelled (3059).
using Progress = std::function<bool(qint64 done, qint64 total)>;

// The name a source table has in the engine: characters the engine refuses in names are replaced as Jet
// replaced them ('.' by '#', so "addr.dbf" is "addr#dbf"; '!' and '`' by '_', '[' and ']' by '(' and ')').
QString engineTableName(const QString& sourceTable);

// A table of a source and the name it gets in the engine.
struct TableCopy {
    QString source;
    QString engine;
};

// The locale of every snapshot: lists made on Korean systems sort in Korean order.
QString snapshotLocale();

// Writes `tables` of `source` into `database` in one transaction. Throws DbError: the source's own errors,
// 3274 for a table without fields, 3059 when `progress` cancels; then nothing is written.
void writeSnapshot(const Source& source, const QList<TableCopy>& tables, db::Database& database,
                   const Progress& progress = {});

class Snapshot {
public:
    // Loads `tables` of `source` (every table when empty) into a new temporary database in one transaction,
    // then reopens it read-only. Throws DbError: the source's own errors, 3078 for an unknown table, 3059
    // when `progress` cancels. Nothing is left behind on failure.
    static std::unique_ptr<Snapshot> load(const Source& source, const QStringList& tables = {},
                                          const Progress& progress = {});
    // Opens `path` with the reader of `format` and loads it.
    static std::unique_ptr<Snapshot> load(Format format, const QString& path, const OpenOptions& options = {},
                                          const QStringList& tables = {}, const Progress& progress = {});

    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    // The snapshot's database, opened read-only: every change throws 3027.
    db::Database& database() const { return *database_; }

private:
    Snapshot() = default;

    QTemporaryDir folder_; // declared first: the database closes before its folder goes
    std::unique_ptr<db::Database> database_;
};

} // namespace tamion::sources
