#pragma once

#include "document/Model.h"

#include <QHash>
#include <QImage>

namespace drenvik {

// The stored pictures of a design, decoded once for a whole print run rather than once per label. Sharing one
// image also lets a PDF embed it once. Valid while the design's objects stay as they are.
class PictureCache {
public:
    QImage stored(const Picture& picture);

private:
    QHash<const char*, QImage> images_; // by the picture's shared bytes
};

} // namespace drenvik
