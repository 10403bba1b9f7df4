#pragma once

// The canvas overlay: dotted outlines of object regions, the rubber band, move and resize outlines, and guide
// lines from the current object to the canvas edges. A figure is worked out in label twips when it is drawn
// and shown until it is drawn again, which removes it, as an inverting pen would.

#include "document/Model.h"
#include "editor/ViewFlags.h"

#include <QLineF>
#include <QList>
#include <QRectF>

class QPainter;

namespace drenvik {

struct OverlayFigure {
    QList<QRectF> boxes;
    QList<QLineF> lines;

    bool isEmpty() const { return boxes.isEmpty() && lines.isEmpty(); }
    friend bool operator==(const OverlayFigure&, const OverlayFigure&) = default;
};

// What wlDrawOverlay draws for its arguments: the given box alone (objects false), or the regions of the
// given object (index >= 0, outlined at `box`) or of every object (index -1), then the guide lines.
OverlayFigure overlayFigure(const DesignDocument& design, const ViewFlags& flags, const QRectF& box,
                            bool objects, int index, bool rotatedOutline, bool forceBox);

// What the overlay shows on the canvas. Each box and line of a drawn figure flips: one that is shown goes,
// one that is not comes, as with an inverting pen. A cleared canvas shows none.
class OverlayLayer {
public:
    void toggle(const OverlayFigure& figure);
    void clear() { shown_ = {}; }
    const OverlayFigure& shown() const { return shown_; }

    // Paints every figure with a dotted inverting pen; `pixelsPerTwip` turns label twips into the painter's
    // units.
    void paint(QPainter& painter, double pixelsPerTwip) const;

private:
    OverlayFigure shown_;
};

} // namespace drenvik
