#pragma once

// Whole-markup format changes of a text object that is not being edited: one part of every font code, or the
// alignment digit of every paragraph.

#include "render/TextRun.h"

#include <QString>

namespace drenvik {

enum class FontPart { Name, Size, Bold, Italic, Underline, StrikeOut, Color };

// wlSetMarkupFormat: `part` of every font code "{&name,size,BIUS,colour}" becomes `value` (a flag part takes
// "1" for on, anything else for off). Text outside font codes is left as it is.
QString wlSetMarkupFormat(const QString& markup, FontPart part, const QString& value);

// wlConvText's rewrite of a whole markup: flags 1 name, 2 size, 4 bold, 8 italic, 16 underline, 32
// strike-out, 64 colour from `font`, 128 the alignment digit. An empty markup stays empty.
QString convertedMarkup(const QString& markup, int toWhat, const TextRun& font, QChar alignment);

// The first character of every paragraph (the content's first, and the one after each line feed) becomes
// `digit`.
QString setAlignmentDigits(const QString& markup, QChar digit);

} // namespace drenvik
