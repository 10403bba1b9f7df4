#pragma once

#include "document/Model.h"
#include "render/RenderContext.h"

namespace drenvik {

// The preview's outline of one label cell whose top-left corner is (x, y) twips on the page: black, one
// pixel, a rectangle, a rounded rectangle (corners 10 % of the cell's width by 10 % of its height) or a
// circle by the stock's shape.
void drawCellOutline(const RenderTarget& target, const LabelStock& stock, double x, double y);

} // namespace drenvik
