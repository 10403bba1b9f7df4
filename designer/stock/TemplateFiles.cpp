/*
 * Finds template files by kind and reads the stock out of one of them. templateFiles turns the
 * kind into a name pattern and returns bare file names, so a caller joins them to templateFolder
 * to get a path that readDesignStock can open.
 */
#include "stock/TemplateFiles.h"

#include "db/DbError.h"
#include "document/DesignFile.h"
#include "stock/StockCatalogue.h"

#include <QDir>
#include <QFileInfo>

namespace drenvik {

QString templatePattern(int kind) {
    static const QStringList patterns{QStringLiteral("com_*.ald"), QStringLiteral("hum_*.ald"),
                                      QStringLiteral("lk_*.ald"), QStringLiteral("주소용*.ald"),
                                      QStringLiteral("바코드*.ald")};
    return kind >= 0 && kind < patterns.size() ? patterns.at(kind) : QString();
}

QString templateFolder(const QString& appFolder) {
    const QString found = findCaseInsensitive(appFolder, {QStringLiteral("template")});
    // A plain file called template does not count as the folder.
    return !found.isEmpty() && QFileInfo(found).isDir() ? found : appFolder + QStringLiteral("/template");
}

QString addressListPath(const QString& appFolder) {
    const QString folder = templateFolder(appFolder);
    const QString found = findCaseInsensitive(folder, {QStringLiteral("주소록.adb")});
    return found.isEmpty() ? folder + QStringLiteral("/주소록.adb") : found;
}

QStringList templateFiles(const QString& appFolder, int kind) {
    const QString pattern = templatePattern(kind);
    // An unknown kind ends here, before the folder is looked at.
    if (pattern.isEmpty()) return {};
    // Without QDir::CaseSensitive the name filter ignores case, as the old file system did.
    return QDir(templateFolder(appFolder)).entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// Only database errors become an empty result; an exception of another type passes on to the
// caller.
std::optional<LabelStock> readDesignStock(const QString& path) {
    try {
        return readDesignFile(path, true).stock;
    } catch (const tamion::db::DbError&) {
        return std::nullopt;
    }
}

} // namespace drenvik
