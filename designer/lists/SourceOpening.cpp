#include "lists/SourceOpening.h"

#include "lists/ListSettings.h"
#include "lists/SourceKinds.h"
#include "sources/Snapshot.h"
#include "sources/Source.h"

#include <QDir>
#include <algorithm>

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
    case dbText: {
        if (!isPlainFileName(tableFile))
            throw DbError(jet::TableNotFound,
                          QStringLiteral("'%1' is not a table file name.").arg(tableFile));
        sources::OpenOptions options;
        options.text = sources::TextFormat::fromConnect(connect);
        source->foreign_ =
            sources::openSource(sources::Format::Text, QDir(databasePath).filePath(tableFile), options);
        return source;
    }
    default:
        throw DbError(jet::CannotFindIsam, QStringLiteral("Could not find installable ISAM."));
    }
}

QStringList LinkSource::tableNames() const {
    QStringList tables = foreign_ ? foreign_->tableNames() : database_->tableNames();
    tables.erase(std::remove_if(tables.begin(), tables.end(),
                                [](const QString& name) {
                                    return name.startsWith(QStringLiteral("MSys"), Qt::CaseInsensitive);
                                }),
                 tables.end());
    return tables;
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
