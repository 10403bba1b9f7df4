// tamion-list-reader FORMAT FILE OUTPUT [--no-header]
// Reads FILE into a new database of the engine at OUTPUT (see ListReaderRun.h) and answers on standard output
// with one JSON object; exit status 1 when that is an error.

#include "sources/ListReaderRun.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QJsonObject answer = tamion::sources::runListReader(QCoreApplication::arguments().mid(1));
    const QByteArray json = QJsonDocument(answer).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return answer.contains(QLatin1String("error")) ? 1 : 0;
}
