/*
 * Draws one label cell in layers: background, then objects in list order, then the outline of a
 * circular stock. Each object goes by its Type to the routine for its kind, with a box worked out
 * from the cell's origin in twips. One painter serves the whole label, so each step keeps its
 * changes inside a PainterScope and the next object starts from the same state. The outline and CD
 * hole come last, over the objects, and are left out when printing.
 */
#include "render/LabelRenderer.h"

#include "document/Geometry.h"
#include "render/BarcodeDraw.h"
#include "render/PictureDraw.h"
#include "render/PixelPainter.h"
#include "render/PostalBarcode.h"
#include "render/Shapes.h"
#include "render/TextLayout.h"

#include <QPainterPath>
#include <exception>

namespace drenvik {

namespace {

constexpr double CdHoleMm = 41;

// The label cell on the target, twips: text may run up to its right edge.
QRectF cellRect(const RenderTarget& target, const LabelStock& stock, double originX, double originY) {
    return QRectF(QPointF(originX, originY),
                  QPointF(originX + stock.Width * target.MmTwipsX, originY + stock.Height * target.MmTwipsY));
}

// A Type without a case draws nothing and raises no error. Most kinds take the computed box; text
// gets the whole cell instead, and the postal barcode a position in twips, the origin plus Left
// and Top.
void drawObject(const RenderTarget& target, const LabelStock& stock, const RenderData& data,
                const DesignObject& object, double originX, double originY) {
    QPainter& painter = *target.painter;
    PainterScope scope(painter); // pens, brushes and clips of this object end with it
    const ObjectBox box = objectBox(object, target, originX, originY);
    switch (object.Type) {
    case otText:
        wlDrawText(target, object, cellRect(target, stock, originX, originY), data);
        break;
    case otPicture:
        drawPictureObject(object, target, data, box.x, box.y);
        break;
    case otRectangle:
        drawRectangle(painter, object, box, objectPen(object, target.printing));
        break;
    case otRoundRect:
        drawRoundRect(painter, object, box, objectPen(object, target.printing), target);
        break;
    case otOval:
        drawOval(painter, object, box, objectPen(object, target.printing));
        break;
    case otLine:
        drawLine(painter, object, box, objectPen(object, target.printing), target);
        break;
    case otBarcode:
        drawBarcodeObject(target, object, data, box);
        break;
    case otPostalBarcode:
        wlDrawPostalBarcode(target, data, originX + object.Left, originY + object.Top, object.Cont);
        break;
    default:
        break;
    }
}

// Circular stocks show their outline, and CD stocks their centre hole, on the canvas and in the preview.
void drawCircularOutline(const RenderTarget& target, const LabelStock& stock, double originX,
                         double originY) {
    QPainter& painter = *target.painter;
    PainterScope scope(painter);
    const double pixelsPerMmX = target.MmTwipsX / target.PixelTwipsX;
    const double pixelsPerMmY = target.MmTwipsY / target.PixelTwipsY;
    const int left = target.pixelsX(originX);
    const int top = target.pixelsY(originY);
    // The added 1 makes right and bottom exclusive bounds, and drawEllipse takes it off again: 120
    // mm at 4 pixels per mm from left 0 gives right 481 and an ellipse 480 wide.
    const int right = roundHalfEven(stock.Width * pixelsPerMmX + left + 1);
    const int bottom = roundHalfEven(stock.Height * pixelsPerMmY + top + 1);
    {
        // The inner scope confines the outline's pen and strokeOnPixelCentres, so the hole below
        // is filled from the outer state.
        PainterScope stroke(painter);
        strokeOnPixelCentres(painter);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        // The outline's box excludes its right and bottom edges.
        painter.drawEllipse(QRect(left, top, right - 1 - left, bottom - 1 - top));
    }
    // The match is case-sensitive and may fall anywhere in the name; other circular stocks stop at
    // the outline.
    if (!stock.Name.contains(QStringLiteral("CD"), Qt::CaseSensitive)) return;
    // Half the scale turns a full size into a centre and a diameter into a radius. At 4 pixels per
    // mm and origin 0, a 120 mm stock has its centre at 240 and a hole radius of 82, so the hole
    // runs from 158 to 322.
    const float hx = float(pixelsPerMmX) / 2;
    const float hy = float(pixelsPerMmY) / 2;
    const int holeLeft = roundHalfEven(stock.Width * hx - CdHoleMm * hx + originX / target.PixelTwipsX);
    const int holeRight = roundHalfEven(stock.Width * hx + CdHoleMm * hx + originX / target.PixelTwipsX);
    const int holeTop = roundHalfEven(stock.Height * hy - CdHoleMm * hy + originY / target.PixelTwipsY);
    const int holeBottom = roundHalfEven(stock.Height * hy + CdHoleMm * hy + originY / target.PixelTwipsY);
    QPainterPath hole;
    hole.addEllipse(QRectF(holeLeft, holeTop, holeRight + 1 - holeLeft, holeBottom + 1 - holeTop));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(hole);
}

} // namespace

void wlDrawLabel(const RenderTarget& target, const DesignDocument& design, const RenderData& data, int which,
                 double originX, double originY, const std::optional<CanvasBack>& clear) {
    if (target.painter == nullptr) return;
    if (clear && !data.runActive) wlDrawCanvasBack(target, design.stock, *clear);

    QPainter& painter = *target.painter;
    PainterScope scope(painter);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // Any negative which selects all objects. An index past the end gives an empty range: with 3
    // objects, 5 gives first 5 and end 3, so the loop does not run.
    const qsizetype first = which < 0 ? 0 : which;
    const qsizetype end =
        which < 0 ? design.Objects.size() : std::min<qsizetype>(which + 1, design.Objects.size());
    for (qsizetype index = first; index < end; ++index) {
        // The scope inside drawObject unwinds with the exception, so a failed object leaves no pen
        // or clip behind for the next.
        try {
            drawObject(target, design.stock, data, design.Objects[index], originX, originY);
        } catch (const std::exception&) {
            // One object that cannot be drawn does not stop the label.
        }
    }

    if (design.stock.Shape == 2 && !target.printing)
        drawCircularOutline(target, design.stock, originX, originY);
}

} // namespace drenvik
