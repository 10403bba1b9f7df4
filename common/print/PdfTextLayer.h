#pragma once

// The text layer of the PDF files the system writes: what copying or searching a printed page gives back.

#include <QString>
#include <QtGlobal>

namespace tamion::print {

// The PDF engine names each glyph of an embedded face after the lowest character that maps to it, so a face
// that maps the control characters below the space to its space glyph names the space U+0001 and a copied
// "데이타 없음" reads "데이타\x01없음". In the ToUnicode maps of the PDF bytes at `data`, every name of a
// control character below the space becomes the space, in place and at the same length, so the file's
// offsets hold. Returns how many names were mended.
int mendControlNames(char* data, qsizetype size);

// The same on a finished PDF file, read a window at a time; false when it cannot be read or written.
bool mendPdfTextLayer(const QString& path);

} // namespace tamion::print
