#pragma once

// The five foreign formats that hold the same five address records, as rows of a Qt Test table, and the
// writer of each: the tests that link a design to them in turn share both.

#include "SourceFixtures.h"
#include "lists/SourceKinds.h"

#include <QTest>

namespace addressformats {

// Columns: kind (int), fileName, table (empty for one-table files).
inline void addRows() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("table");
    QTest::newRow("Excel 97/2000 (.xls)") << int(drenvik::dbExcel97) << "주소록.xls" << "주소록$";
    QTest::newRow("Excel workbook (.xlsx)") << int(drenvik::dbExcelXml) << "주소록.xlsx" << "주소록$";
    QTest::newRow("dBASE IV") << int(drenvik::dbDBase4) << "주소록.dbf" << "";
    QTest::newRow("Paradox 5.x") << int(drenvik::dbParadox5) << "ADDRESS.DB" << "";
    QTest::newRow("HTML") << int(drenvik::dbHtml) << "주소록.html" << "Table1";
}

inline void write(int kind, const QString& path) {
    using namespace tamion::sources::fixtures;
    switch (kind) {
    case drenvik::dbExcel97:
    case drenvik::dbExcelXml:
        writeAddressWorkbook(path, QStringLiteral("주소록"));
        break;
    case drenvik::dbDBase4:
        writeAddressDbf(path);
        break;
    case drenvik::dbParadox5:
        writeAddressParadox(path);
        break;
    default:
        writeAddressHtml(path);
    }
}

} // namespace addressformats
