/*
 * Takes a starting program through its checks, ending at the first one that refuses, and opens web
 * addresses. The instance lock comes first, then the program folder, then the stored settings.
 * AppFolder has to be set before the shipped files are installed and the folders checked.
 */
#include "document/session/Startup.h"

#include "document/session/InstanceMessages.h"
#include "document/session/ProgramFolders.h"
#include "document/session/ProgramSettings.h"
#include "document/session/RecentFiles.h"
#include "document/session/TextDefaults.h"

#include <QDesktopServices>
#include <QUrl>

namespace drenvik {

StartResult wlStartProgram(AppState& state, tamion::Prompter& prompter, SingleInstance& instance,
                           const std::function<void()>& hideSplash, const QString& commandLinePath) {
    // A second start returns from this block before it touches the state or installs files.
    if (!instance.acquire()) {
        if (hideSplash) hideSplash();
        // A failed hand-over falls through to the same message as a start without a file.
        if (!commandLinePath.isEmpty() &&
            SingleInstance::send(instance.serverName(), {openMessage(commandLinePath)}))
            return StartResult::HandedOver;
        prompter.message(AlreadyRunningMessage, tamion::MsgIcon::Warning, ProgramName);
        return StartResult::AlreadyRunning;
    }
    state.AppFolder = resolveAppFolder();
    installShippedData(state.AppFolder, shippedDataFolder());
    if (!wlCheckFolders(state)) {
        if (hideSplash) hideSplash();
        prompter.message(folderCheckFailedMessage(), tamion::MsgIcon::Error, FolderCheckFailedTitle);
        return StartResult::FolderProblem;
    }
    state.DesignPath = state.untitledDesignPath();
    state.DesignTitle = UntitledDesignTitle;
    wlReadTextDefaults(state);
    wlLoadRecent(state);
    return StartResult::Ready;
}

void wlOpenUrl(const QString& address) {
    QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

} // namespace drenvik
