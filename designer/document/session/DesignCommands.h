#pragma once

// The file commands of the design: save, save as, open, read, new, change of stock.

#include "document/session/AppState.h"
#include "prompt/Prompter.h"

#include <functional>
#include <optional>

namespace drenvik {

// The stock choice the new-design and change-of-stock commands ask for (the stock window, SelLabel): replaces
// the design's stock and returns true on OK. `vChange` is 0 for a new design, -1 for a change of stock.
using StockChoice = std::function<bool(int vChange)>;

// Save passes DesignPath; Save As passes nothing. True when a name was settled and the file written; a
// failed write is reported and leaves the file as it was.
bool wlSaveDesign(AppState& state, tamion::Prompter& prompter, const std::optional<QString>& path = {});

// Reads the design at `path`; with `skipLink` the design opens unlinked. True on success.
bool wlLoadDesign(AppState& state, tamion::Prompter& prompter, const QString& path, bool skipLink);

// A template design (a ready-made design file) becomes the open design as a new untitled one, unlinked, so a
// save never overwrites the template. False, with nothing changed and nothing said, when it cannot be read.
bool wlOpenTemplate(AppState& state, tamion::Prompter& prompter, const QString& path);

// The save question before the open design is replaced: false when the command must stop (cancelled, or the
// save failed).
bool wlSettleChanges(AppState& state, tamion::Prompter& prompter);

// A design file named from outside the window (a second start of the program): the save question, then the
// read; a file that is not there is said so.
bool wlOpenDesignFile(AppState& state, tamion::Prompter& prompter, const QString& path);

// The save and open dialogs: on OK they set DesignPath and DesignTitle (the file title less its extension)
// and return true; a cancelled dialog returns false and leaves both as they were.
bool wlAskSaveName(AppState& state, tamion::Prompter& prompter);
bool wlAskOpenName(AppState& state, tamion::Prompter& prompter);

// The open command: the save question, the open dialog, then the read when the chosen file exists (a name
// that does not exist yet becomes the file the next save creates). True when a file was chosen.
bool wlOpenDesign(AppState& state, tamion::Prompter& prompter);

// The new-design command; true when a new untitled design was made.
bool wlNewDesign(AppState& state, tamion::Prompter& prompter, const StockChoice& chooseStock);

// The change-of-stock command: save question, stock choice, objects scaled to the new label size. The
// re-laid design is a change, so it is marked modified (also when the old one was saved first).
void wlChangeStock(AppState& state, tamion::Prompter& prompter, const StockChoice& chooseStock);

} // namespace drenvik
