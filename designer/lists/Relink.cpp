#include "lists/Relink.h"

#include "lists/ListLink.h"
#include "lists/SourceKinds.h"
#include "lists/SourceOpening.h"
#include "odbc/ConnectString.h"

#include <QDir>
#include <QFileInfo>

namespace drenvik {

using namespace tamion;
using namespace tamion::db;
namespace odbc = tamion::odbc;

namespace {

QString lastPathElement(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

bool sourceExists(const DataLink& link, const QString& candidate) {
    const QFileInfo info(candidate);
    if (kindTableStyle(link.DBType) == TableStyle::FileIsTable)
        return info.isDir() && isPlainFileName(link.DataTblName) &&
               QFileInfo(QDir(candidate).filePath(link.DataTblName)).isFile();
    return kindNeedsFile(link.DBType) ? info.isFile() : info.exists();
}

} // namespace

QString locateLinkSource(const DataLink& link, const QString& designPath) {
    const QString stored = link.DataDBPath;
    if (!stored.contains(u'\\') && QDir::isAbsolutePath(stored) && sourceExists(link, stored)) return stored;
    const QDir designFolder = QFileInfo(designPath).absoluteDir();
    const QString element = lastPathElement(stored);
    if (isPlainFileName(element) && sourceExists(link, designFolder.filePath(element)))
        return designFolder.filePath(element);
    if (kindTableStyle(link.DBType) == TableStyle::FileIsTable && sourceExists(link, designFolder.path()))
        return designFolder.path();
    return {};
}

bool reopenLink(ListLink& list, const QString& designPath) {
    DataLink& link = list.link();
    if (!link.DataUsed) {
        list.detach();
        list.wlRefreshDataState();
        return false;
    }
    const auto fail = [&] {
        list.detach();
        link.DataUsed = false;
        list.prompter().message(RelinkFailureMessage, MsgIcon::Error);
        list.wlRefreshDataState();
        return false;
    };
    const bool server = link.DBType == dbOdbc;
    QString connect = link.DBConnectStr;
    if (server) {
        // A link kept as the bare "ODBC;" asks for its data source again.
        if (odbc::attributesOf(connect).isEmpty())
            connect = odbc::OdbcPrefix + list.chooser().chooseDataSource();
        link.DataDBPath.clear();
    } else {
        const QString located = locateLinkSource(link, designPath);
        if (located.isEmpty()) return fail();
        link.DataDBPath = located;
    }
    try {
        auto source = LinkSource::open(link.DBType, link.DataDBPath, link.DataTblName,
                                       engineConnectString(link.DBType, connect), list.passwordAsker());
        LinkRecords records = source->openRecords(link.DataTblName, link.DataFilter, list.loadProgress());
        if (link.DataTblName.endsWith(QStringLiteral(".AVD"), Qt::CaseInsensitive))
            list.wlReadAveryNames(QDir(link.DataDBPath).filePath(link.DataTblName));
        moveToFirstRecord(*records.recordset, link.DBType);
        list.attach(std::move(records));
    } catch (const DbError&) {
        return fail();
    }
    link.DBConnectStr = storedConnectString(link.DBType, connect);
    emit list.printRangeReset();
    list.wlRefreshDataState();
    return true;
}

} // namespace drenvik
