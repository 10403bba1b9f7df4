#pragma once

// The fonts a run's text objects are measured and drawn with, each made once for the whole run with its
// metrics on the run's device: a font made anew looks its face up again in the font database when it is first
// measured, and a text measured anew is shaped again, costs every label would pay. Labels of one run repeat
// much of their text (the design's own words, names, unit numbers), so widths are kept too, a bounded number.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QSizeF>
#include <functional>
#include <unordered_map>

class QPaintDevice;

namespace drenvik {

// A font with its metrics on one paint device; the widths of the texts measured in it are kept.
class MeasuredFont {
public:
    MeasuredFont(const QFont& font, QPaintDevice* device)
        : font_(font), metrics_(font, device), height_(metrics_.height()), ascent_(metrics_.ascent()) {}
    const QFont& font() const { return font_; }
    const QFontMetricsF& metrics() const { return metrics_; }
    qreal ascent() const { return ascent_; }
    // Width and height in device pixels of text; empty text has width 0 and the font's height.
    QSizeF extent(const QString& text);

private:
    static constexpr qsizetype KeptWidths = 4096; // past this many the kept widths start over
    QFont font_;
    QFontMetricsF metrics_;
    // Asked of the font's engine under the font database's lock: once is enough.
    qreal height_, ascent_;
    QHash<QString, qreal> widths_;
};

// The fonts of one run, which draws on one device.
class TextFonts {
public:
    // The font kept under (family, points, flags) for device, made by `make` the first time it is asked for.
    MeasuredFont& font(const QString& family, double points, int flags, QPaintDevice* device,
                       const std::function<QFont()>& make);

private:
    struct Key {
        QString family;
        double points = 0;
        int flags = 0;
        const QPaintDevice* device = nullptr;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const {
            return qHashMulti(0, key.family, key.points, key.flags, key.device);
        }
    };
    // Node-based: a font handed out stays where it is while more are added.
    std::unordered_map<Key, MeasuredFont, KeyHash> fonts_;
};

} // namespace drenvik
