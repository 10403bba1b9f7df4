/*
 * Turns a link's kind, path and connect string into an open source, and then into records.
 * LinkSource::open() either throws or fills exactly one of server_, foreign_ and database_;
 * tableNames() and openRecords() choose their path by which one is set. openRecords() moves the
 * server or the engine database into what it returns, while a foreign table is first loaded into a
 * snapshot, so callers work with the same kind of recordset whatever the source was.
 */
#include "lists/SourceOpening.h"

#include "db/Recordset.h"
#include "lists/ListSettings.h"
#include "lists/SourceKinds.h"
#include "odbc/ConnectString.h"
#include "odbc/ServerDatabase.h"
#include "odbc/ServerRecordset.h"
#include "sources/Snapshot.h"
#include "sources/Source.h"

#include <QDir>
#include <optional>

namespace drenvik {

using namespace tamion::db;
namespace sources = tamion::sources;
namespace odbc = tamion::odbc;

namespace {

// The first attempt carries no password. Only when the error says that one is wanted, and an asker
// was given, is the user asked and the connection tried once more; a failure of that second
// attempt goes to the caller.
std::unique_ptr<odbc::ServerDatabase> connectServer(const QString& connect,
                                                    const PasswordAsker& askPassword) {
    const QString attributes = odbc::attributesOf(connect);
    if (attributes.isEmpty()) throw DbError(3059, QStringLiteral("No ODBC data source was chosen."));
    try {
        return odbc::ServerDatabase::connect(attributes);
    } catch (const DbError& error) {
        if (!odbc::passwordWanted(error) || !askPassword) throw;
        const std::optional<QString> password = askPassword(odbc::sourceName(attributes));
        if (!password) throw DbError(3059, QStringLiteral("The password was not given."));
        return odbc::ServerDatabase::connect(attributes, *password);
    }
}

} // namespace

QString engineConnectString(qint16 kind, const QString& storedConnect) {
    if (kind == dbKestal) return kindConnectString(dbKestal) + controlDataPassword();
    return storedConnect;
}

QString storedConnectString(qint16 kind, const QString& connect) {
    if (kind == dbOdbc) return odbc::storedConnect(odbc::attributesOf(connect));
    return kind == dbKestal ? kindConnectString(dbKestal) : connect;
}

namespace {

// The reader of a foreign kind; nullopt for kinds the engine opens itself.
std::optional<sources::Format> foreignFormat(qint16 kind) {
    // The default also catches unknown kind numbers. open() deals with list files, Access, kind 18
    // and ODBC before it asks here, so there a nullopt means an unknown kind.
    switch (kind) {
    case dbAvery:
        return sources::Format::Avery;
    case dbExcel3:
    case dbExcel4:
    case dbExcel5:
    case dbExcel97:
        return sources::Format::Excel;
    case dbExcelXml:
        return sources::Format::ExcelXml;
    case dbDBase3:
    case dbDBase4:
    case dbDBase5:
    case dbFoxPro20:
    case dbFoxPro25:
    case dbFoxPro26:
        return sources::Format::DBase;
    case dbParadox3:
    case dbParadox4:
    case dbParadox5:
        return sources::Format::Paradox;
    case dbHtml:
        return sources::Format::Html;
    case dbText:
        return sources::Format::Text;
    default:
        return std::nullopt;
    }
}

} // namespace

bool isPlainFileName(const QString& name) {
    // Both separators are refused on every platform: "a.dbf" passes, "sub\a.dbf" and "../a.dbf" do
    // not. open() joins the name to the link's folder, and QDir::filePath() would return an
    // absolute name unchanged, ignoring that folder.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\');
}

// Defined here because the header only forward-declares Source and ServerDatabase, and unique_ptr
// needs the complete types to destroy them.
LinkSource::~LinkSource() = default;

std::unique_ptr<LinkSource> LinkSource::open(qint16 kind, const QString& databasePath,
                                             const QString& tableFile, const QString& connect,
                                             const PasswordAsker& askPassword, bool keepFileLock) {
    std::unique_ptr<LinkSource> source(new LinkSource);
    switch (kind) {
    case dbOdbc:
        source->server_ = connectServer(connect, askPassword);
        return source;
    case dbAccess:
        // Kind 2 covers two file formats: a real Jet file goes to the foreign reader, any other
        // file falls through to our own engine.
        if (sources::isJetFile(databasePath)) {
            source->foreign_ = sources::openSource(sources::Format::Jet, databasePath);
            return source;
        }
        [[fallthrough]];
    case dbListFile:
    case dbKestal:
        source->database_ = Database::open(databasePath, connect, {.keepLock = keepFileLock});
        return source;
    default:
        break;
    }
    const std::optional<sources::Format> format = foreignFormat(kind);
    if (!format) throw DbError(jet::CannotFindIsam, QStringLiteral("Could not find installable ISAM."));
    QString file = databasePath;
    // For these kinds databasePath is the folder: "/lists" and "a.dbf" open "/lists/a.dbf". Other
    // kinds use databasePath as the file itself.
    if (kindTableStyle(kind) == TableStyle::FileIsTable) {
        if (!isPlainFileName(tableFile))
            throw DbError(jet::TableNotFound,
                          QStringLiteral("'%1' is not a table file name.").arg(tableFile));
        file = QDir(databasePath).filePath(tableFile);
    }
    source->foreign_ = sources::openSource(*format, file, sources::OpenOptions::fromConnect(connect));
    return source;
}

QStringList LinkSource::tableNames() const {
    // Call this before openRecords(), which moves server_ or database_ away.
    return server_ ? server_->tableNames() : foreign_ ? foreign_->tableNames() : database_->tableNames();
}

LinkRecords LinkSource::openRecords(const QString& table, const QString& condition,
                                    const LoadProgress& progress) {
    LinkRecords records;
    if (server_) {
        // The opener shares ownership of the connection, so it lives as long as any copy of the
        // opener does. records.database stays null on this path.
        std::shared_ptr<odbc::ServerDatabase> server = std::move(server_);
        records.open = [server, table](const QString& condition, const QString& order) {
            return server->openFiltered(table, condition, order);
        };
    } else {
        QString engineTable = table;
        if (foreign_) {
            std::shared_ptr<sources::Snapshot> snapshot =
                sources::Snapshot::load(*foreign_, {table}, progress);
            // This pointer gives access to the snapshot's database but owns the whole snapshot, so
            // keeping the database keeps the snapshot too.
            records.database = std::shared_ptr<Database>(snapshot, &snapshot->database());
            engineTable = sources::engineTableName(table);
        } else {
            records.database = std::move(database_);
        }
        records.open = [database = records.database, engineTable](const QString& condition,
                                                                  const QString& order) {
            return database->openFiltered(engineTable, condition, order);
        };
    }
    records.recordset = records.open(condition, {});
    return records;
}

} // namespace drenvik
