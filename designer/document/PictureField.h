#pragma once

// Pictures in long-binary columns: the complete bytes of a picture file, written and read whole.

#include "document/Model.h"

#include <QImage>

namespace tamion::db {
class Recordset;
}

namespace drenvik {

// Writes the picture's bytes into the column of the record being edited or added; no picture writes nothing,
// so the column keeps what it held (Null in a new row).
void wlSavePictureField(tamion::db::Recordset& record, const QString& column, const Picture& picture);

// The column's picture; Null or zero length is no picture.
Picture wlLoadPictureField(const tamion::db::Recordset& record, const QString& column);

// The picture's image: BMP, GIF, JPEG, PNG, ICO (and cursors) through Qt's readers; WMF through libwmf when the
// build has it. A null image when the bytes cannot be drawn (EMF, damaged files).
QImage pictureImage(const Picture& picture);
bool pictureReadable(const Picture& picture);

enum class PictureFormat { None, Raster, Wmf, Emf };
PictureFormat pictureFormat(const Picture& picture);

} // namespace drenvik
