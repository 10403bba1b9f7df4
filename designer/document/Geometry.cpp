#include "document/Geometry.h"

#include <algorithm>
#include <cmath>

namespace drenvik {

int roundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

float viewScaleFromText(const QString& text) {
    QString number = text.trimmed();
    if (number.endsWith(u'%'))
        number.chop(1);
    bool ok = false;
    const int percent = number.trimmed().toInt(&ok);
    return ok && percent != 0 ? percent / 100.0f : 1.0f;
}

double cellLeftMm(const LabelStock& stock, int column) {
    return stock.LeftMargin + column * (static_cast<double>(stock.Width) + stock.HPitch);
}

double cellTopMm(const LabelStock& stock, int row) {
    return stock.TopMargin + row * (static_cast<double>(stock.Height) + stock.VPitch);
}

void scaleObjectsToStock(QList<DesignObject>& objects, const LabelStock& oldStock, const LabelStock& newStock) {
    if (oldStock.Width == newStock.Width && oldStock.Height == newStock.Height)
        return;
    if (oldStock.Width == 0 || oldStock.Height == 0)
        return;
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
    return static_cast<qint16>(roundHalfEven(0.2 * std::min(stock.Width, stock.Height) * pixelTwipsX));
}

} // namespace drenvik
