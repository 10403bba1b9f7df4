/*
 * Paints the launcher, about and splash pictures with QPainter, without loading any image. Each
 * public function sizes its image from twips, fills the background and then calls the helpers for
 * the sheet, title, plates and links. Later drawing covers earlier drawing, so the order of calls
 * matters. The helpers save and restore the painter, except fillBackground, whose pen and empty
 * brush stay set afterwards.
 */
#include "document/ui/LauncherPicture.h"

#include "document/ui/LauncherLayout.h"
#include "document/ui/Twips.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace drenvik {

namespace {

const QColor Ink(0x1d, 0x2b, 0x3a);
const QColor Paper(0xfb, 0xfa, 0xf5);
const QColor Accent(0xe0, 0x6c, 0x2f);
const QColor Sea(0x1f, 0x5f, 0x8b);

QFont koreanFont(int pixelSize, int weight = QFont::Normal) {
    QFont font;
    // The families are tried in order, so a system without the first still gets a usable font.
    font.setFamilies(
        {QStringLiteral("NanumGothic"), QStringLiteral("UnDotum"), QStringLiteral("Sans Serif")});
    // A size in pixels keeps the text in proportion to the layout, which is in pixels too.
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

void fillBackground(QPainter& p, const QRect& area) {
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(0xe9, 0xf1, 0xf7));
    sky.setColorAt(1, QColor(0xc6, 0xd9, 0xe8));
    p.fillRect(area, sky);
    p.setPen(QPen(Sea, 2));
    p.setBrush(Qt::NoBrush);
    // A 2-pixel pen straddles the outline, so the rectangle is pulled in to keep the whole frame
    // inside the image.
    p.drawRect(area.adjusted(1, 1, -2, -2));
}

// A sheet of address labels, two across and five down, a few already written on.
void drawLabelSheet(QPainter& p, const QRectF& sheet) {
    p.save();
    p.setPen(Qt::NoPen);
    // The half-transparent shadow is painted first; the sheet then covers all of it but a strip at
    // the right and bottom.
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(sheet.translated(5, 6), 4, 4);
    p.setBrush(Paper);
    p.setPen(QPen(QColor(0x9a, 0xa8, 0xb4), 1));
    p.drawRoundedRect(sheet, 4, 4);
    const int cols = 2, rows = 5;
    // Both come from the width and serve both directions, so margins and gaps are equal across and
    // down.
    const qreal margin = sheet.width() * 0.07, gap = sheet.width() * 0.04;
    // What remains after two margins and one gap is shared by the columns. A sheet 240 wide has
    // margins of 16.8 and a gap of 9.6, so each label is (240 - 33.6 - 9.6) / 2 = 98.4 wide.
    const qreal w = (sheet.width() - 2 * margin - gap) / cols;
    const qreal h = (sheet.height() - 2 * margin - (rows - 1) * gap) / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const QRectF cell(sheet.left() + margin + c * (w + gap), sheet.top() + margin + r * (h + gap), w,
                              h);
            p.setPen(QPen(QColor(0xb8, 0xc4, 0xce), 1));
            p.setBrush(Qt::white);
            p.drawRoundedRect(cell, 5, 5);
            // Leaves three of the ten labels blank: the right one in the second row, the left one
            // in the third and the right one in the fifth.
            if ((r + c) % 3 == 2) continue;
            p.setPen(QPen(Ink, 2, Qt::SolidLine, Qt::RoundCap));
            const qreal x = cell.left() + 8;
            // Line heights scale with the label, but the insets at the sides are fixed pixels, so
            // a much narrower label would turn the lines around.
            p.drawLine(QPointF(x, cell.top() + h * 0.30), QPointF(cell.right() - 12, cell.top() + h * 0.30));
            p.drawLine(QPointF(x, cell.top() + h * 0.52), QPointF(cell.right() - 24, cell.top() + h * 0.52));
            p.setPen(QPen(Accent, 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x, cell.top() + h * 0.74), QPointF(x + w * 0.35, cell.top() + h * 0.74));
        }
    }
    p.restore();
}

// A button-like plate with its caption, where a hot spot lies.
void drawPlate(QPainter& p, const QRect& area, const QString& caption, const QColor& fill, const QColor& text,
               int pixelSize) {
    p.save();
    // Pulled in by 2 pixels, so the plate is slightly smaller than the area that takes the click.
    const QRectF plate = QRectF(area).adjusted(2, 2, -2, -2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawRoundedRect(plate.translated(2, 3), 8, 8);
    p.setBrush(fill);
    p.drawRoundedRect(plate, 8, 8);
    p.setPen(text);
    p.setFont(koreanFont(pixelSize, QFont::Bold));
    p.drawText(plate, Qt::AlignCenter, caption);
    p.restore();
}

void drawLink(QPainter& p, const QRect& area, const QString& caption) {
    p.save();
    p.setPen(Sea);
    QFont font = koreanFont(13);
    font.setUnderline(true);
    p.setFont(font);
    p.drawText(QRectF(area).adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("▸ ") + caption);
    p.restore();
}

void drawCloseMark(QPainter& p, const QRect& area) {
    p.save();
    // The shorter side sets the diameter, which keeps the mark round. The close spot is 58 by 46
    // pixels, so the circle is 46 - 8 = 38 across.
    const qreal d = qMin(area.width(), area.height()) - 8;
    const QRectF circle(area.center().x() - d / 2, area.center().y() - d / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8a, 0x2b, 0x1f));
    p.drawEllipse(circle);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    // Each arm reaches k across and k down from the centre. For a diameter of 38 that is 8.36,
    // about 11.8 along the diagonal, well within the radius of 19.
    const qreal k = d * 0.22;
    p.drawLine(circle.center() + QPointF(-k, -k), circle.center() + QPointF(k, k));
    p.drawLine(circle.center() + QPointF(k, -k), circle.center() + QPointF(-k, k));
    p.restore();
}

void drawTitle(QPainter& p, const QRect& area, int titleSize) {
    p.save();
    p.setPen(Ink);
    p.setFont(koreanFont(titleSize, QFont::Black));
    p.drawText(area, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("타미온"));
    p.setPen(Sea);
    p.setFont(koreanFont(titleSize / 3, QFont::DemiBold));
    // The second line starts one and a quarter title sizes below the top, at a third of the size:
    // for 64 that is 80 pixels down and 21 pixels high.
    p.drawText(area.adjusted(4, titleSize + titleSize / 4, 0, 0), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Drenvik · 라벨 디자인과 인쇄"));
    p.restore();
}

} // namespace

QImage drawLauncherPicture() {
    // Uses the same twips conversion as the hot spots, so plates and clickable areas line up. The
    // picture is 669 by 511 pixels.
    const QSize size(screenPixels(LauncherWidthTwips), screenPixels(LauncherHeightTwips));
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    fillBackground(p, image.rect());

    drawTitle(p, QRect(screenPixels(5055), screenPixels(600), size.width(), screenPixels(1600)), 64);
    drawLabelSheet(p, QRectF(screenPixels(700), screenPixels(700), screenPixels(3600), screenPixels(5000)));

    // Dashed trail from the sheet to the envelope-bound plates.
    p.setPen(QPen(QColor(0x7d, 0x98, 0xae), 2, Qt::DashLine));
    // Starts on the sheet's right edge, 700 + 3600 = 4300 twips, and ends at the left edge of the
    // third spot, 4380. The path is not filled because the empty brush from fillBackground is
    // still in force.
    QPainterPath trail(QPointF(screenPixels(4300), screenPixels(3000)));
    trail.cubicTo(QPointF(screenPixels(4700), screenPixels(3200)),
                  QPointF(screenPixels(4500), screenPixels(5600)),
                  QPointF(screenPixels(4380), screenPixels(6100)));
    p.drawPath(trail);

    // Indexed in LauncherSpot order, so each caption must stay with its number.
    const auto& spots = launcherHotSpots();
    drawPlate(p, spots[0], QStringLiteral("우편 서비스 안내"), Paper, Sea, 18);
    drawPlate(p, spots[1], QStringLiteral("우편번호 찾기"), Paper, Sea, 18);
    drawPlate(p, QRect(spots[2].left(), spots[2].top(), spots[2].width(), spots[2].height() - 6),
              QStringLiteral("라벨 디자이너 시작"), Accent, Qt::white, 20);
    drawLink(p, spots[3], QStringLiteral("우체국 홈페이지"));
    drawLink(p, spots[4], QStringLiteral("타미온 홈페이지"));
    drawLink(p, spots[5], QStringLiteral("타미온 쇼핑몰"));
    drawCloseMark(p, spots[6]);
    return image;
}

QImage drawAboutPicture() {
    QImage image(screenPixels(2400), screenPixels(3000), QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    fillBackground(p, image.rect());
    // A border of 18 pixels all round leaves 124 by 164 of the 160 by 200 image for the sheet.
    drawLabelSheet(p, QRectF(image.rect()).adjusted(18, 18, -18, -18));
    return image;
}

QImage drawSplashPicture() {
    QImage image(screenPixels(6600), screenPixels(3600), QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    fillBackground(p, image.rect());
    drawLabelSheet(p, QRectF(screenPixels(360), screenPixels(360), screenPixels(1800), screenPixels(2500)));
    // Starts at 2600 twips, to the right of the sheet, which ends at 360 + 1800 = 2160.
    drawTitle(p, QRect(screenPixels(2600), screenPixels(700), image.width(), screenPixels(1400)), 52);
    return image;
}

} // namespace drenvik
