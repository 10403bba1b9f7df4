#pragma once

// The postal code service a window's lookup searches: the road-name directory when it is installed and
// chosen, else the lot-number directory (always available).

#include "postal/RoadWiz.h"
#include "postal/ZipWiz.h"

namespace drenvik {

class PostalSearch {
public:
    // `zipPath` is ZIP.MDB in the System folder; ROAD.MDB is looked for beside it.
    PostalSearch(tamion::Prompter& prompter, const QString& zipPath);
    // The chosen service; null when no directory opens.
    PostalService* service();

private:
    ZipWiz zip_;
    RoadWiz road_;
    bool zipOpen_ = false;
    bool roadOpen_ = false;
};

} // namespace drenvik
