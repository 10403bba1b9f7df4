#pragma once

// A white image to draw text objects on, with the render target that matches its resolution, and
// measurements of the ink drawn on it.

#include "render/RenderContext.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

class TextImage {
public:
    // size in pixels; dpi of the device; viewScale as the design window's.
    TextImage(QSize size, int dpi = 96, float viewScale = 1) : image_(size, QImage::Format_RGB32) {
        image_.fill(Qt::white);
        image_.setDotsPerMeterX(qRound(dpi / 0.0254));
        image_.setDotsPerMeterY(qRound(dpi / 0.0254));
        painter_ = std::make_unique<QPainter>(&image_);
        target_.painter = painter_.get();
        target_.ViewScale = viewScale;
        target_.PixelTwipsX = 1440.0f / dpi / viewScale;
        target_.PixelTwipsY = 1440.0f / dpi / viewScale;
    }

    drenvik::RenderTarget& target() { return target_; }

    // Ends painting and returns the picture.
    const QImage& finished() {
        painter_.reset();
        return image_;
    }

    // Bounding box of the pixels that match (after painting has finished); null when none.
    static QRect inkBox(const QImage& image, const std::function<bool(QColor)>& matches = isInk) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (matches(image.pixelColor(x, y))) box |= QRect(x, y, 1, 1);
        return box;
    }

    static bool isInk(QColor c) { return c.red() < 160 || c.green() < 160 || c.blue() < 160; }
    static bool isRed(QColor c) { return c.red() > 160 && c.green() < 100 && c.blue() < 100; }
    static bool isGreen(QColor c) { return c.green() > 100 && c.red() < 100 && c.blue() < 100; }
    static bool isBlue(QColor c) { return c.blue() > 160 && c.red() < 100 && c.green() < 100; }

private:
    QImage image_;
    std::unique_ptr<QPainter> painter_;
    drenvik::RenderTarget target_;
};
