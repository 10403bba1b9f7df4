#include "render/TextFonts.h"

namespace drenvik {

const QFont& TextFonts::font(const QString& family, double points, int flags,
                             const std::function<QFont()>& make) {
    const Key key{family, points, flags};
    auto found = fonts_.constFind(key);
    if (found == fonts_.constEnd()) found = fonts_.insert(key, make());
    return *found;
}

} // namespace drenvik
