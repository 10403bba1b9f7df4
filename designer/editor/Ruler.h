#pragma once

// The millimetre rulers along the canvas's top and left edges.

#include <QColor>
#include <QList>
#include <Qt>

class QImage;

namespace drenvik {

struct RulerScale {
    float ViewScale = 1;
    float MmTwips = 1440.0f / 25.4f;
    float pixelTwips = 15; // twips per device pixel of the ruler's image (the screen's, over its pixel ratio)
};

// 1 at 100 % and more, 2 from 50 % to under 100 %, 3 below 50 %.
int rulerLevel(float viewScale);

struct RulerTick {
    int mm = 0;            // millimetres from the label's edge
    int at = 0;            // device pixels along the ruler
    int length = 0;        // device pixels inwards from the ruler's inner edge
    bool numbered = false; // a whole centimetre carries its number
};

// The ticks of a ruler `lengthPixels` long whose start shows millimetre `offsetMm`: at level 1 every
// millimetre (centimetres 300 twips, half centimetres 150, others 70), at level 2 centimetres and half
// centimetres (lengths halved), at level 3 centimetres only (a third).
QList<RulerTick> rulerTicks(const RulerScale& scale, double offsetMm, int lengthPixels);

// Clears the ruler's image and draws its ticks in black from the inner edge (bottom of a horizontal ruler,
// right of a vertical one) with the centimetre numbers.
void wlDrawRuler(QImage& image, Qt::Orientation orientation, double offsetMm, const RulerScale& scale,
                 const QColor& background);

} // namespace drenvik
