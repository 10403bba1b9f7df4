// Links to foreign sources (workbooks, dBASE, FoxPro, Paradox and Avery tables, HTML, delimited text and real
// Access files), read into read-only snapshots.

#include "LinkHarness.h"
#include "ScriptedListChooser.h"
#include "SourceFixtures.h"
#include "db/Recordset.h"
#include "lists/DesignLink.h"
#include "lists/ListLink.h"
#include "lists/ListRecordSource.h"
#include "lists/SourceKinds.h"
#include "prompt/ScriptedPrompter.h"
#include "render/RecordField.h"
#include "sources/Snapshot.h"
#include "text/KoreanText.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace drenvik;
using namespace tamion::sources::fixtures;
using tamion::ScriptedPrompter;

namespace {

const QString Name = QStringLiteral("이름");
const QString Address = QStringLiteral("주소");
const QString Postcode = QStringLiteral("우편번호");

// The shared folder beside the source tree, or where TAMION_SHARED_DIR points (a worktree elsewhere).
QString jetFixture(const QString& name) {
    // The variable wins over the path compiled in; the default is used only when the variable is
    // not set at all.
    return qEnvironmentVariable("TAMION_SHARED_DIR", QStringLiteral(TAMION_SHARED_DIR)) +
           QStringLiteral("/fixtures/jet/") + name;
}

// The names of a recordset's field `field`, record by record.
QStringList column(tamion::db::Recordset& recordset, const QString& field) {
    // Walks the recordset itself, so its current record is past the end afterwards.
    QStringList values;
    for (recordset.moveFirst(); !recordset.eof(); recordset.moveNext())
        values << recordset.value(field).toString();
    return values;
}

// Writes the five address records as a file of `kind` named `fileName` in `folder`.
void writeAddresses(qint16 kind, const QString& path) {
    // Kinds that differ only in version share one writer, so their rows test the choice of kind
    // and reader, not different bytes. The dBASE and FoxPro kinds all reach the default branch.
    switch (kind) {
    case dbExcel3:
    case dbExcel4:
    case dbExcel5:
    case dbExcel97:
    case dbExcelXml:
        writeAddressWorkbook(path, QStringLiteral("주소록"));
        break;
    case dbParadox3:
    case dbParadox4:
    case dbParadox5:
        writeAddressParadox(path);
        break;
    case dbHtml:
        writeAddressHtml(path);
        break;
    default:
        writeAddressDbf(path);
        break;
    }
}

// The same five records as an Avery data file: its columns are named by its .axd file.
void writeAveryAddresses(const QString& path, bool withNames) {
    // Record 1 is the only one left unselected, so a filter on the selection must give four of the
    // five records.
    QList<AveryRow> rows;
    for (qsizetype i = 0; i < addressRecords().size(); ++i)
        rows << AveryRow{i != 1, addressRecords()[i]}; // 이영희 is not selected
    writeAvery(path, rows);
    if (withNames) writeAveryNames(path, addressFields());
}

} // namespace

// Each test function builds its own LinkHarness, so no link carries over from one to the next. The
// temporary folder does last for the whole run, which is why the rows write files of different
// names.
class TestForeignLinks : public QObject {
    Q_OBJECT
private slots:
    // When this check fails, Qt Test skips the test functions, which could not write their files
    // anyway.
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void textFiles_data();
    void textFiles();
    void realAccessFiles_data();
    void realAccessFiles();
    void wrongFormat_data();
    void wrongFormat();
    void cancelledLoadSaysSo();
    void cancelledDelimiterKeepsTheLink();
    void everyKindOpensThroughItsReader_data();
    void everyKindOpensThroughItsReader();
    void sheetChoice_data();
    void sheetChoice();
    void kindChosenInTheDialog_data();
    void kindChosenInTheDialog();
    void averyFile();
    void averyFileWithoutItsNameFile();

private:
    QTemporaryDir dir_;
};

void TestForeignLinks::textFiles_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    // 0 is tab, 1 is comma and 2 is the user's own delimiter, which is the only case where sepChr
    // is filled.
    QTest::addColumn<int>("delimit");
    QTest::addColumn<QString>("sepChr");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QString>("connect");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("current");

    // The mark at the head must not end up in the first field name: the expected name is plain 이름.
    QTest::newRow("comma with a header, UTF-8 with BOM")
        << "주소록.csv"
        << QByteArray("\xEF\xBB\xBF") + QStringLiteral("이름,주소\r\n김철수,서울\r\n이영희,부산\r\n").toUtf8()
        << 1 << "" << true << "Text;Format = CSVDelimited;ColNameHeader =True" << QStringList{"이름", "주소"}
        << "김철수";
    // Without a header the fields are named F1 and F2, and the first line is already a record. 똠
    // exists in code page 949 but not in the smaller KS X 1001 set, so decoding with the narrower
    // set would lose it.
    QTest::newRow("tab without a header, code page 949")
        << "명단.txt" << tamion::encodeCodePage949(QStringLiteral("똠방각하\t서울\n홍길동\t부산\n")) << 0
        << "" << false << "Text;Format = TabDelimited;ColNameHeader =False" << QStringList{"F1", "F2"}
        << "똠방각하";
    // The delimiter itself is written into the connect string, in the brackets after Delimited.
    QTest::newRow("a delimiter of the user's own, UTF-8")
        << "거래처.txt" << QStringLiteral("상호;전화\n한빛;02-1234\n").toUtf8() << 2 << ";" << true
        << "Text;Format = Delimited(;);ColNameHeader =True" << QStringList{"상호", "전화"} << "한빛";
}

void TestForeignLinks::textFiles() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(int, delimit);
    QFETCH(QString, sepChr);
    QFETCH(bool, header);
    QFETCH(QString, connect);
    QFETCH(QStringList, fields);
    QFETCH(QString, current);

    const QString path = dir_.filePath(fileName);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    LinkHarness h;
    // This is the answer the delimiter window gives when the link asks for the format; the connect
    // string below is built from it.
    h.chooser.textFormat = TextFormat{delimit, sepChr, header};
    h.list.wlOpenList(path, dbText, {});

    QVERIFY2(h.prompter.shown().isEmpty(), qPrintable(h.prompter.shownTexts().join(u'|')));
    QCOMPARE(h.chooser.textFormatAsked, 1);
    QVERIFY(h.link.DataUsed);
    QCOMPARE(h.link.DBType, qint16(dbText));
    QCOMPARE(h.link.DataDBPath, dir_.path()); // the folder is the database
    QCOMPARE(h.link.DataTblName, fileName);   // the file is the table
    // The connect string records the delimiter and the header choice in the design's link, so both
    // have to match the answer given above.
    QCOMPARE(h.link.DBConnectStr, connect);
    QCOMPARE(h.list.fieldNames(false), fields);
    QCOMPARE(ListRecordSource(h.list).fieldValue(fields[0])->toString(), current);

    QVERIFY(h.list.isReadOnly());
    // Asking to write is refused and also tells the user, while isReadOnly() above shows nothing:
    // the message list holds this one entry.
    QVERIFY(!h.list.ensureWritable());
    QCOMPARE(h.prompter.shownTexts(), QStringList{ReadOnlyListMessage});

    h.list.wlCloseList();
    QVERIFY(!h.list.ListDatabase());
}

void TestForeignLinks::realAccessFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QStringList>("firstFields");
    // A field position counted from 0: in the first row 1 is CustomerID, the second of the fields
    // listed.
    QTest::addColumn<int>("probeAt");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("Jet 3 with a non-ASCII table name")
        << "nwind.mdb"
        << "Umsätze" << QStringList{"Order Details", "Orders",    "Products",  "Shippers", "Categories",
                                    "Customers",     "Employees", "Suppliers", "Umsätze"}
        << QStringList{"OrderID", "CustomerID", "EmployeeID", "OrderDate"} << 1
        << QVariant(QStringLiteral("LILAS"));
    // The empty list of first fields makes that comparison pass for this file; its check is the
    // date in field 1.
    QTest::newRow("Jet 4 with dates") << "DateTestDatabase.mdb"
                                      << "DateTest" << QStringList{"DateTest"} << QStringList{} << 1
                                      << QVariant(QDateTime(QDate(2021, 12, 2), QTime(0, 0)));
}

void TestForeignLinks::realAccessFiles() {
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(QStringList, tables);
    QFETCH(QStringList, firstFields);
    QFETCH(int, probeAt);
    QFETCH(QVariant, value);
    const QString path = jetFixture(file);
    // The files live outside the source tree, so their absence skips the row instead of failing
    // it.
    if (!QFileInfo::exists(path))
        QSKIP("the Access files of the shared fixtures folder are not here (set TAMION_SHARED_DIR)");

    LinkHarness h;
    h.chooser.table = table;
    QVERIFY(h.list.wlOpenDataSource(path, dbAccess));
    QVERIFY2(h.prompter.shown().isEmpty(), qPrintable(h.prompter.shownTexts().join(u'|')));
    QCOMPARE(h.chooser.offeredTables, tables); // no system table is offered
    QCOMPARE(h.link.DataTblName, table);
    QCOMPARE(h.link.DataDBPath, path);
    // Only as many names are compared as the row lists, so the table may have further fields.
    QCOMPARE(h.list.fieldNames(true).mid(0, firstFields.size()), firstFields);
    const auto read = ListRecordSource(h.list).fieldValueAt(probeAt);
    QVERIFY(read.has_value());
    // Both sides are turned into QDateTime, so the dates are compared as moments rather than as
    // variants.
    if (value.typeId() == QMetaType::QDateTime)
        QCOMPARE(read->toDateTime(), value.toDateTime());
    else
        QCOMPARE(*read, value);
    QVERIFY(h.list.isReadOnly());

    h.list.wlCloseList();
    QVERIFY(!h.list.ListDatabase());
    // Once the list is closed a read gives no value, rather than the last record's.
    QVERIFY(!ListRecordSource(h.list).fieldValueAt(probeAt));
}

void TestForeignLinks::wrongFormat_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    // The length is given because the bytes contain a zero, at which a plain C string would end: 4
    // characters of text and 4 control bytes make 8.
    QTest::newRow("binary data as text") << "binary.csv" << QByteArray("a,b\n\0\1\2\3", 8) << int(dbText);
    // 4 + 15 + 4077 bytes make 4096: the signature is right, so it takes more than a look at the
    // head to refuse the file.
    QTest::newRow("Jet signature, then noise")
        << "damaged.mdb" << QByteArray(4, '\0') + QByteArray("Standard Jet DB") + QByteArray(4077, 'x')
        << int(dbAccess);
    QTest::newRow("text named .mdb") << "text.mdb" << QByteArray("이름,주소\n") << int(dbAccess);
    const QByteArray words("this is not a table at all, only some words in a file");
    QTest::newRow("text named .xls") << "damaged.xls" << words << int(dbExcel97);
    // The four bytes open a zip entry, as in a real .xlsx, but only zeros follow.
    QTest::newRow("zip head named .xlsx")
        << "damaged.xlsx" << QByteArray("PK\3\4") + QByteArray(40, '\0') << int(dbExcelXml);
    // 32 bytes are the length of a dBASE file header, so the file ends before any field is
    // described.
    QTest::newRow("dBASE header only") << "damaged.dbf" << QByteArray(32, '\x03') << int(dbDBase4);
    QTest::newRow("FoxPro table of words") << "damaged2.dbf" << words << int(dbFoxPro26);
    QTest::newRow("text named .db") << "DAMAGED.DB" << words << int(dbParadox4);
    QTest::newRow("Avery data of words") << "damaged.avd" << words << int(dbAvery);
    // Readable HTML is refused as well when it holds no table to link.
    QTest::newRow("page without a table")
        << "damaged.html" << QByteArray("<html><body><p>목록 없음</p></body></html>") << int(dbHtml);
}

void TestForeignLinks::wrongFormat() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    const QString path = dir_.filePath(fileName);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Without a name file the link would add its own warning, and the message list below would no
    // longer match.
    if (kind == dbAvery) writeAveryNames(path, {Name}); // only the data file is damaged

    LinkHarness h;
    // A table name is ready in case the link asks for one, so an empty choice cannot be the cause
    // of the failure.
    h.chooser.table = QStringLiteral("anything");
    QVERIFY(!h.list.wlOpenDataSource(path, qint16(kind), TextFormat{TextFormat::Comma, {}, true}));
    // All kinds must end in this single message, whichever reader found the damage; comparing the
    // whole list also rules out a second one.
    QCOMPARE(h.prompter.shownTexts(),
             QStringList{
                 QStringLiteral("지정된 파일 형식이 잘못되었습니다.다른 파일 형식을 선택해서 시도해 주시기 "
                                "바랍니다.\n\n가져오기를 중단합니다.")});
    QCOMPARE(h.prompter.shown()[0].title, QStringLiteral("데이타 파일 읽어오기 오류"));
    QVERIFY(!h.link.DataUsed);
}

void TestForeignLinks::cancelledLoadSaysSo() {
    const QString path = dir_.filePath(QStringLiteral("cancel.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("a,b\n1,2\n");
    file.close();

    LinkHarness h;
    int reports = 0;
    // Returning false asks the load to stop. The count of 1 below shows that progress is not
    // reported again after that.
    h.list.setLoadProgress([&reports](qint64, qint64) {
        ++reports;
        return false;
    });
    QVERIFY(!h.list.wlOpenDataSource(path, dbText, TextFormat{TextFormat::Comma, {}, true}));
    QCOMPARE(reports, 1);
    QCOMPARE(h.prompter.shownTexts(), QStringList{QStringLiteral("파일 열기를 취소했습니다.")});
    // The user's own cancel is reported as information, and the link stays unused just as after a
    // failed load.
    QCOMPARE(h.prompter.shown()[0].icon, tamion::MsgIcon::Information);
    QVERIFY(!h.link.DataUsed);
    QVERIFY(!h.list.ListDatabase());
}

void TestForeignLinks::cancelledDelimiterKeepsTheLink() {
    QStringList paths;
    // Both files hold the same text, so only their paths tell the two links apart.
    for (const QString name : {QStringLiteral("first.csv"), QStringLiteral("second.csv")}) {
        paths << dir_.filePath(name);
        QFile file(paths.last());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("이름,주소\n홍길동,서울\n");
    }
    LinkHarness h;
    h.chooser.textFormat = TextFormat{TextFormat::Comma, {}, true};
    h.list.wlOpenList(paths[0], dbText, {});
    QVERIFY(h.link.DataUsed);
    // A copy of the whole link, to show later that no part of it was changed by the cancelled
    // opening.
    const DataLink before = h.link;
    int opened = 0;
    // Connected after the first opening, so the counter sees only what the second one does.
    connect(&h.list, &ListLink::listOpened, this, [&opened] { ++opened; });

    h.chooser.textFormat = std::nullopt; // 취소 in the delimiter window
    h.list.wlOpenList(paths[1], dbText, {QStringLiteral("이름")});
    // One question for each opening: the second was really asked and cancelled, not skipped.
    QCOMPARE(h.chooser.textFormatAsked, 2);
    QCOMPARE(h.link, before);
    QCOMPARE(opened, 0);
    QVERIFY(h.prompter.shown().isEmpty());
    // The record can still be read, so the cancel left the live recordset open as well as the
    // stored link.
    QCOMPARE(ListRecordSource(h.list).fieldValue(QStringLiteral("이름"))->toString(),
             QStringLiteral("홍길동"));
}

void TestForeignLinks::everyKindOpensThroughItsReader_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("table"); // chosen among the file's tables; empty: the file is the table
    QTest::addColumn<QString>("connect");
    // A sheet is offered as a table under its name with a dollar sign added; the workbook itself
    // is written with the plain 주소록.
    const QString sheet = QStringLiteral("주소록$");
    QTest::newRow("Excel 3.0") << int(dbExcel3) << "주소록3.xls" << sheet << "Excel 3.0;HDR =True;";
    QTest::newRow("Excel 4.0") << int(dbExcel4) << "주소록4.xls" << sheet << "Excel 4.0;HDR =True;";
    QTest::newRow("Excel 5.0") << int(dbExcel5) << "주소록5.xls" << sheet << "Excel 5.0;HDR =True;";
    // Shares its connect string with Excel 5.0, so the string alone cannot tell the two apart;
    // DBType has to.
    QTest::newRow("Excel 97/2000") << int(dbExcel97) << "주소록97.xls" << sheet << "Excel 5.0;HDR =True;";
    QTest::newRow("Excel workbook") << int(dbExcelXml) << "주소록.xlsx" << sheet
                                    << "Excel 12.0 Xml;HDR =True;";
    QTest::newRow("dBASE III") << int(dbDBase3) << "주소록3.dbf"
                               << ""
                               << "dBASE III;";
    QTest::newRow("dBASE IV") << int(dbDBase4) << "주소록4.dbf"
                              << ""
                              << "dBASE IV;";
    QTest::newRow("dBASE 5") << int(dbDBase5) << "주소록5.dbf"
                             << ""
                             << "dBASE 5.0;";
    // The upper-case name must come back unchanged as the table name, since the test compares it
    // with the file name as given.
    QTest::newRow("FoxPro 2.0") << int(dbFoxPro20) << "FOX20.DBF"
                                << ""
                                << "FoxPro 2.0;";
    QTest::newRow("FoxPro 2.5") << int(dbFoxPro25) << "fox25.dbf"
                                << ""
                                << "FoxPro 2.5;";
    QTest::newRow("FoxPro 2.6") << int(dbFoxPro26) << "fox26.dbf"
                                << ""
                                << "FoxPro 2.6;";
    QTest::newRow("Paradox 3.x") << int(dbParadox3) << "ADDR3.DB"
                                 << ""
                                 << "Paradox 3.x;";
    QTest::newRow("Paradox 4.x") << int(dbParadox4) << "ADDR4.DB"
                                 << ""
                                 << "Paradox 4.x;";
    QTest::newRow("Paradox 5.x") << int(dbParadox5) << "주소록5.db"
                                 << ""
                                 << "Paradox 5.x;";
    // The name Table1 is offered for the page's table, so HTML goes through the table choice like
    // a workbook.
    QTest::newRow("HTML") << int(dbHtml) << "주소록.html"
                          << "Table1"
                          << "HTML Import;";
}

void TestForeignLinks::everyKindOpensThroughItsReader() {
    QFETCH(int, kind);
    QFETCH(QString, fileName);
    QFETCH(QString, table);
    QFETCH(QString, connect);
    const QString path = dir_.filePath(fileName);
    writeAddresses(qint16(kind), path);

    LinkHarness h;
    h.chooser.table = table;
    int reports = 0; // the window that opens a list shows the load's progress
    // Returning true lets the load go on; each kind has to report at least once.
    h.list.setLoadProgress([&reports](qint64, qint64) {
        ++reports;
        return true;
    });
    QVERIFY(h.list.wlOpenDataSource(path, qint16(kind)));
    QVERIFY2(h.prompter.shown().isEmpty(), qPrintable(h.prompter.shownTexts().join(u'|')));
    QVERIFY(reports > 0);
    QVERIFY(h.link.DataUsed);
    QCOMPARE(h.link.DBType, qint16(kind));
    QCOMPARE(h.link.DBConnectStr, connect);
    QVERIFY(h.link.DataFilter.isEmpty());
    if (table.isEmpty()) { // the folder is the database, the file the table
        // No table question was asked, because a file that is itself the table leaves nothing to
        // choose.
        QVERIFY(h.chooser.offeredTables.isEmpty());
        QCOMPARE(h.link.DataDBPath, dir_.path());
        QCOMPARE(h.link.DataTblName, fileName);
    } else {
        QVERIFY(h.chooser.offeredTables.contains(table));
        QCOMPARE(h.link.DataDBPath, path);
        QCOMPARE(h.link.DataTblName, table);
    }

    // The field list and the current record, as field codes read it.
    QCOMPARE(h.list.fieldNames(false), addressFields());
    QCOMPARE(h.list.fieldNames(true), addressFields());
    // Kept until after wlCloseList(), where the same object must find no value any more.
    const ListRecordSource record(h.list);
    QCOMPARE(record.fieldValue(Name)->toString(), QStringLiteral("김철수"));
    QCOMPARE(record.fieldValue(Postcode)->toString(), QStringLiteral("06236")); // a code keeps its zero
    // An unknown field gives an empty optional, not an empty text, so a caller can tell a missing
    // field from a blank one.
    QVERIFY(!record.fieldValue(QStringLiteral("전화")));
    QCOMPARE(h.list.ListRecordset()->recordCount(), 5);

    // Record selection and sorting run on the engine's copy of the table.
    tamion::db::Database& database = *h.list.ListDatabase();
    // Filters run on the copy, whose table name is derived from the linked one by
    // engineTableName(); DataTblName is the name stored in the design.
    const QString engineTable = tamion::sources::engineTableName(h.link.DataTblName);
    // The asterisk is the wildcard here, as in Jet: the pattern takes addresses that begin with
    // 부산.
    auto busan = database.openFiltered(engineTable, QStringLiteral("[주소] LIKE '부산*'"));
    QCOMPARE(column(*busan, Name), QStringList{QStringLiteral("이영희")});
    // An empty filter keeps all five records, so only the sorting is tested. The codes are text of
    // equal length, which makes text order the same as number order and puts 06236 last.
    auto sorted = database.openFiltered(engineTable, {}, QStringLiteral("[우편번호] DESC"));
    QCOMPARE(column(*sorted, Postcode), (QStringList{"61945", "48058", "41911", "21556", "06236"}));
    // Filter and sorting together: 61945, 48058 and 41911 are above 40000, and their three records
    // then come in order of name, not of code.
    auto both =
        database.openFiltered(engineTable, QStringLiteral("[우편번호] > '40000'"), QStringLiteral("[이름]"));
    QCOMPARE(column(*both, Name), (QStringList{"박민수", "이영희", "정하늘"}));

    QVERIFY(h.list.isReadOnly());
    h.list.wlCloseList();
    QVERIFY(!h.list.ListDatabase());
    QVERIFY(!record.fieldValue(Name));
}

void TestForeignLinks::sheetChoice_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("xls") << int(dbExcel97) << "시트.xls";
    QTest::newRow("xlsx") << int(dbExcelXml) << "시트.xlsx";
}

void TestForeignLinks::sheetChoice() {
    QFETCH(int, kind);
    QFETCH(QString, fileName);
    const QString path = dir_.filePath(fileName);
    // The name given is that of the address sheet; the workbook also has a Sheet2 with the single
    // field 코드 and two records.
    writeAddressWorkbook(path, QStringLiteral("Sheet1"));

    LinkHarness h;
    h.chooser.table = QStringLiteral("Sheet2$");
    QVERIFY(h.list.wlOpenDataSource(path, qint16(kind)));
    QCOMPARE(h.chooser.offeredTables, (QStringList{"Sheet1$", "Sheet2$"})); // as Jet named the sheets
    QCOMPARE(h.link.DataTblName, QStringLiteral("Sheet2$"));
    QCOMPARE(h.list.fieldNames(false), QStringList{QStringLiteral("코드")});
    QCOMPARE(ListRecordSource(h.list).fieldValue(QStringLiteral("코드"))->toString(), QStringLiteral("A-1"));
    QCOMPARE(h.list.ListRecordset()->recordCount(), 2);

    // The same link is opened again without closing it first; the table, fields and records must
    // all be those of the other sheet.
    h.chooser.table = QStringLiteral("Sheet1$");
    QVERIFY(h.list.wlOpenDataSource(path, qint16(kind)));
    QCOMPARE(h.link.DataTblName, QStringLiteral("Sheet1$"));
    QCOMPARE(h.list.fieldNames(false), addressFields());
    QCOMPARE(h.list.ListRecordset()->recordCount(), 5);

    // Choosing no table fails with a message and leaves the link unused, unlike a cancel in the
    // delimiter window, which keeps the old link.
    h.chooser.table.clear(); // nothing picked
    QVERIFY(!h.list.wlOpenDataSource(path, qint16(kind)));
    QCOMPARE(h.prompter.shownTexts(),
             QStringList{QStringLiteral("선택한 테이블이 없거나, 테이블을 선택하지 않았습니다.")});
    QVERIFY(!h.link.DataUsed);
}

void TestForeignLinks::kindChosenInTheDialog_data() {
    QTest::addColumn<QString>("fileName");
    // The position of the entry picked in the file dialog's type list; it decides the kind, as
    // .dbf alone could be dBASE or FoxPro.
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("table");
    QTest::newRow("FoxPro 2.5: a .dbf") << "dialog.dbf" << 15 << int(dbFoxPro25) << "dialog.dbf";
    QTest::newRow("the last entry: an .xlsx, kind 20") << "dialog.xlsx" << 20 << int(dbExcelXml) << "주소록$";
}

void TestForeignLinks::kindChosenInTheDialog() {
    QFETCH(QString, fileName);
    QFETCH(int, filterIndex);
    QFETCH(int, kind);
    QFETCH(QString, table);
    const QString path = dir_.filePath(fileName);
    writeAddresses(qint16(kind), path);

    LinkHarness h;
    h.chooser.table = table;
    h.prompter.queueFile(path, filterIndex);
    // The empty path brings up the file dialog, which takes the queued answer. The kind passed
    // here is not the one that ends up in the link: that comes from the filter index.
    h.list.wlOpenList({}, dbListFile, {});
    QVERIFY2(h.prompter.shown().isEmpty(), qPrintable(h.prompter.shownTexts().join(u'|')));
    QVERIFY(h.link.DataUsed);
    QCOMPARE(h.link.DBType, qint16(kind));
    QCOMPARE(h.link.DBConnectStr, kindConnectString(qint16(kind)));
    QCOMPARE(h.link.DataTblName, table);
    QCOMPARE(ListRecordSource(h.list).fieldValue(Name)->toString(), QStringLiteral("김철수"));
}

void TestForeignLinks::averyFile() {
    const QString path = dir_.filePath(QStringLiteral("labels.avd"));
    writeAveryAddresses(path, true);

    LinkHarness h;
    QVERIFY(h.list.wlOpenDataSource(path, dbAvery));
    QVERIFY2(h.prompter.shown().isEmpty(), qPrintable(h.prompter.shownTexts().join(u'|')));
    QCOMPARE(h.link.DBType, qint16(dbAvery));
    // The connect string is the one of dBASE IV, so DBType is what marks the link as Avery.
    QCOMPARE(h.link.DBConnectStr, QStringLiteral("dBASE IV;"));
    QCOMPARE(h.link.DataDBPath, dir_.path());
    QCOMPARE(h.link.DataTblName, QStringLiteral("labels.avd"));

    // The columns are known by the names of the .axd file; slot 0, the selection PRCNT, is 인쇄선택.
    QCOMPARE(h.list.AveryNames().mid(0, 4), (QStringList{"인쇄선택", "이름", "주소", "우편번호"}));
    QCOMPARE(h.list.fieldNames(false), addressFields()); // slots without a name are left out
    const ListRecordSource record(h.list);
    RenderData data;
    // Reads through the render data as a label does: the name 이름 has to be resolved to its Avery
    // column, which is called F1 in the table.
    applyLink(data, record);
    QCOMPARE(currentFieldValue(data, Name)->toString(), QStringLiteral("김철수"));
    QCOMPARE(currentFieldValue(data, Postcode)->toString(), QStringLiteral("06236"));
    QCOMPARE(*currentFieldValue(data, QStringLiteral("인쇄선택")), QVariant(true));
    // The same selection value read by position: 0 is the PRCNT slot and the names start at 1.
    QCOMPARE(*record.fieldValueAt(0), QVariant(true));

    // PRCNT is a yes/no field: record selection picks the selected records by it.
    auto selected = h.list.ListDatabase()->openFiltered(tamion::sources::engineTableName(h.link.DataTblName),
                                                        QStringLiteral("[PRCNT] = TRUE"));
    // Five records less the unselected 이영희.
    QCOMPARE(selected->recordCount(), 4);
    // In the engine's copy the column is still F1; the Avery names are not its column names, so a
    // filter or a read there must use the column's own name.
    QCOMPARE(column(*selected, QStringLiteral("F1")), (QStringList{"김철수", "박민수", "최지우", "정하늘"}));

    // A linked design moved to it in the dialog: its names are checked against the Avery names.
    h.prompter.queueFile(path, 2);
    // The last argument holds the field names the design uses. Of the three only 전화 is missing in
    // the new list, so one message names it, and the link is made all the same.
    h.list.wlOpenList({}, dbListFile, {Name, QStringLiteral("전화"), Postcode});
    QCOMPARE(
        h.prompter.shownTexts(),
        QStringList{QStringLiteral(" '전화' 필드가 새로운 목록에는 존재하지 않습니다.\n"
                                   "출력시에 존재하지 않는 필드는 출력시에 데이타 없음이라고 표시 됩니다.")});
    QVERIFY(h.link.DataUsed);
}

void TestForeignLinks::averyFileWithoutItsNameFile() {
    const QString named = dir_.filePath(QStringLiteral("named.avd"));
    writeAveryAddresses(named, true);
    const QString bare = dir_.filePath(QStringLiteral("bare.avd"));
    writeAveryAddresses(bare, false);

    LinkHarness h;
    // The first file is opened only so that names are already loaded when the second one turns out
    // to have none.
    QVERIFY(h.list.wlOpenDataSource(named, dbAvery));
    const QStringList before = h.list.AveryNames();
    // The missing name file is a warning, not a failure: the call still returns true.
    QVERIFY(h.list.wlOpenDataSource(bare, dbAvery));
    QCOMPARE(h.prompter.shownTexts(),
             QStringList{QStringLiteral("에버리 데이타 필드 이름 파일을 찾을 수 없습니다.")});
    QCOMPARE(h.prompter.shown()[0].icon, tamion::MsgIcon::Warning);
    // The list opens with the names read before.
    QVERIFY(h.link.DataUsed);
    QCOMPARE(h.link.DataTblName, QStringLiteral("bare.avd"));
    QCOMPARE(h.list.AveryNames(), before);
    // Position 1 is the first named column, so the data of the new file can be read although its
    // names came from the other one.
    QCOMPARE(ListRecordSource(h.list).fieldValueAt(1)->toString(), QStringLiteral("김철수"));
}

QTEST_GUILESS_MAIN(TestForeignLinks)
#include "tst_foreign_links.moc"
