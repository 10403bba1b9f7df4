#pragma once

#include <QImage>

namespace drenvik {

// The launcher's picture: the program's name, a label sheet, and the seven places the user clicks.
QImage drawLauncherPicture();

// The about window's picture.
QImage drawAboutPicture();

// The splash window's picture.
QImage drawSplashPicture();

} // namespace drenvik
