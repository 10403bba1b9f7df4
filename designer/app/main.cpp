#include "app/BatchPrint.h"
#include "app/FindZipCommand.h"
#include "document/AppState.h"
#include "document/ProgramFolders.h"
#include "document/Startup.h"
#include "document/ui/FrmChoice.h"
#include "document/ui/FrmSplash.h"
#include "postal/ZipWiz.h"
#include "postal/ui/frmPost.h"
#include "postal/ui/frmZipFinder.h"
#include "prompt/WidgetPrompter.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

bool displayAvailable() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal")) return true;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[]) {
    if (drenvik::isFindZipCommand(argc, argv)) return drenvik::runFindZip(argc, argv);
    if (drenvik::isBatchCommand(argc, argv)) return drenvik::runBatchPrint(argc, argv);
    if (!displayAvailable()) {
        std::fputs("drenvik: no display found. Set DISPLAY (for example run it under xvfb-run) "
                   "or QT_QPA_PLATFORM=offscreen.\n",
                   stderr);
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tamion"));
    QApplication::setApplicationName(QStringLiteral("Tamion"));
    QApplication::setApplicationDisplayName(QStringLiteral("타미온"));

    drenvik::AppState state;
    tamion::WidgetPrompter prompter;
    drenvik::SingleInstance instance;

    drenvik::FrmSplash splash;
    splash.show();
    QApplication::processEvents();

    switch (drenvik::wlStartProgram(state, prompter, instance, [&] { splash.hide(); })) {
    case drenvik::StartResult::AlreadyRunning:
        return EXIT_SUCCESS;
    case drenvik::StartResult::FolderProblem:
        return EXIT_FAILURE;
    case drenvik::StartResult::Ready:
        break;
    }

    // The design window comes with the editor; until then the designer opens as a plain main window.
    QMainWindow designWindow;
    designWindow.resize(900, 640);
    state.hooks.setCaption = [&](const QString& caption) { designWindow.setWindowTitle(caption); };

    drenvik::LauncherActions actions;
    actions.openDesigner = [&] {
        designWindow.setWindowTitle(drenvik::openedCaption(state.DesignTitle));
        prompter.setParent(&designWindow);
        designWindow.show();
    };
    // One postal code service for the whole program; the finder and the guide are modeless, one of each.
    drenvik::ZipWiz zipWiz(prompter);
    QPointer<QWidget> zipFinder, postGuide;
    const auto showOne = [](QPointer<QWidget>& window, const std::function<QWidget*()>& make) {
        if (!window) {
            window = make();
            window->setAttribute(Qt::WA_DeleteOnClose);
        }
        window->show();
        window->raise();
        window->activateWindow();
    };
    actions.openPostalFinder = [&] {
        showOne(zipFinder, [&] {
            const QString system = drenvik::findEntryIgnoringCase(state.AppFolder, QStringLiteral("System"));
            const QString zipPath = drenvik::findEntryIgnoringCase(system, QStringLiteral("ZIP.MDB"));
            return new drenvik::frmZipFinder(zipWiz, zipPath, prompter);
        });
    };
    actions.openPostalGuide = [&] {
        showOne(postGuide, [&] {
            return new drenvik::frmPost(state.AppFolder + QStringLiteral("/우체국안내/우체국이용안내.html"));
        });
    };
    actions.openUrl = drenvik::wlOpenUrl;
    actions.closeSplash = [&] { splash.close(); };
    drenvik::FrmChoice launcher(actions);
    launcher.show();
    return QApplication::exec();
}
