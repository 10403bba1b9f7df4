#include "sources/AveryNames.h"

#include "db/DbError.h"
#include "text/KoreanText.h"

#include <QFile>
#include <QFileInfo>

namespace tamion::sources {

QString averyNamesPath(const QString& avdPath) {
    return avdPath.left(avdPath.size() - 3) + QStringLiteral("axd");
}

QStringList parseAveryNames(const QByteArray& axd) {
    const QString text = decodeKoreanText(axd).mid(int(qstrlen(AveryHeader))).trimmed() + QChar(u'\0');
    QStringList pieces = text.split(QChar(u'\0'));
    QStringList names{QStringLiteral("인쇄선택")};
    for (int i = 1; i < AveryNameSlots; ++i)
        names << pieces.value(i - 1).trimmed();
    return names;
}

std::optional<QStringList> readAveryNames(const QString& avdPath) {
    const QString path = averyNamesPath(avdPath);
    if (!QFileInfo(path).isFile()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw db::DbError(db::jet::CannotOpenFile, file.errorString());
    return parseAveryNames(file.readAll());
}

} // namespace tamion::sources
