#pragma once

// Twips (1/1440 inch), millimetres and device pixels.

namespace tamion::print {

inline constexpr double TwipsPerInch = 1440.0;
inline constexpr double TwipsPerMm = TwipsPerInch / 25.4;

// How many twips one pixel of a device with this resolution is.
constexpr double twipsPerPixel(double dotsPerInch) {
    return TwipsPerInch / dotsPerInch;
}

// Rounds to the nearest whole number, halves to the even neighbour (every conversion to device pixels).
int roundHalfEven(double value);

} // namespace tamion::print
