// tamion-list-reader FORMAT FILE OUTPUT [--no-header]
// Reads every table of FILE with the reader of FORMAT ("excel", "jet", ...; see ListReader.h) into a new
// database of the engine at OUTPUT, the tables named "T1", "T2", ... in file order. It answers on standard
// output with one JSON object: {"tables": [{"name": "Sheet1$", "table": "T1"}, {"name": "Empty$"}]} (no
// "table" for a table without fields), or {"error": 3274, "message": "..."} and exit status 1.

#include "sources/ListReader.h"
#include "sources/NativeReaders.h"
#include "sources/Snapshot.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <new>

using namespace tamion;
using namespace tamion::sources;

namespace {

int answer(const QJsonObject& object) {
    const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return object.contains(QLatin1String("error")) ? 1 : 0;
}

int failure(int number, const QString& message) {
    return answer(QJsonObject{{QStringLiteral("error"), number}, {QStringLiteral("message"), message}});
}

int read(const QStringList& arguments) {
    const std::optional<Format> format = helperFormatNamed(arguments.value(1));
    if (arguments.size() < 4 || !format)
        return failure(db::jet::CannotFindIsam, QStringLiteral("Could not find installable ISAM."));
    OpenOptions options;
    options.header = !arguments.contains(QStringLiteral("--no-header"));
    const auto source = openNative(*format, arguments[2], options);
    QJsonArray listed;
    QList<TableCopy> copies;
    for (const QString& table : source->tableNames()) {
        QJsonObject entry{{QStringLiteral("name"), table}};
        if (!source->fields(table).isEmpty()) {
            copies << TableCopy{table, QStringLiteral("T%1").arg(copies.size() + 1)};
            entry[QStringLiteral("table")] = copies.last().engine;
        }
        listed << entry;
    }
    writeSnapshot(*source, copies, arguments[3]);
    return answer(QJsonObject{{QStringLiteral("tables"), listed}});
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    try {
        return read(QCoreApplication::arguments());
    } catch (const db::DbError& error) {
        return failure(error.number(), error.description());
    } catch (const std::bad_alloc&) {
        return failure(db::jet::NotIsam,
                       QStringLiteral("External table is not in the expected format: %1 (too large to read)")
                           .arg(QCoreApplication::arguments().value(2)));
    }
}
