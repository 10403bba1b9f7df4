#pragma once

// A control list file (.kdb) as the control saves one: encrypted, table DATA1 with the six data fields.

#include "db/Database.h"

#include <QStringList>

namespace kestal::test {

struct Entry {
    QStringList values; // 상호, 업종, 전화번호, 주소1, 주소2, 우편번호
    bool ticked = true;
};

inline void writeKdb(const QString& path, const QList<Entry>& entries,
                     const QString& password = QStringLiteral("vorquix")) {
    using namespace tamion::db;
    auto db = Database::create(path, QStringLiteral(";LANGID=0x0412;CP=949;COUNTRY=0;pwd=") + password);
    TableDef table{QStringLiteral("DATA1"), {}, {}};
    table.fields.append({QStringLiteral("일련번호"), FieldType::Long, 0, true});
    table.fields.append({QStringLiteral("인쇄선택"), FieldType::Boolean, 0, false, false, false, true});
    for (const QString& name : {QStringLiteral("상호"), QStringLiteral("업종"), QStringLiteral("전화번호"),
                                QStringLiteral("주소1"), QStringLiteral("주소2"), QStringLiteral("우편번호")})
        table.fields.append({name, FieldType::Text, 255, false, true});
    table.indexes.append({QStringLiteral("일련번호"), {QStringLiteral("일련번호")}, true, true});
    db->createTable(table);
    for (const Entry& entry : entries) {
        QVariantList params{entry.ticked};
        for (const QString& value : entry.values)
            params.append(value);
        db->execute(
            QStringLiteral("INSERT INTO [DATA1] ([인쇄선택], [상호], [업종], [전화번호], [주소1], [주소2], "
                           "[우편번호]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            params);
    }
}

// Three businesses; the second is not ticked when `untickSecond`.
inline QList<Entry> threeEntries(bool untickSecond = false) {
    return {{{QStringLiteral("가나상회"), QStringLiteral("도매"), QStringLiteral("02-123-4567"),
              QStringLiteral("서울특별시강남구역삼동"), QStringLiteral("123-4"), QStringLiteral("135-080")}},
            {{QStringLiteral("다라식당"), QStringLiteral("한식"), QStringLiteral("051-222-3333"),
              QStringLiteral("부산광역시중구남포동"), QString(), QStringLiteral("600-041")},
             !untickSecond},
            {{QStringLiteral("마바문구"), QStringLiteral("문구"), QStringLiteral("031-444-5555"),
              QStringLiteral("경기도수원시팔달구"), QStringLiteral("2층"), QString()}}};
}

} // namespace kestal::test
