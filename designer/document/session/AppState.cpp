/*
 * Works out where the design data lives and keeps the modified flag and captions consistent. The
 * flag and the signal that reports it change together in setModified, so windows follow the state
 * without polling it.
 */
#include "document/session/AppState.h"

#include "document/Geometry.h"
#include "document/session/ProgramFolders.h"

#include <QDir>

namespace drenvik {

QString AppState::dataFolder() const {
    const QString existing = findEntryIgnoringCase(AppFolder, QStringLiteral("Data"));
    return existing.isEmpty() ? QDir(AppFolder).filePath(QStringLiteral("Data")) : existing;
}

QString AppState::untitledDesignPath() const {
    return dataFolder() + u'/' + UntitledDesignTitle;
}

void AppState::setModified(bool modified) {
    // Setting the same value again emits nothing. The field is written before the signal, so a
    // listener that reads Modified sees the new value.
    if (Modified == modified) return;
    Modified = modified;
    emit session_->modifiedChanged(modified);
}

QString savedCaption(const QString& title) {
    return title + QStringLiteral(" - ") + ProgramName;
}
QString openedCaption(const QString& title) {
    return title + u'-' + ProgramName;
}

void wlSetViewScale(AppState& state, const QString& text) {
    state.ViewScale = viewScaleFromText(text);
}

} // namespace drenvik
