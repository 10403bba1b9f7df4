#pragma once

#include "editor/Overlay.h"

#include <QImage>
#include <QWidget>

namespace drenvik {

// picWork: one label cell at the view ratio. The label is rendered once into `labelImage`; the overlay is
// painted over it on every paint, so it never changes the label's pixels.
class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DesignCanvas(QWidget* parent = nullptr);

    QImage& labelImage() { return labelImage_; }
    const QImage& labelImage() const { return labelImage_; }
    OverlayLayer& overlay() { return overlay_; }
    void setPixelsPerTwip(double pixelsPerTwip) { pixelsPerTwip_ = pixelsPerTwip; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage labelImage_;
    OverlayLayer overlay_;
    double pixelsPerTwip_ = 1.0 / 15;
};

} // namespace drenvik
