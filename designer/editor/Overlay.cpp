/*
 * Works out outlines and guide lines from the design and keeps the set now on the canvas.
 * overlayFigure produces a figure, OverlayLayer::toggle flips its parts in the shown set, and
 * paint draws that set. Parts are matched by equality, so removing a figure takes the same
 * geometry that was drawn; one recomputed after the object moved would be added beside the old
 * one.
 */
#include "editor/Overlay.h"

#include "document/Geometry.h"
#include "editor/ObjectBounds.h"

#include <QPainter>
#include <algorithm>

namespace drenvik {

namespace {

// At a multiple of 90 degrees the turned sides coincide with the enclosing box, and drawing them
// over it with an inverting pen would cancel the outline.
bool quarterTurn(const DesignObject& object) {
    return object.Tag % 90 == 0;
}

void addRotatedSides(OverlayFigure& figure, const DesignObject& object) {
    const auto p = rotatedTextCorners(object);
    figure.lines << QLineF(p[0], p[1]) << QLineF(p[0], p[2]) << QLineF(p[2], p[3]) << QLineF(p[1], p[3]);
}

// The guide lines run from the box to the canvas's top and left edges.
void addGuideLines(OverlayFigure& figure, const QRectF& box) {
    if (box.isNull()) return; // a plain redraw with nothing selected has no box: no visible lines
    figure.lines << QLineF(box.left(), 0, box.left(), box.top())
                 << QLineF(box.right(), 0, box.right(), box.top())
                 << QLineF(0, box.top(), box.left(), box.top())
                 << QLineF(0, box.bottom(), box.left(), box.bottom());
}

} // namespace

OverlayFigure overlayFigure(const DesignDocument& design, const ViewFlags& flags, const QRectF& box,
                            bool objects, int index, bool rotatedOutline, bool forceBox) {
    OverlayFigure figure;
    // With both view flags off nothing is drawn, not even a plain box or one asked for by
    // `forceBox`.
    if (!flags.objectRegions && !flags.guideLines) return figure;
    QRectF guideBox = box;
    if (!objects) {
        figure.boxes << box;
    } else {
        const auto& list = design.Objects;
        const qsizetype first = index < 0 ? 0 : index;
        // A negative index walks the whole list. Index 3 of 5 objects gives the range 3 to 4, and
        // an index past the end gives an empty range.
        const qsizetype end = index < 0 ? list.size() : std::min<qsizetype>(index + 1, list.size());
        for (qsizetype i = first; i < end; ++i) {
            const DesignObject& object = list[i];
            if (object.isDeleted()) continue;
            const bool turnedOutline = rotatedOutline && isRotatedText(object);
            // A single object is outlined at the caller's box, which may differ from its stored
            // place; a turned outline replaces that box with one computed from the object.
            QRectF objectBox = index < 0 ? QRectF(object.Left, object.Top, object.Width, object.Height) : box;
            if (object.Selected) {
                if (turnedOutline) {
                    objectBox = wlObjectBounds(object);
                    if (flags.objectRegions && !quarterTurn(object)) addRotatedSides(figure, object);
                }
                if (flags.objectRegions || forceBox) figure.boxes << objectBox;
                // With several selected objects the last one walked wins, but the guide lines are
                // then left out below.
                guideBox = objectBox;
            } else if (object.Type == otText && flags.objectRegions) {
                if (turnedOutline) {
                    objectBox = wlObjectBounds(object);
                    if (!quarterTurn(object)) addRotatedSides(figure, object);
                }
                figure.boxes << objectBox;
            }
        }
    }
    // Counts over the whole design, not just the object at `index`, so redrawing one member of a
    // group adds no guide lines.
    const auto selected = std::count_if(design.Objects.begin(), design.Objects.end(),
                                        [](const DesignObject& object) { return object.Selected; });
    if (flags.guideLines && selected <= 1) addGuideLines(figure, guideBox);
    return figure;
}

namespace {

template <typename T> void flip(QList<T>& shown, const T& item) {
    // Two equal items within one figure cancel each other, just as drawing a line twice with an
    // inverting pen would.
    const auto found = std::find(shown.begin(), shown.end(), item);
    if (found != shown.end())
        shown.erase(found);
    else
        shown.append(item);
}

} // namespace

void OverlayLayer::toggle(const OverlayFigure& figure) {
    for (const QRectF& box : figure.boxes)
        flip(shown_.boxes, box);
    // A box touching the left or top edge yields guide lines of no length, which are not kept.
    for (const QLineF& line : figure.lines)
        if (line.length() > 0) flip(shown_.lines, line);
}

void OverlayLayer::paint(QPainter& painter, double pixelsPerTwip) const {
    if (shown_.isEmpty()) return;
    painter.save();
    // Device pixels, rounded as the renderer rounds, so an outline lies on the object's own edge.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.scale(1 / ratio, 1 / ratio);
    painter.translate(0.5, 0.5); // a line at pixel x covers pixel x
    const double scale = pixelsPerTwip * ratio;
    const auto at = [scale](QPointF p) {
        // At ratio 2 and 1/15 pixel per twip, 150 twips land on device pixel 20.
        return QPoint(roundHalfEven(p.x() * scale), roundHalfEven(p.y() * scale));
    };
    painter.setRenderHint(QPainter::Antialiasing, false);
    // In this mode a black pen inverts the pixels beneath it, so the dots show on light and dark
    // artwork alike.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    QPen pen(Qt::black, 0, Qt::DotLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const QRectF& box : shown_.boxes)
        painter.drawRect(QRectF(at(box.topLeft()), at(box.bottomRight())));
    for (const QLineF& line : shown_.lines)
        painter.drawLine(at(line.p1()), at(line.p2()));
    painter.restore();
}

} // namespace drenvik
