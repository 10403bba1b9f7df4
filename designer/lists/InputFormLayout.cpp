#include "lists/InputFormLayout.h"

#include "lists/InputForms.h"

#include <algorithm>
#include <cmath>

namespace drenvik {

namespace {

int rowsIn(double panelHeight, double rowHeight) {
    return std::max(1, int(std::lround(panelHeight / rowHeight)));
}

} // namespace

bool resizesHeight(qint16 kind) {
    return kind == ieMemoField || kind == iePictureField || kind == iePicture || kind == ieBackground;
}

FormDrag dragAt(const QRectF& box, QPointF point, bool heightResizable) {
    if (point.x() >= box.right() - FormEdgeTwips) return FormDrag::Width;
    if (heightResizable && point.y() >= box.bottom() - FormEdgeTwips) return FormDrag::Height;
    return FormDrag::Move;
}

QRectF dragResult(const QRectF& start, FormDrag drag, QPointF travel) {
    switch (drag) {
    case FormDrag::Move:
        return start.translated(travel);
    case FormDrag::Width:
        return {start.topLeft(),
                QSizeF(std::max(FormMinDragTwips, start.width() + travel.x()), start.height())};
    case FormDrag::Height:
        return {start.topLeft(),
                QSizeF(start.width(), std::max(FormMinDragTwips, start.height() + travel.y()))};
    }
    return start;
}

QPointF fieldCaptionPlace(int n, double panelHeight) {
    return {60, double(n % rowsIn(panelHeight, 300)) * 300};
}

QPointF textPlace(int n, double panelHeight) {
    return {60, double(n % rowsIn(panelHeight, 330)) * 330};
}

QRectF fieldBoxPlace(qint16 kind, const QRectF& caption) {
    switch (kind) {
    case ieMemoField:
        return {caption.left(), caption.bottom() + 30, 3000, 600};
    case iePictureField:
        return {caption.right() + 90, caption.top(), 1500, 1800};
    default:
        return {caption.right() + 90, caption.top(), 1200, 330};
    }
}

double heightForFontSize(double size) {
    return size * 20 + 30;
}

bool acceptedFontSize(double size) {
    return size > 0 && size <= 72;
}

} // namespace drenvik
