/*
 * Loads list files into a database of the engine with Snapshot::load and then queries that
 * database, so filters, sorting and types are those of the engine whatever the file was. The tests
 * also cover the refusal of writes, progress reports, cancelling and the choice of tables. The
 * recordsets come from the snapshot's database, so each test keeps its snapshot until it has read
 * them.
 */
#include "SourceTestSupport.h"
#include "db/Recordset.h"
#include "sources/Snapshot.h"
#include "text/KoreanText.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <shapefil.h>

using namespace tamion;
using namespace tamion::sources;
using namespace tamion::sources::testing;
using db::FieldType;

class SnapshotTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Three records in code page 949; the second has neither quantity nor remark and supplies the
    // nulls. Each call writes the file again, so no test depends on another having run.
    QString membersCsv() {
        const QString path = dir.filePath("회원.csv");
        writeFile(path, encodeCodePage949("이름,수량,가입일,비고\n"
                                          "하나,12,2024-03-05,서울\n"
                                          "가람,,2023-12-31,\n"
                                          "다솜,3,2022-01-02,부산\n"));
        return path;
    }

    // Starts from the first record wherever the cursor was and leaves it at the end, so a caller
    // must move before reading on. A null becomes an empty string.
    static QStringList column(db::Recordset& records, const QString& field) {
        QStringList values;
        for (records.moveFirst(); !records.eof(); records.moveNext())
            values << records.value(field).toString();
        return values;
    }

private slots:
    void loadsTableWithTypes() {
        const auto snapshot = Snapshot::load(Format::Text, membersCsv(), {TextFormat{u',', true}});
        db::Database& database = snapshot->database();
        QVERIFY(database.readOnly());
        // The dot of the file name turns into #, and the queries put the name in brackets because
        // of it.
        const QString table = engineTableName("회원.csv");
        QCOMPARE(table, QStringLiteral("회원#csv"));
        QCOMPARE(database.tableNames(), QStringList{table});
        const db::TableDef def = database.tableDef(table);
        // A csv states no types, so they follow from the values: the quantity is Long although one
        // record has none, and text such as 2024-03-05 makes a Date.
        QCOMPARE(fieldTypes(def.fields),
                 (QList<FieldType>{FieldType::Text, FieldType::Long, FieldType::Date, FieldType::Text}));

        const auto records = database.openRecordset("SELECT * FROM [" + table + "]");
        // The count is complete at once, without a move to the last record.
        QCOMPARE(records->recordCount(), 3);
        QCOMPARE(records->value("이름").toString(), QStringLiteral("하나"));
        QCOMPARE(records->value("수량").toInt(), 12);
        QCOMPARE(records->value("가입일").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        records->moveNext();
        QVERIFY(records->value("수량").isNull());
        QVERIFY(records->value("비고").isNull());
    }

    void oneEngineFiltersAndSorts() {
        const auto snapshot = Snapshot::load(Format::Text, membersCsv(), {TextFormat{u',', true}});
        // A comparison with null is not true, so 가람 drops out. The quantities 12 and 3 are
        // compared as numbers; as text, 12 would come before 3 and be lost.
        const auto sorted = snapshot->database().openFiltered("회원#csv", "[수량] >= 3", "[이름]");
        QCOMPARE(column(*sorted, "이름"), (QStringList{"다솜", "하나"}));
        // Two dates lie before the limit, 2023-12-31 and 2022-01-02, and DESC puts the later one
        // first.
        const auto dated =
            snapshot->database().openFiltered("회원#csv", "[가입일] < #2024-01-01#", "[가입일] DESC");
        QCOMPARE(column(*dated, "이름"), (QStringList{"가람", "다솜"}));
    }

    void isReadOnly() {
        const auto snapshot = Snapshot::load(Format::Text, membersCsv(), {TextFormat{u',', true}});
        QCOMPARE(errorOf([&] { snapshot->database().execute("DELETE * FROM [회원#csv]"); }), 3027);
        const auto records = snapshot->database().openRecordset("SELECT * FROM [회원#csv]");
        // Editing is refused at its start, before a value could be set, with the same number as
        // the SQL statement.
        QCOMPARE(errorOf([&] { records->edit(); }), 3027);
    }

    void averySelectionField() {
        const QString path = dir.filePath("labels.avd");
        // DBFCreate gives its files the suffix .dbf, so the table is written under that name and
        // renamed afterwards.
        DBFHandle dbf = DBFCreate(QFile::encodeName(dir.filePath("labels.dbf")).constData());
        DBFAddNativeFieldType(dbf, "PRCNT", 'N', 1, 0);
        DBFAddNativeFieldType(dbf, "F1", 'C', 30, 0);
        const QStringList names{"김철수", "이영희", "박민수"};
        for (int r = 0; r < 3; ++r) {
            // The second record gets 0. The file holds a number, yet the query compares with TRUE,
            // so the loaded field must take 1 as true.
            DBFWriteIntegerAttribute(dbf, r, 0, r == 1 ? 0 : 1);
            DBFWriteStringAttribute(dbf, r, 1, encodeCodePage949(names[r]).constData());
        }
        // Closing writes out what is still buffered, so it comes before the rename.
        DBFClose(dbf);
        QVERIFY(QFile::rename(dir.filePath("labels.dbf"), path));

        const auto snapshot = Snapshot::load(Format::Avery, path);
        const auto selected =
            snapshot->database().openFiltered(engineTableName("labels.avd"), "[PRCNT] = TRUE", "[F1]");
        QCOMPARE(column(*selected, "F1"), (QStringList{"김철수", "박민수"}));
    }

    void progressAndCancel() {
        QString path = dir.filePath("many.txt");
        QByteArray text = "번호\t이름\n";
        for (int i = 0; i < 2500; ++i)
            text += QByteArray::number(i) + "\t이름" + QByteArray::number(i) + "\n";
        writeFile(path, text);
        QList<std::pair<qint64, qint64>> reports;
        const auto snapshot = Snapshot::load(Format::Text, path, {}, {}, [&](qint64 done, qint64 total) {
            reports << std::pair{done, total};
            return true;
        });
        QVERIFY(reports.size() >= 3);
        QCOMPARE(reports.last(), (std::pair<qint64, qint64>{2500, 2500}));
        // Pairs are ordered by their first member, so a sorted list means that the count of
        // records done does not go back.
        QVERIFY(std::is_sorted(reports.begin(), reports.end()));
        QCOMPARE(snapshot->database().openRecordset("SELECT * FROM [many#txt]")->recordCount(), 2500);

        const QString temporary = dir.filePath("tmp");
        QVERIFY(QDir().mkpath(temporary));
        // Temporary files go to an empty folder of the test's own, where leftovers can be seen.
        const QByteArray previous = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporary));
        // The callback returns false from 1000 records on, so the load stops partway through the
        // 2500.
        const int error = errorOf([&] {
            Snapshot::load(Format::Text, path, {}, {}, [](qint64 done, qint64) { return done < 1000; });
        });
        // Restored before the checks, because a failed QCOMPARE leaves the function at once.
        qputenv("TMPDIR", previous);
        QCOMPARE(error, Cancelled);
        QCOMPARE(QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{}); // nothing left
    }

    void chosenSheetOnly() {
        const QString path = dir.filePath("two sheets.xlsx");
        QCOMPARE(runPython("import openpyxl, sys\n"
                           "book = openpyxl.Workbook(); first = book.active; first.title = '회원'\n"
                           "first.append(['이름']); first.append(['김철수'])\n"
                           "other = book.create_sheet('주소'); other.append(['주소', '우편번호'])\n"
                           "other.append(['서울', '06236']); other.append(['부산', '48058'])\n"
                           "book.save(sys.argv[1])",
                           {path}),
                 0);
        // The sheet asked for is the second one, so taking the first sheet by default would fail
        // here.
        const auto snapshot = Snapshot::load(Format::ExcelXml, path, {}, {"주소$"});
        QCOMPARE(snapshot->database().tableNames(), QStringList{"주소$"});
        const auto records = snapshot->database().openRecordset("SELECT * FROM [주소$]");
        // The postcodes are text in the workbook, and 06236 must keep its leading zero.
        QCOMPARE(column(*records, "우편번호"), (QStringList{"06236", "48058"}));
    }

    void unknownTable() {
        // The file is sound and only the table name is wrong, hence 3078 and not the 3274 of an
        // unreadable file.
        QCOMPARE(errorOf([&] { Snapshot::load(Format::Text, membersCsv(), {}, {"다른.csv"}); }), 3078);
    }
};

QTEST_GUILESS_MAIN(SnapshotTest)
#include "tst_snapshot.moc"
