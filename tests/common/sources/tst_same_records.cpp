// The same five Korean records written in every format by its own tool read back from the engine alike, so a
// design linked to any of them prints the same labels.

#include "SourceTestSupport.h"
#include "db/Recordset.h"
#include "sources/Snapshot.h"

#include <QTemporaryDir>

using namespace tamion;
using namespace tamion::sources;
using namespace tamion::sources::fixtures;
using namespace tamion::sources::testing;

class SameRecordsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // The files are written while the rows are built, so each row reaches the test with its file
    // in place.
    void everyFormatGivesTheSameRecords_data() {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("table");
        // Takes a plain function pointer, so it fits only writers that need nothing but a path;
        // the workbook writer wants a sheet name too and has its own lambda.
        const auto made = [this](const QString& name, void (*write)(const QString&)) {
            write(dir.filePath(name));
            return dir.filePath(name);
        };
        const auto workbook = [this](const QString& name) {
            writeAddressWorkbook(dir.filePath(name), QStringLiteral("주소록"));
            return dir.filePath(name);
        };
        // Both workbook rows call the same writer, which has only the suffix of the name to tell
        // xls from xlsx. The table is the sheet's name with a $ added.
        QTest::newRow("xls") << Format::Excel << workbook("주소록.xls") << "주소록$";
        QTest::newRow("xlsx") << Format::ExcelXml << workbook("주소록.xlsx") << "주소록$";
        QTest::newRow("dBASE") << Format::DBase << made("주소록.dbf", writeAddressDbf) << "주소록.dbf";
        QTest::newRow("Paradox") << Format::Paradox << made("ADDRESS.DB", writeAddressParadox)
                                 << "ADDRESS.DB";
        QTest::newRow("HTML") << Format::Html << made("주소록.html", writeAddressHtml) << "Table1";
        QTest::newRow("text") << Format::Text << made("주소록.csv", writeAddressText) << "주소록.csv";
    }
    void everyFormatGivesTheSameRecords() {
        QFETCH(Format, format);
        QFETCH(QString, path);
        QFETCH(QString, table);
        // Declared before the recordset and so destroyed after it, which keeps the database alive
        // while it is read.
        const auto snapshot = Snapshot::load(format, path, {TextFormat{u',', true}}, {table});
        const auto recordset =
            snapshot->database().openRecordset("SELECT * FROM [" + engineTableName(table) + "]");
        QCOMPARE(fieldNames(recordset->fields()), addressFields());
        // The query has no ORDER BY, and the lists are compared by position, so each format must
        // keep the order of its file.
        QList<QStringList> read;
        // A new recordset already stands on its first record, so no moveFirst is needed.
        for (; !recordset->eof(); recordset->moveNext())
            read << QStringList{recordset->value(0).toString(), recordset->value(1).toString(),
                                recordset->value(2).toString()};
        QCOMPARE(read, addressRecords());
    }
};

QTEST_GUILESS_MAIN(SameRecordsTest)
#include "tst_same_records.moc"
