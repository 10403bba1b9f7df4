#pragma once

#include "document/Model.h"
#include "render/RenderContext.h"

#include <QColor>

namespace drenvik {

// How the design canvas is cleared: the colour of the area around it and the label's drop shadow (twips).
struct CanvasBack {
    QColor surround;
    qint16 shadowOffset = 0;
};

// Paints the label's shape on the design canvas (the target's whole device): white for rectangular stocks;
// a white rounded rectangle or disc over its black drop shadow on the surrounding colour otherwise.
void wlDrawCanvasBack(const RenderTarget& target, const LabelStock& stock, const CanvasBack& back);

} // namespace drenvik
