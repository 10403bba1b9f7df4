#include "render/TextLayout.h"

#include "document/Geometry.h"
#include "render/LineBreaks.h"
#include "render/Markup.h"
#include "render/RgbColor.h"
#include "render/TextFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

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

double measuringPoints(const TextRun& run, double divisor, float viewScale) {
    return std::max(run.size / divisor, 1.0) * viewScale;
}

// A run's font at a size; a drawn font also underlines and strikes out as the run asks.
QFont runFont(const TextRun& run, double points, bool drawn) {
    QFont font(run.fontName);
    font.setPointSizeF(points);
    font.setBold(run.bold);
    font.setItalic(run.italic);
    if (drawn) {
        font.setUnderline(run.underline);
        font.setStrikeOut(run.strikeOut);
    }
    return font;
}

// A run's font at a size with its metrics on the target's device, kept for the run when the target keeps
// fonts. Only the runs' own sizes are kept: a line shrunk to fit has a size of its own that no other label may
// share.
class RunFont {
public:
    RunFont(const RenderTarget& target, const TextRun& run, double points, bool drawn = false,
            bool ownSize = true) {
        QPaintDevice* device = target.painter->device();
        if (!target.fonts || !ownSize) {
            own_.emplace(runFont(run, points, drawn), device);
            return;
        }
        const int flags = int(run.bold) | int(run.italic) << 1 | int(drawn) << 2 |
                          int(drawn && run.underline) << 3 | int(drawn && run.strikeOut) << 4;
        kept_ = &target.fonts->font(run.fontName, points, flags, device,
                                    [&] { return runFont(run, points, drawn); });
    }
    MeasuredFont& operator*() { return kept_ ? *kept_ : *own_; }
    MeasuredFont* operator->() { return &**this; }

private:
    MeasuredFont* kept_ = nullptr;
    std::optional<MeasuredFont> own_;
};

RunFont measuringFont(const RenderTarget& target, const TextRun& run) {
    return RunFont(target, run, measuringPoints(run, 1, target.ViewScale));
}

// A run's font at the size it is drawn with (its size divided by divisor) on the target's device.
RunFont drawnFont(const RenderTarget& target, const TextRun& run, double divisor) {
    const double points = std::max(run.size / divisor, 1.0);
    // The character height in device pixels, taken on this device's own resolution.
    const double pixels = points * 20 / target.PixelTwipsY;
    return RunFont(target, run, pixels * 72.0 / target.painter->device()->logicalDpiY(), true, divisor == 1);
}

int alignmentOf(QChar digit) {
    return digit.isDigit() ? digit.digitValue() : 0;
}

// The runs' characters as the wrapping sees them: line feeds, carriage returns and the alignment digit after
// each line feed become line feeds, so no run of digits reaches across a paragraph's start.
QString wrappedText(const QList<TextRun>& runs) {
    QString text;
    bool alignmentDigitNext = false;
    for (const TextRun& run : runs)
        for (const QChar ch : run.text) {
            const bool control = alignmentDigitNext || ch == u'\n' || ch == u'\r';
            alignmentDigitNext = !alignmentDigitNext && ch == u'\n';
            text += control ? QChar(u'\n') : ch;
        }
    return text;
}

// Where the current line may still break: before the character at offset of the line's run slot, with the
// line as wide as width up to there.
struct BreakPoint {
    qsizetype slot = -1;
    qsizetype offset = 0;
    double width = 0;
};

} // namespace

QList<TextLine> wlBreakLines(const RenderTarget& target, const DesignObject& object,
                             const QList<TextRun>& runs) {
    const bool wrap = object.Tag2 != 0;
    const double wrapLimit = object.Width / target.ViewScale;
    const QList<bool> glued = wrap ? noBreakBefore(wrappedText(runs)) : QList<bool>();
    const int firstAlignment = object.Cont.isEmpty() ? 0 : alignmentOf(object.Cont.at(0));
    QList<TextLine> lines{TextLine{{}, 0, firstAlignment}};
    QList<double> slotHeights; // the height of each run slot of the current line
    double lineWidth = 0;
    bool visibleOnLine = false;
    BreakPoint lastBreak;
    bool alignmentDigitNext = false;
    qsizetype position = 0; // in glued
    for (const TextRun& run : runs) {
        const double runHeight = measuringFont(target, run)->extent(QString()).height(); // of "A"
        // Characters are measured one by one only when the object wraps.
        std::optional<RunFont> unscaled;
        if (wrap) unscaled.emplace(target, run, std::max(run.size, 1.0f));
        const double wrapShare = run.bold ? BoldWrapShare : 1.0;
        TextRun attributes = run;
        attributes.text.clear();
        auto startLine = [&](int alignment) {
            lines.append(TextLine{{attributes}, runHeight, alignment});
            slotHeights = {runHeight};
            lineWidth = 0;
            visibleOnLine = false;
            lastBreak = {};
        };
        // Moves the line's text from the break point on to a new line, which then goes on.
        auto breakAtLastPoint = [&](double widthSoFar) {
            TextLine& line = lines.last();
            TextLine next{{}, 0, line.alignment};
            QList<double> nextHeights;
            for (qsizetype slot = lastBreak.slot; slot < line.runs.size(); ++slot) {
                const qsizetype from = slot == lastBreak.slot ? lastBreak.offset : 0;
                TextRun moved = line.runs.at(slot);
                moved.text = moved.text.mid(from);
                next.runs.append(moved);
                nextHeights.append(slotHeights.at(slot));
                next.height = std::max(next.height, slotHeights.at(slot));
            }
            line.runs[lastBreak.slot].text.truncate(lastBreak.offset);
            line.runs.resize(lastBreak.slot + 1);
            slotHeights.resize(lastBreak.slot + 1);
            line.height = *std::max_element(slotHeights.cbegin(), slotHeights.cend());
            lines.append(next);
            slotHeights = nextHeights;
            lineWidth = widthSoFar - lastBreak.width;
            lastBreak = {};
        };
        lines.last().runs.append(attributes);
        lines.last().height = std::max(lines.last().height, runHeight);
        slotHeights.append(runHeight);

        for (qsizetype i = 0; i < run.text.size();) {
            const QChar ch = run.text.at(i);
            if (alignmentDigitNext) {
                alignmentDigitNext = false;
                lines.last().alignment = alignmentOf(ch);
                ++i;
                ++position;
                continue;
            }
            if (ch == u'\n') {
                startLine(0);
                alignmentDigitNext = true;
                ++i;
                ++position;
                continue;
            }
            if (ch == u'\r') {
                ++i;
                ++position;
                continue;
            }
            if (wrap) {
                const double advance = (*unscaled)->metrics().horizontalAdvance(ch);
                // A character wider than the box on its own stays on its line, which then shrinks to fit.
                if (visibleOnLine && (lineWidth + advance) * target.PixelTwipsX * wrapShare > wrapLimit) {
                    if (!glued.at(position))
                        startLine(lines.last().alignment);
                    else if (lastBreak.slot >= 0)
                        breakAtLastPoint(lineWidth); // the unbroken run moves whole
                    else
                        startLine(lines.last().alignment); // the run alone is wider than the box
                    continue;                              // the character goes on the next line
                }
                if (visibleOnLine && !glued.at(position))
                    lastBreak = {lines.last().runs.size() - 1, lines.last().runs.last().text.size(),
                                 lineWidth};
                lineWidth += advance;
            }
            lines.last().runs.last().text += ch;
            visibleOnLine = true;
            ++i;
            ++position;
        }
    }
    return lines;
}

namespace {

void drawRunText(QPainter& painter, const MeasuredFont& font, QPoint at, int angle, const QString& text) {
    if (text.isEmpty()) return;
    const double ascent = font.ascent();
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
    target.painter->setFont(measuringFont(target, run)->font());
}

QSizeF wlTextExtent(const QString& text, const QPainter& painter) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    return {text.isEmpty() ? 0.0 : metrics.horizontalAdvance(text), metrics.height()};
}

double wlFitFactor(double available, double measured, const QList<TextRun>& line,
                   const RenderTarget& target) {
    if (available >= measured) return 1;
    double factor = measured / available;
    double lastWidth = measured;
    // Every run was last measured at 1 point: a larger factor would measure the same width again.
    bool allAtOnePoint = false;
    for (int attempt = 0; attempt < 3 && lastWidth > available; ++attempt) {
        if (!allAtOnePoint) {
            lastWidth = 0;
            for (const TextRun& run : line) {
                const QFontMetricsF metrics(runFont(run, measuringPoints(run, factor, target.ViewScale), false),
                                            target.painter->device());
                lastWidth += run.text.isEmpty() ? 0.0 : metrics.horizontalAdvance(run.text);
            }
            allAtOnePoint = std::all_of(line.cbegin(), line.cend(),
                                        [&](const TextRun& run) { return run.size / factor <= 1; });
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
        const QSizeF extent = measuringFont(target, run)->extent(run.text);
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
        RunFont drawn = drawnFont(target, run, divisor);
        const QFont previous = painter.font();
        painter.setFont(drawn->font());
        const QSizeF extent = drawn->extent(run.text);
        QPoint draw;
        if (angle == 0) {
            draw = {x, roundHalfEven(y + (lineHeight - extent.height()) * target.PixelTwipsY)};
            x = roundHalfEven(x + extent.width() * target.PixelTwipsX);
        } else {
            draw = wlRotatedStep(x, y, extent, angle, lineHeight, target);
        }
        drawRunText(painter, *drawn, {target.pixelsX(draw.x()), target.pixelsY(draw.y())}, angle, run.text);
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

    const QList<TextLine> lines = wlBreakLines(target, object, runs);
    const double blockHeight =
        std::accumulate(lines.cbegin(), lines.cend(), 0.0,
                        [&](double sum, const TextLine& l) { return sum + l.height * target.PixelTwipsY; });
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
    for (const TextLine& line : lines) {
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
