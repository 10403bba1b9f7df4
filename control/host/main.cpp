// kestal-host: shows the Kestal control in a window as a host page would.
// kestal-host [FILE.kdb]   the window, with the entries of a list file in the data list
// kestal-host --print FILE.kdb --stock NAME (--pdf OUT.pdf | --printer NAME) [--start N] [--copies N]
// [--down]
// kestal-host --harvest URL [--remove-duplicates] [--max-pages N] --save FILE.kdb

#include "BatchHarvest.h"
#include "BatchPrint.h"
#include "HostWindow.h"
#include "prompt/QtTranslations.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

bool displayAvailable() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal")) return true;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[]) {
    if (isBatchPrint(argc, argv)) return runBatchPrint(argc, argv);
    if (isBatchHarvest(argc, argv)) return runBatchHarvest(argc, argv);
    if (!displayAvailable()) {
        std::fputs("kestal-host: no display found. Set DISPLAY (for example run it under xvfb-run) "
                   "or QT_QPA_PLATFORM=offscreen.\n",
                   stderr);
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tamion"));
    QApplication::setApplicationName(QStringLiteral("Tamion"));
    QApplication::setApplicationDisplayName(QStringLiteral("케스탈"));
    tamion::installQtKoreanTranslations(app);

    HostWindow window;
    const QStringList arguments = QApplication::arguments().mid(1);
    if (!arguments.isEmpty()) window.openDataFile(arguments.join(u' '));
    window.show();
    return QApplication::exec();
}
