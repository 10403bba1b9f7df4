// The design file reader: any bytes as a design are read or refused with a DbError.

#include "db/DbError.h"
#include "document/DesignFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

using namespace drenvik;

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
