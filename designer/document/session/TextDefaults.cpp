/*
 * Copies the four font defaults between AppState and the settings store, where each is kept as
 * text. Reading and saving share the key constants below, so what one writes the other finds.
 */
#include "document/session/TextDefaults.h"

#include "document/session/ProgramSettings.h"

namespace drenvik {

namespace {
const QString FontName = QStringLiteral("DFontName");
const QString FontSize = QStringLiteral("DFontSize");
const QString FontStyle = QStringLiteral("DFontStyle");
const QString FontColor = QStringLiteral("DFontColor");
} // namespace

void wlReadTextDefaults(AppState& state) {
    const QString view = settings::View;
    state.wlDefaultFontName = programSetting(view, FontName);
    // Missing or non-numeric text gives 0. The stored number should fit 16 bits, since the cast
    // does not check the range.
    state.wlDefaultFontSize = static_cast<qint16>(programSetting(view, FontSize).toInt());
    state.wlDefaultFontStyle = programSetting(view, FontStyle).toInt();
    // Parsed as 64 bits, because toInt would give 0 for a value above 2147483647.
    state.wlDefaultFontColor = static_cast<Rgb>(programSetting(view, FontColor).toLongLong());
}

void wlSaveTextDefaults(const AppState& state) {
    const QString view = settings::View;
    setProgramSetting(view, FontName, state.wlDefaultFontName);
    setProgramSetting(view, FontSize, QString::number(state.wlDefaultFontSize));
    setProgramSetting(view, FontStyle, QString::number(state.wlDefaultFontStyle));
    setProgramSetting(view, FontColor, QString::number(state.wlDefaultFontColor));
}

} // namespace drenvik
