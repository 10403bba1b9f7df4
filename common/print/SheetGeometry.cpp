#include "print/SheetGeometry.h"

#include <QSizeF>
#include <algorithm>

namespace tamion::print {

double cellLeftMm(const SheetGeometry& sheet, int column) {
    return sheet.leftMargin + column * (sheet.width + sheet.hPitch);
}

double cellTopMm(const SheetGeometry& sheet, int row) {
    return sheet.topMargin + row * (sheet.height + sheet.vPitch);
}

QPageLayout sheetPageLayout(const SheetGeometry& sheet) {
    const double across = std::max(sheet.pageWidth, 1.0), down = std::max(sheet.pageHeight, 1.0);
    // The size is given upright; the orientation turns it back so the page lies across by down.
    const QSizeF upright = sheet.landscape ? QSizeF(down, across) : QSizeF(across, down);
    const QPageSize size(upright, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, sheet.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace tamion::print
