#pragma once

// Writing and reading the design file (.ald). Engine failures are thrown as tamion::db::DbError.

#include "document/Model.h"

#include <QString>

namespace drenvik {

// Writes the design into `path`, all or nothing: an existing file keeps its LabelSetting row (edited in
// place; BGPic only overwritten when the design has a background) and gets new LabelDesign rows; a missing
// file is created with both tables. On failure an existing file is left as it was and a file this call
// created is removed. Returns true when the file was created. Objects with Width + Height 0 are not written.
bool writeDesignFile(const QString& path, const DesignDocument& doc);

// Reads the design at `path`, with StartPos 1. With `skipLink` the stored link is left out (an unlinked
// design). A missing table or column throws 3265.
DesignDocument readDesignFile(const QString& path, bool skipLink = false);

} // namespace drenvik
