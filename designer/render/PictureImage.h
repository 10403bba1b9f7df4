#pragma once

// What can be drawn of a stored picture.

#include "document/Model.h"

#include <QImage>

namespace drenvik {

// The picture's image: BMP, GIF, JPEG, PNG, ICO (and cursors) through Qt's readers; WMF through libwmf when
// the build has it. A null image when the bytes cannot be drawn (EMF, damaged files).
QImage pictureImage(const Picture& picture);
bool pictureReadable(const Picture& picture);
// The stored pictures of the design (background and objects) that cannot be drawn.
int unreadablePictureCount(const DesignDocument& doc);

enum class PictureFormat { None, Raster, Wmf, Emf };
PictureFormat pictureFormat(const Picture& picture);

} // namespace drenvik
