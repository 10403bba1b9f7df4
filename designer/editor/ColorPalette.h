#pragma once

// The drop-down palette's forty colours, five rows of eight, in design colour form (0x00BBGGRR).

#include "document/Model.h"

#include <array>

namespace drenvik {

inline constexpr int PaletteColumns = 8;
inline constexpr int PaletteRows = 5;

// Row by row; row 5 holds the same cream at columns 1 and 3.
inline constexpr std::array<Rgb, PaletteColumns * PaletteRows> PaletteColors{
    0,        8604,     3750144,  20992,    5898240,  8650752, 8060994,  2171169, 132,      1598463,
    33924,    37888,    9210929,  16711680, 12417915, 6513507, 255,      5418495, 2739753,  7583033,
    13565819, 12426363, 8061051,  8092539,  13024767, 55039,   65535,    65280,   1760825,  16777149,
    4325442,  12434877, 14614527, 13557305, 14614527, 9762708, 15724461, 8682339, 15591390, 16777215,
};

} // namespace drenvik
