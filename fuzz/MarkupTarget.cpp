// The markup of a text object: font, field and serial codes in any text, raw and resolved.

#include "render/Markup.h"

#include <cstdint>

using namespace drenvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString content = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    RenderData unlinked;
    unlinked.runActive = true;
    unlinked.serialCounter = 7;
    wlParseMarkup(content, true, unlinked);
    wlParseMarkup(content, false, unlinked);
    DesignObject text;
    text.Type = otText;
    text.Cont = content;
    wlUsedFieldNames({text});
    return 0;
}
