#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <cstdio>
#include <cstdlib>

namespace {

bool displayAvailable() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal"))
        return true;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[]) {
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

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("타미온"));
    window.setCentralWidget(new QLabel(QStringLiteral("타미온 라벨 디자이너"), &window));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
