// design_saver PATH OBJECTS: saves a new design of OBJECTS text objects at PATH, as "save as" to a new name
// does. The save tests kill it on the way.

#include "document/DesignFile.h"

#include <QCoreApplication>

using namespace drenvik;

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) return 2;
    DesignDocument doc;
    for (int i = 0, count = arguments[2].toInt(); i < count; ++i) {
        DesignObject text;
        text.Type = otText;
        text.Left = float(i % 50) * 100;
        text.Top = float(i / 50) * 100;
        text.Width = 1000;
        text.Height = 300;
        text.Cont = QStringLiteral("받는 분 %1 <B>서울특별시 강남구 테헤란로</B>").arg(i);
        doc.Objects << text;
    }
    writeDesignFile(arguments[1], doc);
    return 0;
}
