#include "lists/SourceOpening.h"

#include "lists/ListSettings.h"
#include "lists/SourceKinds.h"

#include <QDir>

namespace drenvik {

using namespace tamion::db;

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

std::unique_ptr<Database> openLinkDatabase(qint16 kind, const QString& databasePath, const QString& tableFile,
                                           const QString& connect) {
    switch (kind) {
    case dbListFile:
    case dbAccess:
    case dbKestal:
        return Database::open(databasePath, connect);
    default:
        break;
    }
    if (kindTableStyle(kind) == TableStyle::FileIsTable && !isPlainFileName(tableFile))
        throw DbError(jet::TableNotFound, QStringLiteral("'%1' is not a table file name.").arg(tableFile));
    throw DbError(jet::CannotFindIsam, QStringLiteral("No reader for this kind of source."));
}

} // namespace drenvik
