// A format read by a C library, through the helper program's own entry point: any bytes as a file of that
// format are read whole into the engine's snapshot or refused with an error answer. TAMION_FUZZ_FORMAT and
// TAMION_FUZZ_FILE name the format (as on the helper's command line) and the file name.

#include "sources/ListReaderRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

using namespace tamion::sources;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral(TAMION_FUZZ_FILE));
    const QString output = folder.filePath(QStringLiteral("list.adb"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QFile::remove(output);
    runListReader({QStringLiteral(TAMION_FUZZ_FORMAT), path, output});
    return 0;
}
