#pragma once

// Lays a text object's runs out into lines inside its box and draws them on the target's painter: paragraphs
// break at line feeds, lines wrap when the object asks for it, a line too wide for the box shrinks its fonts,
// lines align per paragraph, the block aligns vertically and may be turned by any whole angle.
// Every measurement is taken with the painter's device's own font metrics; the painter draws in device pixels
// (no transform of its own) and the target's PixelTwipsX/Y must match its device's resolution.

#include "render/RenderContext.h"
#include "render/TextRun.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>

namespace drenvik {

// One laid-out line: its runs, its height in pixels (the tallest "A" of the runs met on it) and the alignment
// of the paragraph it belongs to.
struct TextLine {
    QList<TextRun> runs;
    double height = 0;
    int alignment = 0;
};

// Splits a text object's runs into lines at line feeds and, when the object wraps, where the next character
// would overflow the box; a run of digits and Latin letters moves whole to the next line unless it alone is
// wider than the box. The digit after a line feed is the next paragraph's alignment; carriage returns are
// dropped. Measures on the target's painter's device.
QList<TextLine> wlBreakLines(const RenderTarget& target, const DesignObject& object,
                             const QList<TextRun>& runs);

// Draws a text object in the label cell whose left, top, right and bottom are given in twips on the target.
void wlDrawText(const RenderTarget& target, const DesignObject& object, const QRectF& cell,
                const RenderData& data);

// Draws one line of runs with its pen at (x, y) twips, aligned by its paragraph's digit (0 left, 1 right,
// 2 centre). While a run is active the line also shrinks to end at the cell's right edge.
void wlDrawTextLine(const RenderTarget& target, const QRectF& cell, const DesignObject& object, int x, int y,
                    const QList<TextRun>& line, int alignment, bool runActive);

// The divisor for the line's font sizes so that a line measured at measured pixels fits in available pixels.
double wlFitFactor(double available, double measured, const QList<TextRun>& line, const RenderTarget& target);

// Selects the font a run is measured with (its size, at least 1 point, times the view scale) into the
// painter.
void wlSetRunFont(const RenderTarget& target, const TextRun& run);

// Width and height in device pixels of text in the painter's current font; empty text has width 0 and the
// font's height.
QSizeF wlTextExtent(const QString& text, const QPainter& painter);

// For a run of the given extent on a turned line of height lineHeight (pixels) with its pen at (x, y) twips:
// the point the run is drawn at, so that the runs of a line share their bottom edge; advances the pen.
QPoint wlRotatedStep(int& x, int& y, const QSizeF& extent, int angle, double lineHeight,
                     const RenderTarget& target);

} // namespace drenvik
