#pragma once

// A framed box filled with one design colour that reports clicks and the pointer over it: the palette's
// swatches and the colour boxes of the property band and the shape dialog.

#include "document/Model.h"

#include <QFrame>

namespace drenvik {

class ColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColorSwatch(Rgb color, QWidget* parent = nullptr);

    Rgb color() const { return color_; }
    void setColor(Rgb color);

signals:
    void clicked();
    void hovered(); // the pointer moves over the swatch

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Rgb color_;
};

// Drops the palette directly under `swatch`, starting from its colour; the colour chosen is set on the swatch
// and returned.
Rgb pickColorBelow(ColorSwatch* swatch);

} // namespace drenvik
