/*
 * Relies on nearbyint's default rounding mode: 2.5 gives 2 and 3.5 gives 4.
 */
#include "print/Units.h"

#include <cmath>

namespace tamion::print {

int roundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

} // namespace tamion::print
