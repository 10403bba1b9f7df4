#pragma once

// Opens the source behind a link, whatever its kind: files of our engine directly; foreign files (delimited
// text, real Access files) through their readers, with the chosen table loaded into a read-only snapshot.

#include "db/Database.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace tamion::sources {
class Source;
}

namespace drenvik {

// The connect string the engine gets for a link: kind 18 takes the control data password from the settings
// (whatever a design stored), other kinds their stored connect string.
QString engineConnectString(qint16 kind, const QString& storedConnect);

// The connect string a link keeps: kind 18 never keeps a password.
QString storedConnectString(qint16 kind, const QString& connect);

// A file name with no folder part and not "." or ".." (also a name from a design written on Windows).
bool isPlainFileName(const QString& name);

// Records loaded so far of `total` (-1 when unknown); returning false cancels the load.
using LoadProgress = std::function<bool(qint64 done, qint64 total)>;

// A source opened for a link: first its tables, then the engine database holding the one chosen.
class LinkSource {
public:
    // `databasePath` is the file, or for kinds whose file is the table the folder holding `tableFile` (a
    // plain file name there). Failures throw tamion::db::DbError with Jet's numbers.
    static std::unique_ptr<LinkSource> open(qint16 kind, const QString& databasePath,
                                            const QString& tableFile, const QString& connect);
    ~LinkSource();
    LinkSource(const LinkSource&) = delete;
    LinkSource& operator=(const LinkSource&) = delete;

    // The tables a user may choose: never the engine's or Access's system tables (names beginning "MSys").
    QStringList tableNames() const;
    // The database holding `table`, for as long as anyone keeps it (a snapshot lives with its database).
    // Loading a foreign table reports to `progress`, which may cancel it (DbError 3059). Called once.
    std::shared_ptr<tamion::db::Database> takeDatabase(const QString& table,
                                                       const LoadProgress& progress = {});
    // The name `table` has in that database.
    QString engineTable(const QString& table) const;

private:
    LinkSource() = default;
    std::unique_ptr<tamion::db::Database> database_;
    std::unique_ptr<tamion::sources::Source> foreign_;
};

} // namespace drenvik
