#pragma once

#include <QPainter>

namespace drenvik {

// Keeps a painter's state for one drawing step and gives it back afterwards, so nothing set for one object
// (pen, brush, clip, modes) reaches the next.
class PainterScope {
public:
    explicit PainterScope(QPainter& painter) : painter_(painter) { painter_.save(); }
    ~PainterScope() { painter_.restore(); }
    PainterScope(const PainterScope&) = delete;
    PainterScope& operator=(const PainterScope&) = delete;

private:
    QPainter& painter_;
};

// Strokes go through pixel centres: a one-pixel line at device x lights column x, as on the
// platform the coordinates come from. Fills use the plain pixel grid.
inline void strokeOnPixelCentres(QPainter& painter) {
    painter.translate(0.5, 0.5);
}

// Fills bars in black, each as a fill of its own in device coordinates, pen and brush set once for all. A
// PDF rasteriser snaps a lone rectangle's edges to whole device pixels but widens rectangles filled together
// by up to a pixel, which would thicken every bar of a barcode on a printer.
template <typename Rects> void fillBars(QPainter& painter, const Rects& bars) {
    PainterScope scope(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const auto& bar : bars)
        painter.drawRect(bar);
}

} // namespace drenvik
