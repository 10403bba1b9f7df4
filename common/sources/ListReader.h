#pragma once

// Lists in formats parsed by C libraries (Avery, Jet, Excel, dBASE, Paradox) are never parsed by the program:
// the helper program tamion-list-reader reads the whole file into a database of the engine, in a process of
// its own with a time and a memory limit, and the program reads only that database. A crash, a hang or an
// exhausted memory there is a damaged file (3274) here.

#include "sources/Source.h"

#include <QtGlobal>
#include <optional>

namespace tamion::sources {

struct ReaderLimits {
    int seconds = 120;
    qint64 memoryBytes = qint64(4) << 30; // address space of the helper
};

// True for the formats the helper reads.
bool readByHelper(Format format);

// The names of those formats on the helper's command line ("excel", "jet", ...).
QString helperFormatName(Format format);
std::optional<Format> helperFormatNamed(const QString& name);

// Runs the helper on `path` and opens what it read: a source over a read-only database of the engine, with
// the file's tables under their own names. Throws DbError as openSource does; 3274 also when the helper
// crashed or ran past a limit, 3170 when the helper cannot be started.
std::unique_ptr<Source> openInHelper(Format format, const QString& path, const OpenOptions& options,
                                     const ReaderLimits& limits = {});

} // namespace tamion::sources
