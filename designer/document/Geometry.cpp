/*
 * Turns stock measurements and typed text into the numbers that viewing and printing use. The
 * functions work from their arguments alone and share no state; scaleObjectsToStock is the one
 * that changes an argument, the object list.
 */
#include "document/Geometry.h"

#include <algorithm>
#include <cmath>

namespace drenvik {

float viewScaleFromText(const QString& text) {
    // Trimming before and after the sign is removed lets " 75 % " give 0.75. Only whole numbers
    // parse, so "12.5%" falls back to 1.
    QString number = text.trimmed();
    if (number.endsWith(u'%')) number.chop(1);
    bool ok = false;
    const int percent = number.trimmed().toInt(&ok);
    return ok && percent != 0 ? percent / 100.0f : 1.0f;
}

bool stockMakesAPage(const LabelStock& stock) {
    constexpr float LongestMm = 10000;
    // A side must be above zero, while an offset may be zero or negative: a left margin of -2
    // passes, a label width of 0 does not.
    const auto side = [](float mm) { return std::isfinite(mm) && mm > 0 && mm <= LongestMm; };
    const auto offset = [](float mm) { return std::isfinite(mm) && std::abs(mm) <= LongestMm; };
    return side(stock.PageWidth) && side(stock.PageHeight) && side(stock.Width) && side(stock.Height) &&
           offset(stock.LeftMargin) && offset(stock.TopMargin) && offset(stock.HPitch) &&
           offset(stock.VPitch) && stock.Cols >= 1 && stock.Rows >= 1;
}

tamion::print::SheetGeometry sheetGeometry(const LabelStock& stock) {
    using tamion::print::LabelShape;
    tamion::print::SheetGeometry sheet;
    sheet.pageWidth = stock.PageWidth;
    sheet.pageHeight = stock.PageHeight;
    sheet.landscape = stock.Landscape;
    sheet.leftMargin = stock.LeftMargin;
    sheet.topMargin = stock.TopMargin;
    sheet.cols = stock.Cols;
    sheet.rows = stock.Rows;
    sheet.width = stock.Width;
    sheet.height = stock.Height;
    sheet.hPitch = stock.HPitch;
    sheet.vPitch = stock.VPitch;
    // Any value other than 1 or 2 is drawn as a plain rectangle.
    sheet.shape = stock.Shape == 1   ? LabelShape::RoundedRectangle
                  : stock.Shape == 2 ? LabelShape::Circle
                                     : LabelShape::Rectangle;
    return sheet;
}

void scaleObjectsToStock(QList<DesignObject>& objects, const LabelStock& oldStock,
                         const LabelStock& newStock) {
    if (oldStock.Width == newStock.Width && oldStock.Height == newStock.Height) return;
    // The old sides are divisors below. From a 50 mm to a 100 mm width sx is 2, so Left 300
    // becomes 600.
    if (oldStock.Width == 0 || oldStock.Height == 0) return;
    const float sx = newStock.Width / oldStock.Width;
    const float sy = newStock.Height / oldStock.Height;
    for (DesignObject& o : objects) {
        o.Left *= sx;
        o.Width *= sx;
        o.Top *= sy;
        o.Height *= sy;
    }
}

qint16 shadowOffset(const LabelStock& stock, float pixelTwipsX) {
    // A label of 100 x 50 mm at 15 twips per pixel gives 0.2 x 50 x 15 = 150. Ties go to the even
    // number: 2.5 becomes 2.
    return static_cast<qint16>(roundHalfEven(0.2 * std::min(stock.Width, stock.Height) * pixelTwipsX));
}

} // namespace drenvik
