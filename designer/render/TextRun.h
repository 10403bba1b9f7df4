#pragma once

#include "document/Model.h"

#include <QList>
#include <QString>

namespace drenvik {

// One stretch of equally formatted text of a text object (parsed markup, or part of a laid-out line).
struct TextRun {
    QString text;
    QString fontName;
    float size = 0; // points at 100 %
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Rgb color = 0;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Same font name, size, flags and colour; the text is not compared.
inline bool sameAttributes(const TextRun& a, const TextRun& b) {
    return a.fontName == b.fontName && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline && a.strikeOut == b.strikeOut && a.color == b.color;
}

} // namespace drenvik
