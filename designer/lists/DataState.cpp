#include "lists/DataState.h"

#include "lists/SourceKinds.h"

namespace drenvik {

QString linkStatusText(const DataLink& link) {
    if (!link.DataUsed) return QStringLiteral("데이타 연동 안함");
    // Where each file is a table, the path names the folder: the file is the table.
    if (kindTableStyle(link.DBType) == TableStyle::FileIsTable && !link.DataTblName.isEmpty())
        return link.DataTblName;
    const QString& path = link.DataDBPath;
    const QString fileName = path.mid(std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')) + 1);
    return fileName.isEmpty() ? link.DataTblName : fileName;
}

} // namespace drenvik
