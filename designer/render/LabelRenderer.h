#pragma once

#include "document/Model.h"
#include "render/CanvasBack.h"
#include "render/RenderContext.h"

#include <optional>

namespace drenvik {

// Draws the design's objects (all for which = -1, else the one at that index) for the label cell whose
// top-left corner lies at (originX, originY) twips on the target. With clear, and outside a print or preview
// run, the canvas background is painted first. A failing object is skipped; the others are still drawn.
void wlDrawLabel(const RenderTarget& target, const DesignDocument& design, const RenderData& data, int which,
                 double originX, double originY, const std::optional<CanvasBack>& clear = std::nullopt);

} // namespace drenvik
