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

} // namespace drenvik
