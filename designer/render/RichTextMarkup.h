#pragma once

// Writes the markup of a text object from the design window's rich-text editing box.

#include <QString>

class QTextCursor;

namespace drenvik {

// The content of the editing box whose document and caret (the insertion point) is given. Font sizes are
// divided by viewScale, the box's display scale, so the markup holds the sizes at 100 %.
QString wlRtfToMarkup(const QTextCursor& caret, float viewScale);

// The content of an empty box: the insertion point's alignment digit and one font code, so that an empty text
// object still records its font.
QString wlEmptyTextMarkup(const QTextCursor& caret, float viewScale);

} // namespace drenvik
