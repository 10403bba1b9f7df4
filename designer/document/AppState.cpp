/*
 * Builds the data folder and untitled design paths from AppFolder on each call, so AppFolder must
 * be set first.
 */
#include "document/AppState.h"

#include "document/Geometry.h"

namespace drenvik {

QString AppState::dataFolder() const { return AppFolder + QStringLiteral("/Data"); }

QString AppState::untitledDesignPath() const { return dataFolder() + u'/' + UntitledDesignTitle; }

void wlSetViewScale(AppState& state, const QString& text) { state.ViewScale = viewScaleFromText(text); }

} // namespace drenvik
