/*
 * Locates the program folder and the shipped data, copies over what is missing and checks that the
 * system files are there. Lookups inside the program folder go through findEntryIgnoringCase, so
 * an existing "SYSTEM" is used instead of creating a second "System" beside it. wlCheckFolders
 * needs AppFolder set and fills in the template paths only when the check passes.
 */
#include "document/session/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace drenvik {

namespace {

QString withoutTrailingSeparator(QString path) {
    // "/opt//Tamion/" becomes "/opt/Tamion". The size test in the loop keeps a root "/" from
    // turning into an empty path.
    path = QDir::cleanPath(QDir::fromNativeSeparators(path));
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// The existing entry `name` of `folder` in any case, else the path it would have.
QString entryOrNew(const QString& folder, const QString& name) {
    const QString found = findEntryIgnoringCase(folder, name);
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}

bool installMissing(const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) return false;
    bool ok = true;
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        // An entry already there under another case is taken as the target, so files merge into an
        // existing folder and an existing file counts as present.
        const QString target = entryOrNew(to, entry.fileName());
        if (entry.isDir()) {
            // The recursive call stands before "&& ok" so that an earlier failure does not
            // short-circuit it; the remaining entries are still copied. The file copy below
            // follows the same rule.
            ok = installMissing(entry.filePath(), target) && ok;
        } else if (!QFileInfo::exists(target)) {
            ok = QFile::copy(entry.filePath(), target) && ok;
            // QFile::copy carries the source's permissions over, so a file shipped read-only would
            // otherwise stay unwritable for its owner.
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        }
    }
    return ok;
}

} // namespace

QString resolveAppFolder() {
    const QString home = qEnvironmentVariable("TAMION_HOME");
    // A relative TAMION_HOME is resolved against the current directory once, so later directory
    // changes do not move the folder.
    if (!home.isEmpty()) return withoutTrailingSeparator(QFileInfo(home).absoluteFilePath());
    return withoutTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                    QStringLiteral("/Tamion"));
}

QString shippedDataFolder() {
    const QString overridden = qEnvironmentVariable("TAMION_DATA_DIR");
    if (!overridden.isEmpty()) return withoutTrailingSeparator(overridden);
    // An installed program finds the data under its own prefix; one run from the build folder has none there.
    if (QCoreApplication::instance()) {
        // applicationDirPath() needs a living application object, hence the test around this.
        const QString installed = QDir(QCoreApplication::applicationDirPath())
                                      .filePath(QStringLiteral(TAMION_INSTALLED_DATA_FROM_BIN));
        if (QFileInfo(installed).isDir()) return withoutTrailingSeparator(installed);
    }
    return QStringLiteral(TAMION_SHIPPED_DATA_DIR);
}

QString helpFolder() {
    return shippedDataFolder() + QStringLiteral("/help");
}

QString findEntryIgnoringCase(const QString& folder, const QString& name) {
    const QDir dir(folder);
    // Hidden entries are listed too, so names with a leading dot are found. If two names differ
    // only in case, the first one listed wins.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const QString& entry) {
        return entry.compare(name, Qt::CaseInsensitive) == 0;
    });
    return it == entries.end() ? QString() : dir.filePath(*it);
}

bool installShippedData(const QString& appFolder, const QString& shippedFolder) {
    if (shippedFolder.isEmpty() || !QFileInfo(shippedFolder).isDir()) return false;
    return installMissing(shippedFolder, appFolder);
}

bool wlCheckFolders(AppState& state) {
    // Normalised first, because the paths below are built from it; app is a reference and sees the
    // new value.
    state.AppFolder = withoutTrailingSeparator(state.AppFolder);
    const QString& app = state.AppFolder;
    const QString data = findEntryIgnoringCase(app, QStringLiteral("Data"));
    if (data.isEmpty() || !QFileInfo(data).isDir()) QDir().mkpath(state.dataFolder());

    const QString system = findEntryIgnoringCase(app, QStringLiteral("System"));
    // The empty test has to come first: QDir takes an empty path as the current directory, so the
    // file lookups would search there.
    const bool passed = !system.isEmpty() && QFileInfo(system).isDir() &&
                        QFileInfo(findEntryIgnoringCase(system, QStringLiteral("WL.MDB"))).isFile() &&
                        QFileInfo(findEntryIgnoringCase(system, QStringLiteral("ZIP.MDB"))).isFile();
    if (!passed) return false;

    state.IsWin9x = false;
    // Missing templates do not fail the check; each field then holds the path the file would have.
    const QString templates = entryOrNew(app, QStringLiteral("Template"));
    state.PhoneComTemplate = entryOrNew(templates, QStringLiteral("PhoneCom.ald"));
    state.PhoneManTemplate = entryOrNew(templates, QStringLiteral("PhoneMan.ald"));
    state.LedrikTemplate = entryOrNew(templates, QStringLiteral("Ledrik.ald"));
    return true;
}

QString folderCheckFailedMessage() {
    return QStringLiteral("               타미온 시스템 디렉토리에 문제가 있습니다.\n"
                          "타미온 시스템 디렉토리가 존재하지 않거나 시스텀파일이 존재하지 않습니다..");
}

} // namespace drenvik
