/*
 * Decodes a stored picture on first request and keeps the result, null images included, under its
 * byte buffer's address.
 */
#include "render/PictureCache.h"

#include "render/PictureDraw.h"

namespace drenvik {

QImage PictureCache::stored(const Picture& picture) {
    if (picture.isNull()) return {};
    const char* key = picture.bytes.constData();
    const auto found = images_.constFind(key);
    if (found != images_.constEnd()) return *found;
    return images_.insert(key, decodePicture(picture.bytes)).value();
}

} // namespace drenvik
