/*
 * Finds and opens the road-name directory next to the lot-number one, and keeps the user's
 * preference between the two in the settings. The preference is stored apart from availability:
 * choosing a directory here does not check that it can be opened.
 */
#include "postal/PostalChoice.h"

#include "db/DbError.h"
#include "postal/RoadWiz.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace drenvik {

QString roadDirectoryBeside(const QString& zipPath) {
    const QDir system = QFileInfo(zipPath).dir();
    const QStringList found = system.entryList({u"ROAD.MDB"_qs}, QDir::Files); // name filters ignore case
    // Without a match the result is still a full path, so callers must test that the file exists.
    return system.filePath(found.isEmpty() ? u"ROAD.MDB"_qs : found.front());
}

bool openRoadDirectoryBeside(RoadWiz& road, const QString& zipPath) {
    const QString roadPath = roadDirectoryBeside(zipPath);
    if (!QFileInfo::exists(roadPath)) return false;
    try {
        road.setDBPath(roadPath);
        return true;
    } catch (const tamion::db::DbError&) {
        return false; // damaged: the lot-number directory serves
    }
}

PostalDirectory chosenPostalDirectory() {
    // Only the exact text "Lot" selects the lot-number directory; any other value counts as Road.
    return tamion::settingText(u"Zip"_qs, u"Directory"_qs, u"Road"_qs) == u"Lot" ? PostalDirectory::Lot
                                                                                 : PostalDirectory::Road;
}

void choosePostalDirectory(PostalDirectory directory) {
    tamion::setSettingText(u"Zip"_qs, u"Directory"_qs,
                           directory == PostalDirectory::Lot ? u"Lot"_qs : u"Road"_qs);
}

} // namespace drenvik
