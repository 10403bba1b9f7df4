#pragma once

// wlAssignPicture: runs the picture chooser for a picture object and loads the picture it names.

#include "document/Model.h"
#include "editor/frmImageTool.h"

namespace tamion::db {
class AbstractRecordset;
}

namespace drenvik {

// editMode for an existing picture (the band's button, the object edit command), false for a new one.
// `records` is the linked list's recordset (null while unlinked). True when the object took the new picture;
// on any failure the reason is shown and the object is left as it was.
bool wlAssignPicture(DesignObject& object, bool editMode, const PictureToolContext& context,
                     const tamion::db::AbstractRecordset* records);

} // namespace drenvik
