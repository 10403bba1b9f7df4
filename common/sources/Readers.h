#pragma once

// The openers of the readers that run in the program itself (our own parsers and Qt's); the registry
// (SourceRegistry.cpp) maps formats to them. Formats parsed by C libraries are read by the helper program
// (ListReader.h, NativeReaders.h).

#include "sources/Source.h"

namespace tamion::sources {

std::unique_ptr<Source> openExcelXml(const QString& path, const OpenOptions& options);
std::unique_ptr<Source> openHtml(const QString& path, const OpenOptions& options);
std::unique_ptr<Source> openText(const QString& path, const OpenOptions& options);

} // namespace tamion::sources
