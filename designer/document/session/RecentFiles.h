#pragma once

#include "document/session/AppState.h"

#include <optional>

namespace drenvik {

// Puts `path` first in RecentFiles (moving it up when present, else dropping the oldest), then tells the
// session (the design window rebuilds its menu).
void wlAddRecent(AppState& state, const QString& path);

// What the four recent-file menu items show: a caption for each item to show, and whether the separator
// shows.
struct RecentMenuView {
    std::array<std::optional<QString>, RecentFileCount> captions;
    bool separatorVisible = false;
};
RecentMenuView wlShowRecentMenu(const AppState& state);

// "RecentFile" "0".."3" of the settings store.
void wlLoadRecent(AppState& state);
void wlSaveRecent(const AppState& state);

} // namespace drenvik
