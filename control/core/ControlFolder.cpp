/*
 * Finds the program's data folder, puts the user's copy of the template there and reads a setting.
 */
#include "core/ControlFolder.h"

#include "core/TemplateFile.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace kestal {

// KESTAL_HOME, when set and not empty, replaces the standard data location entirely.
QString controlFolder() {
    const QString home = qEnvironmentVariable("KESTAL_HOME");
    if (!home.isEmpty()) return QDir::cleanPath(home);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tamion/Kestal");
}

// An existing file is never overwritten, which keeps the user's edits. The path comes back even
// when the folder or copy could not be made.
QString installTemplateFile(const QString& folder) {
    const QString path = folder + u'/' + TemplateFileName;
    if (!QFileInfo::exists(path) && QDir().mkpath(folder)) {
        // A copy of a resource keeps its read-only mode; the user's copy is theirs to edit.
        if (QFile::copy(ShippedTemplateFile, path))
            QFile::setPermissions(path,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return path;
}

QString controlDataPassword() {
    return tamion::settingText(QStringLiteral("Kestal"), QStringLiteral("DataPassword"),
                               QStringLiteral("vorquix"));
}

} // namespace kestal
