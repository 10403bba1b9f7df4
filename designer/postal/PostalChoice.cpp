#include "postal/PostalChoice.h"

#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace drenvik {

QString roadDirectoryBeside(const QString& zipPath) {
    const QDir system = QFileInfo(zipPath).dir();
    const QStringList found = system.entryList({u"ROAD.MDB"_qs}, QDir::Files); // name filters ignore case
    return system.filePath(found.isEmpty() ? u"ROAD.MDB"_qs : found.front());
}

PostalDirectory chosenPostalDirectory() {
    return tamion::settingText(u"Zip"_qs, u"Directory"_qs, u"Road"_qs) == u"Lot" ? PostalDirectory::Lot
                                                                                 : PostalDirectory::Road;
}

void choosePostalDirectory(PostalDirectory directory) {
    tamion::setSettingText(u"Zip"_qs, u"Directory"_qs,
                           directory == PostalDirectory::Lot ? u"Lot"_qs : u"Road"_qs);
}

} // namespace drenvik
