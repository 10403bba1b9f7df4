#include "render/TextLayout.h"

#include "document/Geometry.h"
#include "render/Markup.h"
#include "render/RgbColor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace drenvik {

namespace {

// Degrees to radians with pi / 180 held in single precision, as angles have always been turned here.
constexpr double RadiansPerDegree = 0.017453288659453392;

// The share of a bold character's width that counts when testing whether a line must wrap.
constexpr double BoldWrapShare = 0.9;

struct Turn {
    double sin = 0, cos = 1;
    explicit Turn(int angle)
        : sin(std::sin(angle * RadiansPerDegree)), cos(std::cos(angle * RadiansPerDegree)) {}
};

QFont runFont(const TextRun& run, double points) {
    QFont font(run.fontName);
    font.setPointSizeF(points);
    font.setBold(run.bold);
    font.setItalic(run.italic);
    return font;
}

double measuringPoints(const TextRun& run, double divisor, float viewScale) {
    return std::max(run.size / divisor, 1.0) * viewScale;
}

// One laid-out line: its runs, its height in pixels (the tallest "A" of the runs met on it) and the alignment
// of the paragraph it belongs to.
struct Line {
    QList<TextRun> runs;
    double height = 0;
    int alignment = 0;
};

int alignmentOf(QChar digit) {
    return digit.isDigit() ? digit.digitValue() : 0;
}

// Splits the runs into lines at line feeds and, when wrapping, where the next character would overflow the
// box. The digit after a line feed is the next paragraph's alignment; carriage returns are dropped.
QList<Line> breakLines(const RenderTarget& target, const DesignObject& object, const QList<TextRun>& runs,
                       int firstAlignment) {
    QPainter& painter = *target.painter;
    const bool wrap = object.Tag2 != 0;
    const double wrapLimit = object.Width / target.ViewScale;
    QList<Line> lines{Line{{}, 0, firstAlignment}};
    double lineWidth = 0;
    bool visibleOnLine = false;
    bool alignmentDigitNext = false;
    for (const TextRun& run : runs) {
        wlSetRunFont(target, run);
        const double runHeight = wlTextExtent(QStringLiteral("A"), painter).height();
        const QFontMetricsF unscaled(runFont(run, std::max(run.size, 1.0f)), painter.device());
        const double wrapShare = run.bold ? BoldWrapShare : 1.0;
        TextRun attributes = run;
        attributes.text.clear();
        auto startLine = [&](int alignment) {
            lines.append(Line{{attributes}, runHeight, alignment});
            lineWidth = 0;
            visibleOnLine = false;
        };
        lines.last().runs.append(attributes);
        lines.last().height = std::max(lines.last().height, runHeight);

        for (qsizetype i = 0; i < run.text.size();) {
            const QChar ch = run.text.at(i);
            if (alignmentDigitNext) {
                alignmentDigitNext = false;
                lines.last().alignment = alignmentOf(ch);
                ++i;
                continue;
            }
            if (ch == u'\n') {
                startLine(0);
                alignmentDigitNext = true;
                ++i;
                continue;
            }
            if (ch == u'\r') {
                ++i;
                continue;
            }
            if (wrap) {
                lineWidth += unscaled.horizontalAdvance(ch);
                // A character wider than the box on its own stays on its line, which then shrinks to fit.
                if (visibleOnLine && lineWidth * target.PixelTwipsX * wrapShare > wrapLimit) {
                    startLine(lines.last().alignment);
                    continue; // the character starts the next line
                }
            }
            lines.last().runs.last().text += ch;
            visibleOnLine = true;
            ++i;
        }
    }
    return lines;
}

void drawRunText(QPainter& painter, QPoint at, int angle, const QString& text) {
    if (text.isEmpty()) return;
    const double ascent = QFontMetricsF(painter.font(), painter.device()).ascent();
    if (angle == 0) {
        painter.drawText(QPointF(at.x(), at.y() + ascent), text);
        return;
    }
    painter.save();
    painter.translate(at);
    painter.rotate(-angle); // counter-clockwise on the page
    painter.drawText(QPointF(0, ascent), text);
    painter.restore();
}

} // namespace

void wlSetRunFont(const RenderTarget& target, const TextRun& run) {
    target.painter->setFont(runFont(run, measuringPoints(run, 1, target.ViewScale)));
}

QSizeF wlTextExtent(const QString& text, const QPainter& painter) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    return {text.isEmpty() ? 0.0 : metrics.horizontalAdvance(text), metrics.height()};
}

QFont wlMakeRunFont(const RenderTarget& target, const TextRun& run, double divisor) {
    QPainter& painter = *target.painter;
    const QFont previous = painter.font();
    const double points = std::max(run.size / divisor, 1.0);
    // The character height in device pixels, taken on this device's own resolution.
    const double pixels = points * 20 / target.PixelTwipsY;
    QFont font = runFont(run, pixels * 72.0 / painter.device()->logicalDpiY());
    font.setUnderline(run.underline);
    font.setStrikeOut(run.strikeOut);
    painter.setFont(font);
    return previous;
}

double wlFitFactor(double available, double measured, const QList<TextRun>& line,
                   const RenderTarget& target) {
    if (available >= measured) return 1;
    double factor = measured / available;
    double lastWidth = measured;
    for (int attempt = 0; attempt < 3 && lastWidth > available; ++attempt) {
        lastWidth = 0;
        for (const TextRun& run : line) {
            const QFontMetricsF metrics(runFont(run, measuringPoints(run, factor, target.ViewScale)),
                                        target.painter->device());
            lastWidth += run.text.isEmpty() ? 0.0 : metrics.horizontalAdvance(run.text);
        }
        factor *= 1.05;
    }
    return factor;
}

QPoint wlRotatedStep(int& x, int& y, const QSizeF& extent, int angle, double lineHeight,
                     const RenderTarget& target) {
    const Turn turn(angle);
    const double drop = (lineHeight - extent.height()) * target.PixelTwipsY;
    const QPoint draw(roundHalfEven(x + turn.sin * drop), roundHalfEven(y + turn.cos * drop));
    x = roundHalfEven(x + turn.cos * extent.width() * target.PixelTwipsX);
    y = roundHalfEven(y - turn.sin * extent.width() * target.PixelTwipsY);
    return draw;
}

void wlDrawTextLine(const RenderTarget& target, const QRectF& cell, const DesignObject& object, int x, int y,
                    const QList<TextRun>& line, int alignment, bool runActive) {
    QPainter& painter = *target.painter;
    double lineWidth = 0, lineHeight = 0;
    for (const TextRun& run : line) {
        wlSetRunFont(target, run);
        const QSizeF extent = wlTextExtent(run.text, painter);
        lineWidth += extent.width();
        lineHeight = std::max(lineHeight, extent.height());
    }
    const double availableTwips = runActive ? std::min<double>(object.Width, cell.right() - x) : object.Width;
    const double divisor = wlFitFactor(availableTwips / target.PixelTwipsX, lineWidth, line, target);

    const int angle = object.Tag;
    const Turn turn(angle);
    const double slack = object.Width - lineWidth * target.PixelTwipsX;
    if (alignment != 0 && slack > 0) {
        const double shift = alignment == 1 ? slack : slack / 2;
        if (angle == 0) {
            x = roundHalfEven(x + shift);
        } else {
            x = roundHalfEven(x + shift * turn.cos);
            y = roundHalfEven(y - shift * turn.sin);
        }
    }

    for (const TextRun& run : line) {
        painter.setPen(colorFromRgb(run.color));
        const QFont previous = wlMakeRunFont(target, run, divisor);
        const QSizeF extent = wlTextExtent(run.text, painter);
        QPoint draw;
        if (angle == 0) {
            draw = {x, roundHalfEven(y + (lineHeight - extent.height()) * target.PixelTwipsY)};
            x = roundHalfEven(x + extent.width() * target.PixelTwipsX);
        } else {
            draw = wlRotatedStep(x, y, extent, angle, lineHeight, target);
        }
        drawRunText(painter, {target.pixelsX(draw.x()), target.pixelsY(draw.y())}, angle, run.text);
        painter.setFont(previous);
    }
}

void wlDrawText(const RenderTarget& target, const DesignObject& object, const QRectF& cell,
                const RenderData& data) {
    if (object.Cont.isEmpty() || !target.painter) return;
    const QList<TextRun> runs = wlParseMarkup(object.Cont, false, data);
    QPainter& painter = *target.painter;
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);

    const QList<Line> lines = breakLines(target, object, runs, alignmentOf(object.Cont.at(0)));
    const double blockHeight =
        std::accumulate(lines.cbegin(), lines.cend(), 0.0,
                        [&](double sum, const Line& l) { return sum + l.height * target.PixelTwipsY; });
    const qsizetype lineEnds = lines.size() - 1;
    const int verticalAlignment = static_cast<int>(object.Tag3);
    double offset = 0;
    switch (verticalAlignment) {
    case 1:
        offset = (object.Height - blockHeight) / 2;
        break;
    case 2:
        offset = object.Height - blockHeight;
        break;
    case 3:
        offset = lineEnds > 0 ? (object.Height - blockHeight) / lineEnds : 0;
        break;
    default:
        break;
    }

    const int angle = object.Tag;
    const Turn turn(angle);
    int x = 0, y = 0;
    if (angle == 0) {
        x = roundHalfEven(object.Left + cell.left());
        y = roundHalfEven(object.Top + cell.top() + (verticalAlignment < 3 ? offset : 0));
    } else {
        const int centreX = roundHalfEven(object.Left + object.Width / 2 - turn.sin * object.Height / 2);
        const int centreY = roundHalfEven(object.Top + object.Height / 2 - turn.cos * object.Height / 2);
        x = roundHalfEven(centreX - turn.cos * object.Width / 2 + cell.left());
        y = roundHalfEven(centreY + turn.sin * object.Width / 2 + cell.top());
    }

    double used = 0;
    for (const Line& line : lines) {
        const double height = line.height * target.PixelTwipsY;
        used += height;
        if (used > object.Height) break; // this line and every later one would overflow the box
        wlDrawTextLine(target, cell, object, x, y, line.runs, line.alignment, data.runActive);
        if (angle == 0) {
            y = roundHalfEven(y + height + (verticalAlignment == 3 ? offset : 0));
        } else {
            y = roundHalfEven(y + turn.cos * height);
            x = roundHalfEven(x + turn.sin * line.height * target.PixelTwipsX);
        }
    }
    painter.restore();
}

} // namespace drenvik
