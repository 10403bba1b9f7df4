#pragma once

// The controls of the design area: the grey border area, the label canvas, its drop shadow and the rulers.

#include "editor/Overlay.h"
#include "editor/Ruler.h"

#include <QFrame>
#include <QImage>
#include <QWidget>
#include <functional>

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

// shpShadow: a black rectangle, rounded rectangle or disc behind the canvas.
class ShadowShape : public QWidget {
    Q_OBJECT
public:
    explicit ShadowShape(QWidget* parent = nullptr);
    void setShape(int stockShape, double cornerPixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int shape_ = 0;
    double corner_ = 0;
};

// picBorder: the grey area around the label, with a sunken edge. A press outside the canvas is reported.
class BorderArea : public QFrame {
    Q_OBJECT
public:
    explicit BorderArea(QWidget* parent = nullptr);
    std::function<void()> pressedBesideLabel;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// picHRuler, picVRuler: a ruler drawn once into its image by wlDrawRuler and shown until drawn again.
class RulerBox : public QWidget {
    Q_OBJECT
public:
    RulerBox(Qt::Orientation orientation, QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return orientation_; }
    const QImage& image() const { return image_; }
    double offsetMm() const { return offsetMm_; }

    // Redraws the ruler at the current size and pixel ratio.
    void draw(double offsetMm, const RulerScale& screenScale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation orientation_;
    QImage image_;
    double offsetMm_ = 0;
};

} // namespace drenvik
