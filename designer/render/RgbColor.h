#pragma once

#include "document/Model.h"

#include <QColor>

namespace drenvik {

// A design colour (0x00BBGGRR) as a Qt colour.
inline QColor colorFromRgb(Rgb value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace drenvik
