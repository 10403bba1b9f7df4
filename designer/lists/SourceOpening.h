#pragma once

// Opens the source behind a link, whatever its kind: files of our engine directly; foreign files (real Access
// files, workbooks, dBASE, FoxPro, Paradox and Avery tables, HTML and delimited text) through their readers,
// with the chosen table loaded into a read-only snapshot.

#include "db/AbstractRecordset.h"
#include "db/Database.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace tamion::sources {
class Source;
}
namespace tamion::odbc {
class ServerDatabase;
}

namespace drenvik {

// The connect string the engine gets for a link: kind 18 takes the control data password from the settings
// (whatever a design stored), other kinds their stored connect string.
QString engineConnectString(qint16 kind, const QString& storedConnect);

// The connect string a link keeps: kinds 18 and 19 never keep a password (an ODBC source keeps "ODBC;" and
// the attributes of the source actually chosen, so a design reopens it without asking).
QString storedConnectString(qint16 kind, const QString& connect);

// A file name with no folder part and not "." or ".." (also a name from a design written on Windows).
bool isPlainFileName(const QString& name);

// Records loaded so far of `total` (-1 when unknown); returning false cancels the load.
using LoadProgress = std::function<bool(qint64 done, qint64 total)>;
// Asks for the password of a server (named for the user) that wants one; nullopt when the user cancels.
using PasswordAsker = std::function<std::optional<QString>(const QString& source)>;

// Opens another recordset over the link's table, chosen by `condition` and ordered by `order` (text a user
// may have written: parsed, never spliced; on a server, the server selects and sorts).
using RecordsetOpener = std::function<std::unique_ptr<tamion::db::AbstractRecordset>(const QString& condition,
                                                                                     const QString& order)>;

// What a link holds open: the engine database (none for a server), the recordset over the table, and how to
// open more recordsets over the same table.
struct LinkRecords {
    std::shared_ptr<tamion::db::Database> database;
    std::unique_ptr<tamion::db::AbstractRecordset> recordset;
    RecordsetOpener open;
};

// A source opened for a link: first its tables, then the engine database holding the one chosen.
class LinkSource {
public:
    // `databasePath` is the file, or for kinds whose file is the table the folder holding `tableFile` (a
    // plain file name there). An ODBC source (kind 19) connects with the attributes of `connect`
    // ("ODBC;DSN=..."), asking `askPassword` when the server wants a password (none: the failure stands).
    // Failures throw tamion::db::DbError with Jet's numbers (3059 when the user cancels). With `keepFileLock`
    // a list file of the engine keeps the lock of its first read until it is closed (OpenOptions::keepLock).
    static std::unique_ptr<LinkSource> open(qint16 kind, const QString& databasePath,
                                            const QString& tableFile, const QString& connect,
                                            const PasswordAsker& askPassword = {}, bool keepFileLock = false);
    ~LinkSource();
    LinkSource(const LinkSource&) = delete;
    LinkSource& operator=(const LinkSource&) = delete;

    // The tables a user may choose: the engine and the readers both leave out system tables ("MSys...").
    QStringList tableNames() const;
    // The records of `table` chosen by `condition` (a record condition in Jet's dialect, parsed, never
    // spliced), with the database that holds them for as long as anyone keeps it (a snapshot lives with its
    // database; a server's records with its connection). Loading a foreign table reports to `progress`,
    // which may cancel it (DbError 3059). Called once.
    LinkRecords openRecords(const QString& table, const QString& condition,
                            const LoadProgress& progress = {});

private:
    LinkSource() = default;
    std::unique_ptr<tamion::db::Database> database_;
    std::unique_ptr<tamion::sources::Source> foreign_;
    std::unique_ptr<tamion::odbc::ServerDatabase> server_;
};

} // namespace drenvik
