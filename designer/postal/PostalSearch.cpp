/*
 * Opens both postal directories once, at construction, and picks between them at each lookup.
 */
#include "postal/PostalSearch.h"

#include "db/DbError.h"
#include "postal/PostalChoice.h"

namespace drenvik {

PostalSearch::PostalSearch(tamion::Prompter& prompter, const QString& zipPath)
    : zip_(prompter), road_(prompter) {
    try {
        zip_.setDBPath(zipPath);
        zipOpen_ = true;
    } catch (const tamion::db::DbError&) {
        // no lot-number directory: the road-name one may still serve
    }
    roadOpen_ = openRoadDirectoryBeside(road_, zipPath);
}

PostalService* PostalSearch::service() {
    // The setting is read on every call, so a changed choice takes effect at the next lookup. Road
    // also serves when Lot is chosen but did not open.
    if (roadOpen_ && (chosenPostalDirectory() == PostalDirectory::Road || !zipOpen_)) return &road_;
    // Points into this object, so it must not outlive it.
    return zipOpen_ ? &zip_ : nullptr;
}

} // namespace drenvik
