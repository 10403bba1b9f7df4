#pragma once

// Small fixtures for renderer tests: an image target at a known scale and pixel measures.

#include "render/RenderContext.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <memory>

namespace drenvik::test {

// A white image with a painter and a render target at twipsPerPixel (15 = 96 dpi).
struct ImageTarget {
    QImage image;
    std::unique_ptr<QPainter> painter;
    RenderTarget target;

    ImageTarget(int width, int height, float twipsPerPixel = 15, bool printing = false)
        : image(width, height, QImage::Format_ARGB32) {
        image.fill(Qt::white);
        painter = std::make_unique<QPainter>(&image);
        target.painter = painter.get();
        target.PixelTwipsX = target.PixelTwipsY = twipsPerPixel;
        target.printing = printing;
    }
    // Ends painting so the image can be measured.
    const QImage& done() {
        painter->end();
        return image;
    }
};

inline bool isColor(const QImage& image, int x, int y, QColor color) {
    return image.valid(x, y) && image.pixelColor(x, y).rgb() == color.rgb();
}

// The smallest rectangle holding every pixel of a colour; null when there is none.
inline QRect colorBounds(const QImage& image, QColor color) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isColor(image, x, y, color)) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Runs of a colour along one row: (first x, length) each.
inline QList<std::pair<int, int>> rowRuns(const QImage& image, int y, QColor color) {
    QList<std::pair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        if (!isColor(image, x, y, color)) continue;
        if (!runs.isEmpty() && runs.last().first + runs.last().second == x)
            ++runs.last().second;
        else
            runs.append({x, 1});
    }
    return runs;
}

// The bytes of a picture file of one colour in a format Qt can write.
inline QByteArray pictureFile(QSize size, QColor color, const char* format = "PNG") {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace drenvik::test
