/*
 * Converts twips to whole device pixels for each axis; at 15 twips per pixel, 37.5 twips are 2.5
 * pixels and give 2.
 */
#include "render/RenderContext.h"

#include "document/Geometry.h"

namespace drenvik {

int RenderTarget::pixelsX(double twips) const { return roundHalfEven(twips / PixelTwipsX); }
int RenderTarget::pixelsY(double twips) const { return roundHalfEven(twips / PixelTwipsY); }

} // namespace drenvik
