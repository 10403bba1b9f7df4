#pragma once

#include "document/session/AppState.h"

#include <QVariant>

namespace drenvik {

// The program's numbered string resources (help texts of the design window's status panel); empty when the
// number has none.
QString stringResource(int number);

// Writes into the design window's help panel: kind 0 the string resource numbered `value`, kind 1 `value` as
// text, any other kind an empty text.
void wlStatusText(AppState& state, int kind, const QVariant& value);

// The text wlStatusText shows, without showing it.
QString statusTextFor(int kind, const QVariant& value);

} // namespace drenvik
