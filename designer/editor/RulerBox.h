#pragma once

#include "editor/Ruler.h"

#include <QImage>
#include <QWidget>

namespace drenvik {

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
