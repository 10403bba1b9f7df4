#pragma once

// A control list file (.kdb) with the ticks given: the control itself saves every entry ticked.

#include "core/DataFile.h"
#include "db/Database.h"

#include <QStringList>

namespace kestal::test {

struct Entry {
    QStringList values; // 상호, 업종, 전화번호, 주소1, 주소2, 우편번호
    bool ticked = true;
};

inline void writeKdb(const QString& path, const QList<Entry>& entries,
                     const QString& password = QStringLiteral("vorquix")) {
    auto db = tamion::db::Database::create(path, kestal::DataFileLocale + QStringLiteral(";pwd=") + password);
    db->createTable(kestal::dataTableDefinition());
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
