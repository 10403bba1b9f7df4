/*
 * Hands the caller's writer a random, unused name beside the target and then renames the result,
 * which stays within one folder and so moves a name rather than copying data. When an existing
 * target is to be refused, it is looked for before any writing and again at the rename, since one
 * may appear meanwhile. A failure in either stage removes the partial file before the error
 * leaves.
 */
#include "db/CompleteFile.h"

#include "db/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace tamion::db {

void writeComplete(const QString& path, const std::function<void(const QString& partial)>& write,
                   ExistingFile existing) {
    const auto exists = [&] {
        return DbError(jet::FileExists, QStringLiteral("File '%1' already exists.").arg(path));
    };
    const bool replace = existing == ExistingFile::Replace;
    if (!replace && QFileInfo::exists(path)) throw exists();
    const QFileInfo target(path);
    QString partial;
    do {
        // The random number is padded to eight hex digits: 42 for "a.db" gives
        // ".a.db.0000002a.partial".
        partial = target.absoluteDir().filePath(
            QStringLiteral(".%1.%2.partial")
                .arg(target.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    } while (QFileInfo::exists(partial));
    try {
        write(partial);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    const QByteArray from = QFile::encodeName(partial), to = QFile::encodeName(path);
    int renamed = replace ? ::rename(from.constData(), to.constData())
                          : renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (!replace && renamed != 0 && (errno == EINVAL || errno == ENOSYS)) // a file system that cannot refuse
        renamed = QFileInfo::exists(path) ? -1 : ::rename(from.constData(), to.constData());
    if (renamed != 0) {
        // Taken before the removal below, which may overwrite errno.
        const int error = errno;
        QFile::remove(partial);
        // The fallback above can fail without setting EEXIST, so the target is looked up as well.
        if (!replace && (error == EEXIST || QFileInfo::exists(path))) throw exists();
        throw DbError(jet::CannotOpenFile, QStringLiteral("Couldn't save file '%1': %2")
                                               .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
}

} // namespace tamion::db
