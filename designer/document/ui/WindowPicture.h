#pragma once

#include <QPixmap>
#include <QString>

namespace drenvik {

// A window's picture (the launcher, the splash and the about window): the SVG file `name` shipped under
// data/pictures, drawn at its own size for a screen of `devicePixelRatio`.
QPixmap windowPicture(const QString& name, qreal devicePixelRatio);

} // namespace drenvik
