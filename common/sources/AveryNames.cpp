/*
 * Finds the companion file of an .avd table, first by exact name and then ignoring case, and cuts
 * its text into a fixed number of column names.
 */
#include "sources/AveryNames.h"

#include "db/DbError.h"
#include "text/KoreanText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace tamion::sources {

QString averyNamesPath(const QString& avdPath) {
    return avdPath.left(avdPath.size() - 3) + QStringLiteral("axd");
}

QStringList parseAveryNames(const QByteArray& axd) {
    // The header is skipped by its length, without comparing its text.
    const QString text = decodeKoreanText(axd).mid(int(qstrlen(AveryHeader))).trimmed() + QChar(u'\0');
    QStringList pieces = text.split(QChar(u'\0'));
    QStringList names{QStringLiteral("인쇄선택")};
    // Slot i takes piece i - 1, since slot 0 is fixed. value() gives an empty string past the end,
    // so "A", NUL, "B" fills slots 1 and 2 and leaves 3 to 15 empty; surplus pieces are dropped.
    for (int i = 1; i < AveryNameSlots; ++i)
        names << pieces.value(i - 1).trimmed();
    return names;
}

std::optional<QStringList> readAveryNames(const QString& avdPath) {
    QString path = averyNamesPath(avdPath);
    if (!QFileInfo(path).isFile()) {
        // Files copied from Windows keep their case there: "LABELS.AVD" comes with "LABELS.AXD".
        const QFileInfo wanted(path);
        const QStringList files = wanted.dir().entryList(QDir::Files);
        const auto found = std::ranges::find_if(files, [&wanted](const QString& file) {
            return file.compare(wanted.fileName(), Qt::CaseInsensitive) == 0;
        });
        if (found == files.end()) return std::nullopt;
        path = wanted.dir().filePath(*found);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw db::DbError(db::jet::CannotOpenFile, file.errorString());
    return parseAveryNames(file.readAll());
}

} // namespace tamion::sources
