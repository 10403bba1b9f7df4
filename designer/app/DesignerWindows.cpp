#include "app/DesignerWindows.h"

#include "document/session/AppState.h"
#include "document/session/ProgramFolders.h"
#include "document/session/Startup.h"
#include "document/ui/frmChoice.h"
#include "document/ui/frmSplash.h"
#include "editor/frmDesign.h"
#include "lists/DesignLink.h"
#include "lists/ListLink.h"
#include "lists/SourceKinds.h"
#include "lists/ui/ListWindows.h"
#include "lists/ui/WidgetListChooser.h"
#include "lists/ui/WidgetListPicker.h"
#include "postal/PostalSearch.h"
#include "postal/ZipWiz.h"
#include "postal/ui/frmPost.h"
#include "postal/ui/frmZipFinder.h"
#include "postal/ui/frmZipManager.h"
#include "print/FontAliases.h"
#include "print/ui/frmPrintSheet.h"
#include "prompt/QtTranslations.h"
#include "prompt/WidgetPrompter.h"

#include <QApplication>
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

// "drenvik --zip-finder": the postal code finder alone, as its desktop entry starts it.
bool zipFinderOnly() {
    return QApplication::arguments().value(1) == u"--zip-finder";
}

// Otherwise the whole command line is the path of a design file, or of a list file to open with the design.
QString commandLinePath() {
    if (zipFinderOnly()) return {};
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    return arguments.join(u' ');
}

} // namespace

int drenvikRunWindows(int argc, char* argv[]) {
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
    tamion::print::installKoreanFontAliases();
    tamion::installQtKoreanTranslations(app);

    drenvik::AppState state;
    tamion::WidgetPrompter prompter;
    drenvik::SingleInstance instance;

    drenvik::frmSplash splash;
    splash.show();
    QApplication::processEvents();

    const QString designPath = commandLinePath();
    switch (drenvik::wlStartProgram(
        state, prompter, instance, [&] { splash.hide(); }, designPath)) {
    case drenvik::StartResult::AlreadyRunning:
    case drenvik::StartResult::HandedOver:
        return EXIT_SUCCESS;
    case drenvik::StartResult::FolderProblem:
        return EXIT_FAILURE;
    case drenvik::StartResult::Ready:
        break;
    }

    // The design's live list link lives as long as the program; the design window follows it.
    drenvik::WidgetListChooser chooser(prompter, nullptr);
    drenvik::ListLink list(state.doc.link, prompter, chooser);
    list.setAppFolder(state.AppFolder);
    drenvik::plugListIntoDesign(state, list);

    // The list manager and list creation follow the link; F3 there searches the chosen postal directory.
    const QString systemFolder = drenvik::findEntryIgnoringCase(state.AppFolder, QStringLiteral("System"));
    const QString zipDirectory = drenvik::findEntryIgnoringCase(systemFolder, QStringLiteral("ZIP.MDB"));
    std::unique_ptr<drenvik::PostalSearch> postalSearch;
    drenvik::WidgetListPicker picker(prompter, nullptr);
    drenvik::DataInputActions postal;
    postal.postalService = [&]() -> drenvik::PostalService* {
        if (!postalSearch) postalSearch = std::make_unique<drenvik::PostalSearch>(prompter, zipDirectory);
        return postalSearch->service();
    };
    postal.postalManager = [&](QWidget* parent) {
        drenvik::frmZipManager manager(zipDirectory, prompter, parent);
        manager.exec();
        postalSearch.reset(); // an import may have added the road-name directory
    };
    postal.listPrint = [&](QWidget* manager, std::function<drenvik::ListSheet()> sheet) -> QWidget* {
        return new drenvik::frmPrintSheet(state.PrinterName, prompter, std::move(sheet), manager);
    };
    drenvik::ListWindows listWindows(state, list, picker, postal);

    QPointer<drenvik::frmDesign> designWindow;
    std::unique_ptr<drenvik::frmChoice> launcher;

    const auto openDesigner = [&](const QString& path) {
        if (designWindow) {
            designWindow->raise();
            return;
        }
        auto* window = new drenvik::frmDesign(state, prompter);
        window->setAttribute(Qt::WA_DeleteOnClose);
        designWindow = window;
        prompter.setParent(window);
        window->followLink(list);
        QObject::connect(window, &drenvik::frmDesign::unloaded, [&] {
            prompter.setParent(nullptr);
            if (launcher) launcher->show();
        });
        // A list file opens as the list of the most recent design.
        const qint16 listKind = drenvik::kindOfListFile(path);
        drenvik::DesignWindowStart start;
        start.commandLine = listKind < 0 ? path : QString();
        start.splashStatus = [&](const QString& text) { splash.wlSplashStatus(text); };
        start.closeSplash = [&] { splash.close(); };
        window->load(start);
        if (listKind >= 0) window->openList(path, listKind);
    };

    drenvik::LauncherActions actions;
    actions.openDesigner = [&] {
        splash.show();
        openDesigner(designPath);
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
    launcher = std::make_unique<drenvik::frmChoice>(actions);

    // What other programs ask: a file named by a second start opens in the design window (opened for it when
    // only the launcher shows); execute strings go to the design window.
    QObject::connect(&instance, &drenvik::SingleInstance::openRequested, [&](const QString& path) {
        if (designWindow) {
            designWindow->openNamedFile(path);
            return;
        }
        openDesigner(path);
        if (launcher) launcher->close();
    });
    QObject::connect(&instance, &drenvik::SingleInstance::executeReceived, [&](const QString& text) {
        if (designWindow)
            designWindow->wlExecute(text);
        else
            qWarning("execute string ignored: the design window is not open");
    });

    // A design named on the command line opens straight in the design window.
    if (zipFinderOnly()) {
        splash.close();
        actions.openPostalFinder();
    } else if (designPath.isEmpty()) {
        launcher->show();
    } else {
        openDesigner(designPath);
    }
    return QApplication::exec();
}
