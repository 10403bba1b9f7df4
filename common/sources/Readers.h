#pragma once

// The openers of the readers, one per format; the registry (SourceRegistry.cpp) maps formats to them.

#include "sources/Source.h"

namespace tamion::sources {

std::unique_ptr<Source> openAvery(const QString& path, const OpenOptions& options);
std::unique_ptr<Source> openJet(const QString& path, const OpenOptions& options);
std::unique_ptr<Source> openExcel(const QString& path, const OpenOptions& options);
std::unique_ptr<Source> openExcelXml(const QString& path, const OpenOptions& options);
std::unique_ptr<Source> openDBase(const QString& path, const OpenOptions& options);
std::unique_ptr<Source> openParadox(const QString& path, const OpenOptions& options);
std::unique_ptr<Source> openHtml(const QString& path, const OpenOptions& options);
std::unique_ptr<Source> openText(const QString& path, const OpenOptions& options);

} // namespace tamion::sources
