#pragma once

#include "document/Model.h"

#include <QColor>

namespace drenvik {

// A design colour (0x00BBGGRR) as a Qt colour.
inline QColor colorFromRgb(Rgb value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// A Qt colour as a design colour.
inline Rgb rgbFromColor(const QColor& color) {
    return Rgb(color.red()) | Rgb(color.green()) << 8 | Rgb(color.blue()) << 16;
}

} // namespace drenvik
