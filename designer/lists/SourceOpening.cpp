#include "lists/SourceOpening.h"

#include "lists/ListSettings.h"
#include "lists/SourceKinds.h"
#include "sources/Snapshot.h"
#include "sources/Source.h"

#include <QDir>
#include <optional>

namespace drenvik {

using namespace tamion::db;
namespace sources = tamion::sources;

QString engineConnectString(qint16 kind, const QString& storedConnect) {
    if (kind == dbKestal) return kindConnectString(dbKestal) + controlDataPassword();
    return storedConnect;
}

QString storedConnectString(qint16 kind, const QString& connect) {
    return kind == dbKestal ? kindConnectString(dbKestal) : connect;
}

namespace {

// The reader of a foreign kind; nullopt for kinds the engine opens itself.
std::optional<sources::Format> foreignFormat(qint16 kind) {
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
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\');
}

LinkSource::~LinkSource() = default;

std::unique_ptr<LinkSource> LinkSource::open(qint16 kind, const QString& databasePath,
                                             const QString& tableFile, const QString& connect) {
    std::unique_ptr<LinkSource> source(new LinkSource);
    switch (kind) {
    case dbAccess:
        if (sources::isJetFile(databasePath)) {
            source->foreign_ = sources::openSource(sources::Format::Jet, databasePath);
            return source;
        }
        [[fallthrough]];
    case dbListFile:
    case dbKestal:
        source->database_ = Database::open(databasePath, connect);
        return source;
    default:
        break;
    }
    const std::optional<sources::Format> format = foreignFormat(kind);
    if (!format) throw DbError(jet::CannotFindIsam, QStringLiteral("Could not find installable ISAM."));
    QString file = databasePath;
    if (kindTableStyle(kind) == TableStyle::FileIsTable) {
        if (!isPlainFileName(tableFile))
            throw DbError(jet::TableNotFound,
                          QStringLiteral("'%1' is not a table file name.").arg(tableFile));
        file = QDir(databasePath).filePath(tableFile);
    }
    sources::OpenOptions options;
    if (kind == dbText) options.text = sources::TextFormat::fromConnect(connect);
    source->foreign_ = sources::openSource(*format, file, options);
    return source;
}

QStringList LinkSource::tableNames() const {
    return foreign_ ? foreign_->tableNames() : database_->tableNames();
}

std::shared_ptr<Database> LinkSource::takeDatabase(const QString& table, const LoadProgress& progress) {
    if (!foreign_) return std::move(database_);
    std::shared_ptr<sources::Snapshot> snapshot = sources::Snapshot::load(*foreign_, {table}, progress);
    return std::shared_ptr<Database>(snapshot, &snapshot->database());
}

QString LinkSource::engineTable(const QString& table) const {
    return foreign_ ? sources::engineTableName(table) : table;
}

} // namespace drenvik
