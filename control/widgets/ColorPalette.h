#pragma once

// The editor's colour palette: 16 swatches of the classic palette in a 4 × 4 grid, shown under the colour
// button; a click picks one and closes it, Escape or a click elsewhere closes it.

#include <QFrame>

namespace kestal {

// The 16 classic palette colours as 0x00BBGGRR, black first and white last.
const QList<quint32>& classicPalette();

class ColorPalette : public QFrame {
    Q_OBJECT

public:
    ColorPalette(double twipsPerPixel, QWidget* parent);

    // The swatch rectangle of colour `index`, in the palette's pixels.
    QRect swatch(int index) const;

signals:
    void chosen(quint32 colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int swatchAt(QPoint pixel) const;

    double twipsPerPixel_;
    int hovered_ = -1;
};

} // namespace kestal
