/*
 * Brings the program to the point where its window can open, or tells the user why it cannot.
 * wlStartProgram claims the single instance, settles the folders and then fills the shared
 * AppState with paths, text defaults and recent files.
 */
#include "document/Startup.h"

#include "document/ProgramFolders.h"
#include "document/ProgramSettings.h"
#include "document/RecentFiles.h"

#include <QDesktopServices>
#include <QUrl>

namespace drenvik {

namespace {

void readTextDefaults(AppState& state) {
    const QString view = settings::View;
    state.wlDefaultFontName = programSetting(view, QStringLiteral("DFontName"));
    state.wlDefaultFontSize = static_cast<qint16>(programSetting(view, QStringLiteral("DFontSize")).toInt());
    state.wlDefaultFontStyle = programSetting(view, QStringLiteral("DFontStyle")).toInt();
    // Read as 64 bits before narrowing, since a colour above 2147483647 would not fit an int.
    state.wlDefaultFontColor =
        static_cast<Rgb>(programSetting(view, QStringLiteral("DFontColor")).toLongLong());
}

} // namespace

StartResult wlStartProgram(AppState& state, tamion::Prompter& prompter, SingleInstance& instance,
                           const std::function<void()>& hideSplash) {
    // Claimed before any folder is touched, so a second start installs nothing. The splash is
    // hidden first so it cannot cover the message.
    if (!instance.acquire()) {
        if (hideSplash) hideSplash();
        prompter.message(AlreadyRunningMessage, tamion::MsgIcon::Warning, ProgramName);
        return StartResult::AlreadyRunning;
    }
    // Must precede untitledDesignPath below, which is built from AppFolder.
    state.AppFolder = resolveAppFolder();
    installShippedData(state.AppFolder, shippedDataFolder());
    if (!wlCheckFolders(state)) {
        if (hideSplash) hideSplash();
        prompter.message(folderCheckFailedMessage(), tamion::MsgIcon::Error, FolderCheckFailedTitle);
        return StartResult::FolderProblem;
    }
    state.DesignPath = state.untitledDesignPath();
    state.DesignTitle = UntitledDesignTitle;
    readTextDefaults(state);
    wlLoadRecent(state);
    return StartResult::Ready;
}

void wlOpenUrl(const QString& address) {
    QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

} // namespace drenvik
