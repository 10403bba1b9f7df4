// The design file reader: any bytes as a design are read or refused with a DbError.

#include "db/DbError.h"
#include "document/DesignFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <sqlite3.h>

using namespace drenvik;

// Every input opens a new connection, and the engine's first bulk allocation for its page cache is larger
// than a whole design here: under the sanitizer, mapping and faulting it in was most of each run. Pages are
// taken one by one instead; what the engine reads and checks is the same.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input.ald"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        readDesignFile(path);
    } catch (const tamion::db::DbError&) {
    }
    QFile::remove(path + QStringLiteral("-journal"));
    return 0;
}
