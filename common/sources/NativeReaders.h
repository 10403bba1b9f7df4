#pragma once

// The readers built on C libraries (shapelib, mdbtools, freexl, pxlib). Only the helper program
// tamion-list-reader links them: a damaged or hostile file can make those libraries read out of bounds,
// crash, loop or exhaust memory, and that must happen in a process of its own with limits, never in the
// program.

#include "sources/Source.h"

namespace tamion::sources {

std::unique_ptr<Source> openAvery(const QString& path, const OpenOptions& options);
std::unique_ptr<Source> openJet(const QString& path, const OpenOptions& options);
std::unique_ptr<Source> openExcel(const QString& path, const OpenOptions& options);
std::unique_ptr<Source> openDBase(const QString& path, const OpenOptions& options);
std::unique_ptr<Source> openParadox(const QString& path, const OpenOptions& options);

// The reader of `format` in this process; throws 3170 for a format that is not read by a C library.
std::unique_ptr<Source> openNative(Format format, const QString& path, const OpenOptions& options);

} // namespace tamion::sources
