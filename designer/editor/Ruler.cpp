/*
 * Computes where a millimetre ruler's ticks fall and paints them into an image. wlDrawRuler takes
 * the ticks from rulerTicks, and both use rulerLevel to thin them out as the view shrinks. Lengths
 * go from millimetres through whole twips to device pixels; no state is kept between calls.
 */
#include "editor/Ruler.h"

#include "document/Geometry.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace drenvik {

int rulerLevel(float viewScale) {
    if (viewScale >= 1) return 1;
    if (viewScale >= 0.5f) return 2;
    return 3;
}

QList<RulerTick> rulerTicks(const RulerScale& scale, double offsetMm, int lengthPixels) {
    QList<RulerTick> ticks;
    const int level = rulerLevel(scale.ViewScale);
    // At scale 1 with 15 twips a pixel this is about 0.265 mm, so 200 pixels from offset 0 end at
    // millimetre 53.
    const double mmPerPixel = scale.pixelTwips / scale.MmTwips / scale.ViewScale;
    const int lastMm = roundHalfEven(offsetMm + lengthPixels * mmPerPixel);
    for (int mm = int(std::ceil(offsetMm)); mm <= lastMm; ++mm) {
        int lengthTwips = 0;
        // With 15 twips a pixel a centimetre tick is 20 pixels at level 1, 10 at level 2 and 7 at
        // level 3.
        if (mm % 10 == 0)
            lengthTwips = roundHalfEven(300.0 / level);
        else if (mm % 5 == 0 && level < 3)
            lengthTwips = roundHalfEven(150.0 / level);
        else if (level == 1)
            lengthTwips = 70;
        else
            continue;
        // Taken from the offset afresh for each tick, so rounding errors do not add up along the
        // ruler.
        const int alongTwips = roundHalfEven((mm - offsetMm) * scale.MmTwips * scale.ViewScale);
        RulerTick tick;
        tick.mm = mm;
        tick.at = roundHalfEven(alongTwips / scale.pixelTwips);
        tick.length = roundHalfEven(lengthTwips / scale.pixelTwips);
        tick.numbered = mm % 10 == 0;
        ticks << tick;
    }
    return ticks;
}

void wlDrawRuler(QImage& image, Qt::Orientation orientation, double offsetMm, const RulerScale& scale,
                 const QColor& background) {
    // A QPainter cannot paint on a null image, as a box of zero size would give.
    if (image.isNull()) return;
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(std::max(6, roundHalfEven(135 / scale.pixelTwips))); // about 9 screen pixels
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const bool horizontal = orientation == Qt::Horizontal;
    const int length = horizontal ? image.width() : image.height();
    // The last row or column; a tick of 10 pixels in a height of 20 covers rows 19 to 10.
    const int inner = horizontal ? image.height() - 1 : image.width() - 1;
    const int level = rulerLevel(scale.ViewScale);
    const int numberGap = roundHalfEven((level == 3 ? 15 : 30) / scale.pixelTwips);
    for (const RulerTick& tick : rulerTicks(scale, offsetMm, length)) {
        if (tick.length > 0) {
            if (horizontal)
                painter.drawLine(tick.at, inner, tick.at, inner - tick.length + 1);
            else
                painter.drawLine(inner, tick.at, inner - tick.length + 1, tick.at);
        }
        if (!tick.numbered) continue;
        // The space keeps the number clear of its tick; numbered ticks are multiples of 10, so the
        // division is exact.
        const QString number = u' ' + QString::number(tick.mm / 10);
        if (horizontal)
            painter.drawText(tick.at, metrics.ascent(), number);
        else
            painter.drawText(0, tick.at + numberGap + metrics.ascent(), number);
    }
}

} // namespace drenvik
