#pragma once

// Choosing a label stock from the catalogue, or a template design, in the window "라벨용지 선택".

#include "document/Model.h"

#include <QString>
#include <functional>

class QWidget;

namespace tamion {
class Prompter;
}

namespace drenvik {

class AppState;

// What the stock window reads and changes besides its own controls.
struct SelLabelContext {
    QString appFolder;          // AppFolder: System/WL.MDB and Template/ live below it
    LabelStock& stock;          // the open design's stock, replaced on 확인 in catalogue mode
    qint16& shadowOffset;       // ShadowOffset, recomputed for the stock shown and again on closing
    float pixelTwipsX = 15;     // the screen's twips per pixel
    tamion::Prompter& prompter; // every message box
    QWidget* parent = nullptr;
};

// Shows the catalogue modally; true when the user pressed 확인 and the design's stock was replaced.
// `vChange` is 0 for a new design, -1 for a change of the open design's stock; the window does the same for
// both.
bool SelLabel(int vChange, SelLabelContext& context);

// The design's stock choice for the new-design and change-of-stock commands: SelLabel on the open design's
// stock and ShadowOffset, with the window over `parent`.
std::function<bool(int vChange)> selLabelChoice(AppState& state, tamion::Prompter& prompter, QWidget* parent);

// Shows the template designs of `kind` (0 com_, 1 hum_, 2 lk_, 3 주소용, 4 바코드) modally; the full path of
// the chosen file, or empty when cancelled or nothing was found.
QString SelTemplate(int kind, SelLabelContext& context);

} // namespace drenvik
