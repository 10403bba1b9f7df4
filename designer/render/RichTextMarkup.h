#pragma once

// Reads the markup of a text object into the design window's rich-text editing box, and writes it back.

#include "render/TextRun.h"

#include <QString>

class QTextCharFormat;
class QTextCursor;
class QTextDocument;

namespace drenvik {

// The editing box's character format for a run's attributes, its size times viewScale.
QTextCharFormat rtfCharFormat(const TextRun& attributes, float viewScale);

// The attributes a character of the box shows with (the document's default font filling what the format
// leaves unset), its size divided by viewScale.
TextRun rtfAttributes(const QTextCharFormat& format, const QTextDocument& document, float viewScale);

// Loads a content into an empty box at `caret`: alignment digits become paragraph alignments, font codes the
// format of the characters after them (sizes times viewScale), every other character, field and serial codes
// included, is text. An empty content gives `defaults`, left aligned. A font code with no closing brace
// leaves the rest of the content as plain text. The caret ends at the start.
void wlMarkupToRtf(QTextCursor& caret, const QString& content, float viewScale, const TextRun& defaults);

// The content of the editing box whose document and caret (the insertion point) is given. Font sizes are
// divided by viewScale, the box's display scale, so the markup holds the sizes at 100 %.
QString wlRtfToMarkup(const QTextCursor& caret, float viewScale);

// The content of an empty box: the insertion point's alignment digit and one font code, so that an empty text
// object still records its font.
QString wlEmptyTextMarkup(const QTextCursor& caret, float viewScale);

} // namespace drenvik
