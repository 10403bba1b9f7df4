/*
 * Keeps the recently used designs as a fixed set of slots in AppState, newest first, with an empty
 * string for an unused slot. wlLoadRecent fills the slots from the settings store, wlAddRecent
 * reorders them in memory and signals the session, and wlShowRecentMenu turns them into captions.
 * Adding does not write to the store; only wlSaveRecent does.
 */
#include "document/session/RecentFiles.h"

#include "document/session/ProgramSettings.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace drenvik {

void wlAddRecent(AppState& state, const QString& path) {
    auto& files = state.RecentFiles;
    if (files.front() != path) {
        const auto found = std::find(files.begin(), files.end(), path);
        // The slot to overwrite is the path's old one, or the last when the path is new. From A B
        // C D, adding C shifts A and B right and gives C A B D; adding E drops D and gives E A B
        // C.
        const auto last = found == files.end() ? files.end() - 1 : found;
        std::move_backward(files.begin(), last, last + 1);
        files.front() = path;
    }
    emit state.session().recentFilesChanged();
}

namespace {

bool onFloppy(const QString& path) {
    const QString upper = path.toUpper();
    return upper.contains(QStringLiteral("A:")) || upper.contains(QStringLiteral("B:"));
}

// Designs lying directly in AppFolder/USER show by file name alone.
QString recentCaption(const AppState& state, const QString& path) {
    // Tested before any file query, so building the menu does not access a floppy drive.
    if (onFloppy(path)) return path;
    const QFileInfo info(path);
    if (!info.exists()) return path;
    const QString userFolder = QDir::cleanPath(QDir(state.AppFolder).filePath(QStringLiteral("USER")));
    const bool inUserFolder =
        QDir::cleanPath(info.absolutePath()).compare(userFolder, Qt::CaseInsensitive) == 0;
    return inUserFolder ? info.fileName() : path;
}

} // namespace

RecentMenuView wlShowRecentMenu(const AppState& state) {
    RecentMenuView view;
    for (int i = 0; i < RecentFileCount; ++i) {
        const QString& path = state.RecentFiles[i];
        // An empty slot leaves its caption unset, so caption i still belongs to slot i.
        if (path.isEmpty()) continue;
        view.captions[i] = recentCaption(state, path);
        view.separatorVisible = true;
    }
    return view;
}

void wlLoadRecent(AppState& state) {
    for (int i = 0; i < RecentFileCount; ++i)
        state.RecentFiles[i] = programSetting(settings::RecentFile, QString::number(i));
}

void wlSaveRecent(const AppState& state) {
    for (int i = 0; i < RecentFileCount; ++i)
        setProgramSetting(settings::RecentFile, QString::number(i), state.RecentFiles[i]);
}

} // namespace drenvik
