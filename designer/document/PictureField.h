#pragma once

// Pictures in long-binary columns: the complete bytes of a picture file, written and read whole.

#include "document/Model.h"

namespace tamion::db {
class Recordset;
}

namespace drenvik {

// Writes the picture's bytes into the column of the record being edited or added; no picture writes nothing,
// so the column keeps what it held (Null in a new row).
void wlSavePictureField(tamion::db::Recordset& record, const QString& column, const Picture& picture);

// The column's picture; Null or zero length is no picture.
Picture wlLoadPictureField(const tamion::db::Recordset& record, const QString& column);

} // namespace drenvik
