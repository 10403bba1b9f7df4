/*
 * Steps from the sheet's margin by label size plus gap, since hPitch and vPitch hold only the gap.
 */
#include "print/SheetGeometry.h"

namespace tamion::print {

double cellLeftMm(const SheetGeometry& sheet, int column) {
    return sheet.leftMargin + column * (sheet.width + sheet.hPitch);
}

double cellTopMm(const SheetGeometry& sheet, int row) {
    return sheet.topMargin + row * (sheet.height + sheet.vPitch);
}

} // namespace tamion::print
