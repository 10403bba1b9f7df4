#pragma once

#include <QRect>

namespace drenvik {

// Window layouts are given in twips; on the screen one pixel is 15 twips (96 dpi, scaled by Qt on high-dpi).
inline constexpr int ScreenTwipsPerPixel = 15;
inline int screenPixels(int twips) {
    return (twips + ScreenTwipsPerPixel / 2) / ScreenTwipsPerPixel;
}
inline QRect screenRect(int left, int top, int width, int height) {
    return {screenPixels(left), screenPixels(top), screenPixels(width), screenPixels(height)};
}

} // namespace drenvik
