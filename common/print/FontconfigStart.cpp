#include "print/FontconfigStart.h"

#include <fontconfig/fontconfig.h>

namespace tamion::print {

namespace {

bool hasCacheDirectory(FcConfig* config) {
    FcStrList* directories = FcConfigGetCacheDirs(config);
    const bool any = directories && FcStrListNext(directories) != nullptr;
    if (directories) FcStrListDone(directories);
    return any;
}

} // namespace

void loadFontconfig() {
    FcConfig* config = FcConfigCreate();
    if (!config) return;
    // Without a cache directory of its own fontconfig adds its defaults when it loads itself: leave it to that.
    if (FcConfigParseAndLoad(config, nullptr, FcTrue) && hasCacheDirectory(config) &&
        FcConfigBuildFonts(config))
        FcConfigSetCurrent(config); // holds its own reference
    FcConfigDestroy(config);
}

} // namespace tamion::print
