// A reader built on a C library, as the helper program runs it: any bytes as a file of that format are read
// whole or refused with a DbError. TAMION_FUZZ_FORMAT and TAMION_FUZZ_FILE name the format and the file name.

#include "db/DbError.h"
#include "sources/NativeReaders.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

using namespace tamion::sources;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral(TAMION_FUZZ_FILE));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        const auto source = openNative(Format::TAMION_FUZZ_FORMAT, path, {});
        for (const QString& table : source->tableNames()) {
            source->fields(table);
            source->readRows(table, [](const Row&) { return true; });
        }
    } catch (const tamion::db::DbError&) {
    }
    return 0;
}
