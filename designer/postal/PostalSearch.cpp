#include "postal/PostalSearch.h"

#include "db/DbError.h"
#include "postal/PostalChoice.h"

#include <QFileInfo>

namespace drenvik {

PostalSearch::PostalSearch(tamion::Prompter& prompter, const QString& zipPath)
    : zip_(prompter), road_(prompter) {
    try {
        zip_.setDBPath(zipPath);
        zipOpen_ = true;
    } catch (const tamion::db::DbError&) {
        // no lot-number directory: the road-name one may still serve
    }
    const QString roadPath = roadDirectoryBeside(zipPath);
    if (!QFileInfo::exists(roadPath)) return;
    try {
        road_.setDBPath(roadPath);
        roadOpen_ = true;
    } catch (const tamion::db::DbError&) {
        // a damaged road-name directory leaves the lot-number one in use
    }
}

PostalService* PostalSearch::service() {
    if (roadOpen_ && (chosenPostalDirectory() == PostalDirectory::Road || !zipOpen_)) return &road_;
    return zipOpen_ ? &zip_ : nullptr;
}

} // namespace drenvik
