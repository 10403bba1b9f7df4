#include "core/DataFile.h"

#include "db/Database.h"
#include "db/Recordset.h"

namespace kestal {

namespace {

const QStringList& storedFieldNames() {
    static const QStringList names{QStringLiteral("상호"),     QStringLiteral("업종"),
                                   QStringLiteral("전화번호"), QStringLiteral("주소1"),
                                   QStringLiteral("주소2"),    QStringLiteral("우편번호")};
    return names;
}

} // namespace

std::optional<QList<DataLine>> readDataFile(const QString& path, const QString& password, QString& error) {
    try {
        auto db = tamion::db::Database::open(path, QStringLiteral(";pwd=") + password, {true, false});
        auto records = db->openRecordset(QStringLiteral("SELECT * FROM [DATA1]"));
        const int tick = records->fieldIndex(QStringLiteral("인쇄선택"));
        QList<int> columns;
        for (const QString& name : storedFieldNames())
            columns.append(records->fieldIndex(name));
        QList<DataLine> lines;
        for (; !records->eof(); records->moveNext()) {
            QStringList values;
            for (int column : columns)
                values.append(column < 0 ? QString() : records->value(column).toString());
            lines.append({joinDataValues(values), tick < 0 || records->value(tick).toBool()});
        }
        return lines;
    } catch (const tamion::db::DbError& e) {
        error = e.description();
        return std::nullopt;
    }
}

} // namespace kestal
