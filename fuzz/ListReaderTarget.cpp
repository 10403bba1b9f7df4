// A format read by a C library, through the helper program's own entry point: any bytes as a file of that
// format are read whole into the engine or refused with an error answer. TAMION_FUZZ_FORMAT and
// TAMION_FUZZ_FILE name the format (as on the helper's command line) and the file name. The tables go into
// one database of the engine held in memory, inside a transaction rolled back after each input: the
// helper's file is the same engine's, and making and syncing one for every input would be most of the run.

#include "sources/ListReaderRun.h"
#include "sources/Snapshot.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

using namespace tamion;
using namespace tamion::sources;

namespace {

struct Place {
    QTemporaryDir folder;
    QString file = folder.filePath(QStringLiteral(TAMION_FUZZ_FILE));
    std::unique_ptr<db::Database> tables = db::Database::createInMemory(snapshotLocale());
};

Place& place() {
    static Place one;
    return one;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Place& here = place();
    {
        QFile file(here.file);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    // Never committed: rolling back empties the database for the next input.
    const db::Transaction discarded(*here.tables);
    runListReader({QStringLiteral(TAMION_FUZZ_FORMAT), here.file, QStringLiteral("memory")},
                  [&](const QString&) -> db::Database& { return *here.tables; });
    return 0;
}
