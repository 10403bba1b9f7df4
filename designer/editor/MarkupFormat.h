#pragma once

// Whole-markup format changes of a text object that is not being edited: one part of every font code, or the
// alignment digit of every paragraph.

#include <QString>

namespace drenvik {

enum class FontPart { Name, Size, Bold, Italic, Underline, StrikeOut, Color };

// wlSetMarkupFormat: `part` of every font code "{&name,size,BIUS,colour}" becomes `value` (a flag part takes
// "1" for on, anything else for off). Text outside font codes is left as it is.
QString wlSetMarkupFormat(const QString& markup, FontPart part, const QString& value);

// The first character of every paragraph (the content's first, and the one after each line feed) becomes
// `digit`.
QString setAlignmentDigits(const QString& markup, QChar digit);

} // namespace drenvik
