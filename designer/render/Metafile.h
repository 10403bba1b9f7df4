#pragma once

#include <QByteArray>
#include <QImage>

namespace drenvik {

// Renders a Windows metafile (placeable or plain) at its own size at 96 dpi; a null image when it cannot.
QImage renderWindowsMetafile(const QByteArray& bytes);

} // namespace drenvik
