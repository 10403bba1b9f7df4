/*
 * Finds, decodes, sizes and paints the picture of a design object. drawPictureObject runs the
 * steps in order: objectPicture takes the image from the design, a field's bytes or a file the
 * field names, pictureDrawSize fits it to the object, and wlDrawPicture paints it. A null QImage
 * stands for a failure at the fetching or decoding stage and ends the work without drawing. Tag
 * holds the fit mode and, from DesignOnlyTag up, also keeps the picture off paper.
 */
#include "render/PictureDraw.h"

#include "document/Geometry.h"
#include "render/PictureCache.h"
#include "render/PictureImage.h"
#include "render/PixelPainter.h"
#include "render/RecordField.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace drenvik {

namespace {

enum PictureSource { psStored = 0, psFieldBytes = 1, psFieldPath = 2 };

QImage pictureFromFile(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return decodePicture(file.readAll());
}

} // namespace

QImage decodePicture(const QByteArray& bytes) {
    // Icons and cursors (ICO/CUR headers: 0, 0, type 1 or 2) stay in the design but are not drawn on labels.
    static const QByteArray iconHeader("\0\0\1\0", 4), cursorHeader("\0\0\2\0", 4);
    if (bytes.isEmpty() || bytes.startsWith(iconHeader) || bytes.startsWith(cursorHeader)) return {};
    return pictureImage(Picture{bytes});
}

QImage objectPicture(const DesignObject& object, const RenderData& data) {
    switch (roundHalfEven(object.Tag2)) {
    case psStored:
        // Only stored pictures use the cache; field pictures are decoded at each call, because
        // their value follows the current record.
        return data.pictures ? data.pictures->stored(object.Pic) : decodePicture(object.Pic.bytes);
    case psFieldBytes: {
        const std::optional<QVariant> value = currentFieldValue(data, object.Cont);
        if (!value || value->isNull()) return {};
        return decodePicture(value->toByteArray());
    }
    case psFieldPath: {
        const std::optional<QVariant> value = currentFieldValue(data, object.Cont);
        if (!value || value->isNull()) return {};
        return pictureFromFile(value->toString());
    }
    default:
        return {};
    }
}

int pictureFitMode(const DesignObject& object) {
    // A Tag of DesignOnlyTag + 1 fits the same way as a Tag of 1.
    return object.Tag < DesignOnlyTag ? object.Tag : object.Tag - DesignOnlyTag;
}

QSize pictureDrawSize(const DesignObject& object, QSize pictureSize, const RenderTarget& target) {
    const double pw = pictureSize.width();
    const double ph = pictureSize.height();
    // The size test also guards the divisions below against zero.
    if (pictureFitMode(object) != pfKeepShape || pw <= 0 || ph <= 0)
        return {target.pixelsX(object.Width), target.pixelsY(object.Height)};
    // The smaller ratio limits the scale. A 3000 by 1000 twip object with a 200 by 100 picture
    // compares 15 with 10, so the height stays 1000 and the width becomes 2000.
    if (object.Width / pw > object.Height / ph)
        return {target.pixelsX(pw * object.Height / ph), target.pixelsY(object.Height)};
    return {target.pixelsX(object.Width), target.pixelsY(ph * object.Width / pw)};
}

void wlDrawPicture(QPainter& painter, const QImage& picture, int fitMode, const RenderTarget& target,
                   const QRect& destination) {
    if (picture.isNull() || destination.isEmpty()) return;
    PainterScope scope(painter);
    QRectF drawn = destination;
    if (fitMode == pfNatural) {
        // The same natural size on every target, so paper shows what the preview shows.
        drawn.setSize(QSizeF(picture.width() * PictureTwipsPerPixel / target.PixelTwipsX,
                             picture.height() * PictureTwipsPerPixel / target.PixelTwipsY));
        // A natural-size picture larger than its box is cut at the box's edge; intersecting keeps
        // any clip already set.
        painter.setClipRect(destination, Qt::IntersectClip);
    }
    // Smoothing helps a picture shrunk on screen; an enlarged one keeps its sharp pixel edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, drawn.width() < picture.width());
    painter.drawImage(drawn, picture);
}

void drawPictureObject(const DesignObject& object, const RenderTarget& target, const RenderData& data, int x,
                       int y) {
    // Tested before the fetch, so a design-only picture costs no decoding or file reading in
    // print.
    if (object.Tag >= DesignOnlyTag && target.printing) return;
    const QImage picture = objectPicture(object, data);
    if (picture.isNull() || target.painter == nullptr) return;
    const QSize size = pictureDrawSize(object, picture.size(), target);
    wlDrawPicture(*target.painter, picture, pictureFitMode(object), target, QRect(QPoint(x, y), size));
}

} // namespace drenvik
