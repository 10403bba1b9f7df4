#pragma once

#include "document/Model.h"
#include "render/RenderContext.h"

#include <QImage>
#include <QRect>

namespace drenvik {

// Fit modes of a picture object (Tag, less the design-only 100).
enum PictureFit : int {
    pfStretch = 0,   // stretched to the box
    pfNatural = 1,   // natural size, cut off at the box
    pfKeepShape = 2, // proportions kept inside the box, anchored at its top-left corner
};

// Tag of 100 or more: shown on the canvas and in the preview, never printed.
inline constexpr qint16 DesignOnlyTag = 100;

// Twips per picture pixel: pictures have their natural size at 96 pixels per inch.
inline constexpr double PictureTwipsPerPixel = 15.0;

// Decodes the bytes of a picture file (BMP, GIF, JPEG, PNG); a null image when they cannot be read or
// hold an icon or cursor, which labels do not draw.
QImage decodePicture(const QByteArray& bytes);

// The picture an object shows: its stored picture (Tag2 0), the bytes in the record's field Cont (Tag2 1) or
// the file whose path that field holds (Tag2 2). A null image when there is none or it cannot be read.
QImage objectPicture(const DesignObject& object, const RenderData& data);

// The fit mode of a picture object.
int pictureFitMode(const DesignObject& object);

// The destination size in device pixels of a picture of natural size pictureSize in the object's box.
QSize pictureDrawSize(const DesignObject& object, QSize pictureSize, const RenderTarget& target);

// Draws a picture into the destination rectangle (device pixels) by fit mode: modes 0 and 2 stretch the whole
// picture to it, mode 1 shows the picture at its natural size cut off at it.
void wlDrawPicture(QPainter& painter, const QImage& picture, int fitMode, const RenderTarget& target,
                   const QRect& destination);

// Draws a picture object whose box starts at device pixel (x, y); design-only pictures are left off printers.
void drawPictureObject(const DesignObject& object, const RenderTarget& target, const RenderData& data, int x,
                       int y);

} // namespace drenvik
