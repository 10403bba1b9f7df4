/*
 * Keeps text widths and fonts in hash tables, so that measuring a text or making a font happens
 * only on a miss.
 */
#include "render/TextFonts.h"

namespace drenvik {

QSizeF MeasuredFont::extent(const QString& text) {
    if (text.isEmpty()) return {0.0, height_};
    auto found = widths_.constFind(text);
    if (found == widths_.constEnd()) {
        // Emptied before the insert, so the new width is kept and found points to a live entry.
        if (widths_.size() >= KeptWidths) widths_.clear();
        found = widths_.insert(text, metrics_.horizontalAdvance(text));
    }
    return {*found, height_};
}

MeasuredFont& TextFonts::font(const QString& family, double points, int flags, QPaintDevice* device,
                              const std::function<QFont()>& make) {
    Key key{family, points, flags, device};
    auto found = fonts_.find(key);
    if (found == fonts_.end()) found = fonts_.emplace(std::move(key), MeasuredFont(make(), device)).first;
    return found->second;
}

} // namespace drenvik
