#pragma once

// Small sources the list tests make for themselves.

#include "db/Database.h"
#include "db/Recordset.h"
#include "lists/ListFile.h"
#include "settings/Settings.h"

#include <QVariant>

namespace fixtures {

using tamion::db::Database;
using tamion::db::FieldDef;
using tamion::db::FieldType;
using tamion::db::TableDef;

struct ListRow {
    bool selected;
    QVariantList values;
};

// Rows go in through a table-type recordset, as the list manager adds them.
inline void addRows(Database& database, const QString& table, const QStringList& fields,
                    const QList<ListRow>& rows, bool withSelection) {
    auto recordset = database.openTable(table);
    for (const ListRow& row : rows) {
        recordset->addNew();
        if (withSelection) recordset->setValue(drenvik::FieldPrintSelect, row.selected);
        for (qsizetype i = 0; i < fields.size(); ++i)
            recordset->setValue(fields[i], row.values[i]);
        recordset->update();
    }
}

// A list file (.adb) with DATA1 holding `fields` and `rows`.
inline void makeListFile(const QString& path, const QStringList& fields, const QList<ListRow>& rows) {
    auto database = drenvik::createListFile(path, fields);
    addRows(*database, drenvik::ListTableName, fields, rows, true);
}

inline const QStringList KestalFields{QStringLiteral("상호"),     QStringLiteral("업종"),
                                      QStringLiteral("전화번호"), QStringLiteral("주소1"),
                                      QStringLiteral("주소2"),    QStringLiteral("우편번호")};

// A data file of the control (.kdb): encrypted with `password`, DATA1 without the copies field.
inline void makeKestalFile(const QString& path, const QString& password, const QList<QVariantList>& rows) {
    auto database = Database::create(path, drenvik::ListFileLocale, password);
    TableDef table = drenvik::listTableDef(KestalFields);
    table.fields.removeAt(2); // 인쇄매수: the control's files do not have it
    database->createTable(table);
    QList<ListRow> listRows;
    for (const QVariantList& values : rows)
        listRows << ListRow{true, values};
    addRows(*database, drenvik::ListTableName, KestalFields, listRows, false);
}

// An Access-kind database of our engine: 고객 (with memo, OLE and yes/no fields) and 주문.
inline void makeAccessFile(const QString& path) {
    auto database = Database::create(path, QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"));
    TableDef customers{QStringLiteral("고객"),
                       {FieldDef{QStringLiteral("이름"), FieldType::Text, 50},
                        FieldDef{QStringLiteral("메모"), FieldType::Memo},
                        FieldDef{QStringLiteral("사진"), FieldType::LongBinary},
                        FieldDef{QStringLiteral("회원"), FieldType::Boolean},
                        FieldDef{QStringLiteral("나이"), FieldType::Long}},
                       {}};
    database->createTable(customers);
    addRows(*database, customers.name,
            {QStringLiteral("이름"), QStringLiteral("메모"), QStringLiteral("회원"), QStringLiteral("나이")},
            {{true, {QStringLiteral("박민수"), QStringLiteral("긴 메모"), true, 41}},
             {true, {QStringLiteral("최지우"), QVariant(), false, 29}}},
            false);
    database->createTable(
        TableDef{QStringLiteral("주문"), {FieldDef{QStringLiteral("품목"), FieldType::Text, 50}}, {}});
}

// The control data password as the program's settings hold it.
inline void setControlPassword(const QString& password) {
    const auto settings = tamion::openSettings();
    if (password.isEmpty())
        settings->remove(QStringLiteral("Kestal/DataPassword"));
    else
        settings->setValue(QStringLiteral("Kestal/DataPassword"), password);
}

} // namespace fixtures
