// Places the control on a window as a host page would and calls one of its methods.
#include <QApplication>
#include <cstdio>
#include <kestal/uciKestal.h>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    uciKestal control;
    control.show();
    const QString text = control.OffTag(QStringLiteral("<b>타미온</b>&nbsp;라벨"));
    std::printf("%s\n", qUtf8Printable(text));
    return text == QStringLiteral("타미온라벨") ? 0 : 1;
}
