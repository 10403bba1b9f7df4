#pragma once

#include <QString>

namespace drenvik {

class RoadWiz;

// The road-name directory ROAD.MDB lives beside ZIP.MDB in the System folder (its name in any case).
QString roadDirectoryBeside(const QString& zipPath);
// Opens that directory in `road`; false when it has not been imported or cannot be read, so the lot-number
// directory stays in use.
bool openRoadDirectoryBeside(RoadWiz& road, const QString& zipPath);

// Which directory the postal windows search: the setting Zip/Directory, "Road" (the default) or "Lot". The
// road-name directory serves only once it has been imported; the lot-number one always stays available.
enum class PostalDirectory { Road, Lot };
PostalDirectory chosenPostalDirectory();
void choosePostalDirectory(PostalDirectory directory);

} // namespace drenvik
