// A format read by a C library, through the helper program's own entry point: any bytes as a file of that
// format are read whole into the engine or refused with an error answer. TAMION_FUZZ_FORMAT and
// TAMION_FUZZ_FILE name the format (as on the helper's command line) and the file name. The helper's output
// is a new database of the engine held in memory: making and syncing a file for every input was most of the
// run.

#include "sources/ListReaderRun.h"
#include "sources/Snapshot.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

using namespace tamion;
using namespace tamion::sources;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral(TAMION_FUZZ_FILE));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    std::unique_ptr<db::Database> output;
    runListReader({QStringLiteral(TAMION_FUZZ_FORMAT), path, QStringLiteral("list.adb")},
                  [&](const QString&) -> db::Database& {
                      output = db::Database::createInMemory(snapshotLocale());
                      return *output;
                  });
    return 0;
}
