// Maps each format to its reader. A new format is a new reader file and one line here (or in
// NativeRegistry.cpp for a reader built on a C library, which only the helper program runs).

#include "sources/ListReader.h"
#include "sources/Readers.h"
#include "sources/SourceSupport.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <utility>

namespace tamion::sources {

namespace {

using Opener = std::unique_ptr<Source> (*)(const QString&, const OpenOptions&);

constexpr std::array readers{
    std::pair<Format, Opener>{Format::ExcelXml, openExcelXml},
    std::pair<Format, Opener>{Format::Html, openHtml},
    std::pair<Format, Opener>{Format::Text, openText},
};

} // namespace

std::unique_ptr<Source> openSource(Format format, const QString& path, const OpenOptions& options) {
    if (readByHelper(format)) return openInHelper(format, path, options);
    const auto it = std::ranges::find(readers, format, &std::pair<Format, Opener>::first);
    if (it == readers.end())
        throw db::DbError(db::jet::CannotFindIsam, QStringLiteral("Could not find installable ISAM."));
    keepTimeZoneLoaded();
    return it->second(path, options);
}

bool isJetFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(20);
    const QByteArray signature = head.mid(4, 15);
    return signature == "Standard Jet DB" || signature == "Standard ACE DB";
}

} // namespace tamion::sources
