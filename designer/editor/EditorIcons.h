#pragma once

// The design window's own toolbar images (SVG files of data/icons, compiled in as :/icons) and the
// drawing-tool cursors made from them; both sharp at any size and pixel ratio.

#include <QCursor>
#include <QIcon>
#include <QString>

namespace drenvik {

// The image of a toolbar button key ("keyNew", "keyRect", "keyBold" ...); a null icon for an unknown key.
QIcon editorIcon(const QString& key);

// The canvas cursor of a drawing tool 1 to 8 (the cursor resources 101 to 108): a cross hair with the tool's
// image; the arrow for the pointer.
QCursor toolCursor(int tool);

} // namespace drenvik
