/*
 * Sorts stored picture bytes by their leading signature and turns them into an image: metafiles go
 * to renderWindowsMetafile, unrecognised data goes to Qt's image readers, and empty or EMF data
 * gives a null image. The readability check and the count of unreadable pictures run this same
 * full decode, so they agree with what pictureImage returns.
 */
#include "render/PictureImage.h"

#include "render/Metafile.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

namespace drenvik {

namespace {

// Data too short for the read gives 0, which matches none of the signatures below, so a stub of a
// file ends up as Raster. The bytes D7 CD C6 9A read as 0x9AC6CDD7.
quint32 littleEndian32(const QByteArray& bytes, int at) {
    if (bytes.size() < at + 4) return 0;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24);
}

} // namespace

PictureFormat pictureFormat(const Picture& picture) {
    const QByteArray& b = picture.bytes;
    if (b.isEmpty()) return PictureFormat::None;
    // Aldus placeable header, or a plain memory/disk metafile header (type 1 or 2, header size 9 words).
    if (littleEndian32(b, 0) == 0x9AC6CDD7u || littleEndian32(b, 0) == 0x00090001u ||
        littleEndian32(b, 0) == 0x00090002u)
        return PictureFormat::Wmf;
    // EMR_HEADER record with the " EMF" signature at offset 40.
    if (littleEndian32(b, 0) == 1 && littleEndian32(b, 40) == 0x464D4520u) return PictureFormat::Emf;
    return PictureFormat::Raster;
}

QImage pictureImage(const Picture& picture) {
    switch (pictureFormat(picture)) {
    case PictureFormat::None:
    case PictureFormat::Emf:
        return {};
    case PictureFormat::Wmf:
        return renderWindowsMetafile(picture.bytes);
    case PictureFormat::Raster:
        break;
    }
    QBuffer buffer;
    buffer.setData(picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The buffer carries no file name, so the bytes themselves pick the reader.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

bool pictureReadable(const Picture& picture) {
    return !pictureImage(picture).isNull();
}

int unreadablePictureCount(const DesignDocument& doc) {
    const auto unreadable = [](const Picture& picture) {
        return !picture.isNull() && !pictureReadable(picture);
    };
    return int(unreadable(doc.background)) +
           int(std::count_if(doc.Objects.begin(), doc.Objects.end(),
                             [&](const DesignObject& o) { return unreadable(o.Pic); }));
}

} // namespace drenvik
