// Maps each format read by a C library to its reader (in the helper program only).

#include "sources/NativeReaders.h"
#include "sources/SourceSupport.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tamion::sources {

namespace {

using Opener = std::unique_ptr<Source> (*)(const QString&, const OpenOptions&);

// The array's size is deduced, so a new reader needs only a row here; a format without one is
// refused by openNative.
constexpr std::array readers{
    std::pair<Format, Opener>{Format::Avery, openAvery},
    std::pair<Format, Opener>{Format::Jet, openJet},
    std::pair<Format, Opener>{Format::Excel, openExcel},
    std::pair<Format, Opener>{Format::DBase, openDBase},
    std::pair<Format, Opener>{Format::Paradox, openParadox},
};

} // namespace

std::unique_ptr<Source> openNative(Format format, const QString& path, const OpenOptions& options) {
    // The projection compares the format with the first half of each pair, so the iterator leads
    // straight to the opener.
    const auto it = std::ranges::find(readers, format, &std::pair<Format, Opener>::first);
    if (it == readers.end())
        throw db::DbError(db::jet::CannotFindIsam, QStringLiteral("Could not find installable ISAM."));
    // Runs after the format is accepted and before the reader touches the file.
    keepTimeZoneLoaded();
    return it->second(path, options);
}

} // namespace tamion::sources
