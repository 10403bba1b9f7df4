#include "lists/DataState.h"

namespace drenvik {

QString linkStatusText(const DataLink& link) {
    if (!link.DataUsed) return QStringLiteral("데이타 연동 안함");
    const QString& path = link.DataDBPath;
    const QString fileName = path.mid(std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')) + 1);
    return fileName.isEmpty() ? link.DataTblName : fileName;
}

} // namespace drenvik
