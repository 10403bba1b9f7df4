#pragma once

#include "document/session/AppState.h"

namespace drenvik {

// The defaults of new text objects, "View" "DFontName", "DFontSize", "DFontStyle", "DFontColor" (as text).
void wlReadTextDefaults(AppState& state);
void wlSaveTextDefaults(const AppState& state);

} // namespace drenvik
