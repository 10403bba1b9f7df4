/*
 * Brings a stored link back to life: find the source, open it, read the records, move to the first
 * one, and attach the result last. The link's path and table name are rewritten with what was
 * found before the source is opened, as the opening reads them from the link. Each way out of
 * reopenLink refreshes the list's data state, and a failure leaves the link detached with DataUsed
 * false.
 */
#include "lists/Relink.h"

#include "lists/ListLink.h"
#include "lists/SourceKinds.h"
#include "lists/SourceOpening.h"
#include "odbc/ConnectPolicy.h"
#include "odbc/ConnectString.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace drenvik {

using namespace tamion;
using namespace tamion::db;
namespace odbc = tamion::odbc;

namespace {

// Without a separator lastIndexOf gives -1, so the cut at 0 returns the whole path.
QString lastPathElement(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

// For kinds whose file is the table, the candidate is the folder, and the table file must lie in
// it.
bool sourceExists(const DataLink& link, const QString& candidate) {
    const QFileInfo info(candidate);
    if (kindTableStyle(link.DBType) == TableStyle::FileIsTable)
        return info.isDir() && !tableFileIn(candidate, link.DataTblName).isEmpty();
    return kindNeedsFile(link.DBType) ? info.isFile() : info.exists();
}

} // namespace

QString tableFileIn(const QString& folder, const QString& name) {
    if (!isPlainFileName(name)) return {};
    const QDir dir(folder);
    // The exact name goes first, so on a file system that tells case apart it wins over a file
    // differing only in case.
    if (QFileInfo(dir.filePath(name)).isFile()) return name;
    // Hidden and system files are listed too, as Qt leaves them out unless asked.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    const auto found = std::ranges::find_if(
        files, [&name](const QString& file) { return file.compare(name, Qt::CaseInsensitive) == 0; });
    return found == files.end() ? QString() : *found;
}

QString locateLinkSource(const DataLink& link, const QString& designPath) {
    const QString stored = link.DataDBPath;
    // A stored path containing a backslash is not tried as it stands, even where it counts as
    // absolute.
    if (!stored.contains(u'\\') && QDir::isAbsolutePath(stored) && sourceExists(link, stored)) return stored;
    const QDir designFolder = QFileInfo(designPath).absoluteDir();
    const QString element = lastPathElement(stored);
    if (isPlainFileName(element)) {
        // A design written on Windows may spell its file in another case than the file has here.
        const QString beside = tableFileIn(designFolder.path(), element);
        // tableFileIn finds files only. When the element names a folder, `beside` is empty and the
        // stored spelling is tried. For example, "C:\Lists\Club.adb" with club.adb beside the
        // design gives the design folder's club.adb.
        const QString candidate = designFolder.filePath(beside.isEmpty() ? element : beside);
        if (sourceExists(link, candidate)) return candidate;
    }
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
    // Closes the old records and clears DataUsed before the message appears, so the list is
    // already unlinked while the user reads it.
    const auto fail = [&](const QString& reason = {}) {
        list.detach();
        link.DataUsed = false;
        list.prompter().message(reason.isEmpty() ? RelinkFailureMessage
                                                 : RelinkFailureMessage + QStringLiteral("\n\n") + reason,
                                MsgIcon::Error);
        list.wlRefreshDataState();
        return false;
    };
    const bool server = link.DBType == dbOdbc;
    QString connect = link.DBConnectStr;
    if (server) {
        // A link kept as the bare "ODBC;" asks for its data source again.
        if (odbc::attributesOf(connect).isEmpty())
            connect = odbc::OdbcPrefix + list.chooser().chooseDataSource();
        // A server link has no file, so a leftover path is cleared.
        link.DataDBPath.clear();
    } else {
        const QString located = locateLinkSource(link, designPath);
        if (located.isEmpty()) return fail();
        link.DataDBPath = located;
        // Takes over the spelling found on disk, which the opening and the Avery names below then
        // use. The lookup cannot come up empty here, barring a change on disk, because
        // locateLinkSource has just found the file.
        if (kindTableStyle(link.DBType) == TableStyle::FileIsTable)
            link.DataTblName = tableFileIn(located, link.DataTblName);
    }
    // Nothing is attached until opening, reading and positioning have succeeded; a DbError from
    // these steps ends in `fail`.
    try {
        auto source = LinkSource::open(link.DBType, link.DataDBPath, link.DataTblName,
                                       engineConnectString(link.DBType, connect), list.passwordAsker(),
                                       list.keepFileLock());
        LinkRecords records = source->openRecords(link.DataTblName, link.DataFilter, list.loadProgress());
        if (link.DataTblName.endsWith(QStringLiteral(".AVD"), Qt::CaseInsensitive))
            list.wlReadAveryNames(QDir(link.DataDBPath).filePath(link.DataTblName));
        // Must come before attach, so the list receives its records already standing on the right
        // one.
        moveToFirstRecord(*records.recordset, link.DBType);
        list.attach(std::move(records));
    } catch (const DbError& error) {
        // A refused connect string says which part of the design was refused.
        return fail(error.number() == odbc::ConnectRefused ? error.description() : QString());
    }
    // Written after success only, so a failed reopening leaves the stored connect string as it
    // was.
    link.DBConnectStr = storedConnectString(link.DBType, connect);
    emit list.printRangeReset();
    list.wlRefreshDataState();
    return true;
}

} // namespace drenvik
