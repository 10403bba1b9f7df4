/*
 * Checks the rules that map a list's kind to its file filter, connect string, table handling and
 * status text, and an engine's error number to the message shown. Nearly all expected values are
 * literal strings compared character for character, so a change of spacing or punctuation in the
 * tested functions fails here. Most tests are table driven: a data function fills rows, and the
 * test of the same name fetches one row per run and calls plain functions with it. No list file is
 * opened and no state passes from one test to the next.
 */
#include "lists/DataState.h"
#include "lists/OpenFailure.h"
#include "lists/SourceKinds.h"
#include "prompt/ScriptedPrompter.h"

#include <QTest>

using namespace drenvik;
using tamion::MsgIcon;

class TestSourceKinds : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with its rows through the name plus "_data", so both must be renamed
    // together. QFETCH also needs the exact column type and name, which is why enum values are
    // cast to int in the rows and narrowed back with qint16 in the tests.
    void filterListPutsEachKindAtItsPosition_data();
    void filterListPutsEachKindAtItsPosition();
    void connectStrings_data();
    void connectStrings();
    void textConnectStrings_data();
    void textConnectStrings();
    void tableStyles();
    void systemFields_data();
    void systemFields();
    void filesNamedAloneOpenAsTheirKind_data();
    void filesNamedAloneOpenAsTheirKind();
    void failureMessages_data();
    void failureMessages();
    void failureReportCarriesTheTitle();
    void statusText_data();
    void statusText();
};

// Up to position 18 the sampled rows have position equal to kind. Keeping both columns lets the
// last row show where the two part.
void TestSourceKinds::filterListPutsEachKindAtItsPosition_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("list file") << 0 << 0 << "타미온 데이타 파일(*.adb)"
                               << "*.adb";
    QTest::newRow("avery") << 1 << 1 << "에버리 데이타 파일(*.avd)"
                           << "*.avd";
    QTest::newRow("access, 2007 and later too") << 2 << 2 << "Microsoft 엑세스(*.mdb)"
                                                << "*.mdb;*.accdb";
    QTest::newRow("excel 97") << 6 << 6 << "Excel 97/2000(*.xls)"
                              << "*.xls";
    QTest::newRow("dbase III") << 7 << 7 << "dBASE III(*.dbf)"
                               << "*.dbf";
    QTest::newRow("paradox 5") << 12 << 12 << "Paradox 5.x(*.db)"
                               << "*.db";
    // FoxPro tables are .dbf files: the captions stay, the pattern finds them.
    QTest::newRow("foxpro 2.0") << 13 << 13 << "FoxPro 2.0(*.db)"
                                << "*.dbf";
    QTest::newRow("foxpro 2.6") << 15 << 15 << "FoxPro 2.6(*.db)"
                                << "*.dbf";
    QTest::newRow("html") << 16 << 16 << "HTML(*.htm, *.html)"
                          << "*.htm;*.html";
    QTest::newRow("text") << 17 << 17 << "Text(*.txt, *.csv)"
                          << "*.txt;*.csv";
    QTest::newRow("control data") << 18 << 18 << "케스탈데이타(*.kdb)"
                                  << "*.kdb";
    // Kind 19 is ODBC, which has no entry in the dialog, so the list closes up: position 19 yields
    // kind 20. Using the position directly as a kind would open a workbook as an ODBC source.
    QTest::newRow("workbook after the control's data, not at its kind")
        << 19 << 20 << "Excel 2007 이상(*.xlsx)"
        << "*.xlsx";
}

void TestSourceKinds::filterListPutsEachKindAtItsPosition() {
    QFETCH(int, position);
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, pattern);
    const QStringList parts = openListFilter().split(u'|');
    QCOMPARE(parts.size(), 2 * OpenDialogEntries + 1); // the list ends in "|"
    // Captions and patterns alternate, so an entry starts at twice its position: for position 6,
    // piece 12 is the Excel 97 caption and piece 13 is "*.xls".
    QCOMPARE(parts[2 * position], caption);
    QCOMPARE(parts[2 * position + 1], pattern);
    QCOMPARE(kindFilter(qint16(kind)), caption + u'|' + pattern + u'|');
    QCOMPARE(kindOfFilterPosition(position), qint16(kind));
    // The closing "|" leaves an empty last piece after the split; it must not turn into an
    // additional Qt name filter.
    QCOMPARE(tamion::qtNameFilters(openListFilter()).size(), OpenDialogEntries);
    QVERIFY(kindFilter(dbOdbc).isEmpty()); // ODBC has its own command
    // Positions just outside the list, on either side, give -1 rather than a neighbouring kind.
    QCOMPARE(kindOfFilterPosition(-1), qint16(-1));
    QCOMPARE(kindOfFilterPosition(OpenDialogEntries), qint16(-1));
}

// The kind alone decides these strings. Kinds may share a driver's name with another format: kind
// 1 connects as dBASE IV and kind 6 as Excel 5.0. The space before the equals sign in "HDR =True"
// is part of the expected text.
void TestSourceKinds::connectStrings_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("connect");
    QTest::newRow("list file") << 0 << ";";
    QTest::newRow("avery") << 1 << "dBASE IV;";
    QTest::newRow("access") << 2 << ";";
    QTest::newRow("excel 3") << 3 << "Excel 3.0;HDR =True;";
    QTest::newRow("excel 97 as excel 5") << 6 << "Excel 5.0;HDR =True;";
    QTest::newRow("dbase 5") << 9 << "dBASE 5.0;";
    QTest::newRow("paradox 4") << 11 << "Paradox 4.x;";
    QTest::newRow("foxpro 2.0") << 13 << "FoxPro 2.0;";
    QTest::newRow("html, as Jet's HTML driver") << 16 << "HTML Import;";
    QTest::newRow("excel workbook") << 20 << "Excel 12.0 Xml;HDR =True;";
    QTest::newRow("control data, no password kept") << 18 << ";PWD=";
    QTest::newRow("odbc") << 19 << "ODBC;";
}

void TestSourceKinds::connectStrings() {
    QFETCH(int, kind);
    QFETCH(QString, connect);
    QCOMPARE(kindConnectString(qint16(kind)), connect);
}

// The delimiter number picks the format: 0 is tab, 1 is comma, 2 puts the given character in
// parentheses, so ";" becomes "Delimited(;)". Unlike most of the kind strings, these do not end in
// a semicolon.
void TestSourceKinds::textConnectStrings_data() {
    QTest::addColumn<int>("delimit");
    QTest::addColumn<QString>("sepChr");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QString>("connect");
    QTest::newRow("comma with header") << 1 << "" << true << "Text;Format = CSVDelimited;ColNameHeader =True";
    QTest::newRow("tab without header")
        << 0 << "" << false << "Text;Format = TabDelimited;ColNameHeader =False";
    QTest::newRow("own delimiter") << 2 << ";" << true << "Text;Format = Delimited(;);ColNameHeader =True";
}

void TestSourceKinds::textConnectStrings() {
    QFETCH(int, delimit);
    QFETCH(QString, sepChr);
    QFETCH(bool, header);
    QFETCH(QString, connect);
    QCOMPARE(textConnectString(TextFormat{delimit, sepChr, header}), connect);
}

// Needing a file is a separate question from the table style: Access and Excel both hold several
// tables, yet only the Excel kinds need a file here.
void TestSourceKinds::tableStyles() {
    QCOMPARE(kindTableStyle(dbListFile), TableStyle::Fixed);
    QCOMPARE(kindTableStyle(dbKestal), TableStyle::Fixed);
    QCOMPARE(kindTableStyle(dbAccess), TableStyle::Several);
    QCOMPARE(kindTableStyle(dbExcel97), TableStyle::Several);
    QCOMPARE(kindTableStyle(dbText), TableStyle::FileIsTable);
    QCOMPARE(kindTableStyle(dbDBase4), TableStyle::FileIsTable);
    QCOMPARE(kindTableStyle(dbAvery), TableStyle::FileIsTable);
    QCOMPARE(kindTableStyle(dbParadox3), TableStyle::FileIsTable);
    QCOMPARE(kindTableStyle(dbFoxPro25), TableStyle::FileIsTable);
    QCOMPARE(kindTableStyle(dbHtml), TableStyle::Several); // each table of the page
    QCOMPARE(kindTableStyle(dbExcelXml), TableStyle::Several);
    QVERIFY(kindNeedsFile(dbListFile));
    QVERIFY(kindNeedsFile(dbExcel5));
    QVERIFY(kindNeedsFile(dbHtml));
    QVERIFY(kindNeedsFile(dbExcelXml));
    QVERIFY(!kindNeedsFile(dbParadox4));
    QVERIFY(!kindNeedsFile(dbAccess));
    QVERIFY(!kindNeedsFile(dbText));
}

void TestSourceKinds::systemFields_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("system");
    QTest::newRow("serial") << "일련번호" << true;
    QTest::newRow("select") << "인쇄선택" << true;
    QTest::newRow("copies") << "인쇄매수" << true;
    QTest::newRow("user field") << "이름" << false;
    // The whole name has to match: this text begins two of the system names but is itself a user's
    // field.
    QTest::newRow("part of a name") << "인쇄" << false;
    QTest::newRow("empty") << "" << false;
}

void TestSourceKinds::systemFields() {
    QFETCH(QString, name);
    QFETCH(bool, system);
    QCOMPARE(isSystemField(name), system);
}

// Only the two list kinds sampled here are recognised from a bare path; an .xls gets -1 although
// it has a kind of its own. The last suffix decides, whatever its case, so "a.adb.bak" and a plain
// "adb" are refused.
void TestSourceKinds::filesNamedAloneOpenAsTheirKind_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    QTest::newRow("list file") << "/home/me/회원.adb" << int(dbListFile);
    QTest::newRow("capitals") << "C:/DATA/주소록.ADB" << int(dbListFile);
    QTest::newRow("control data") << "거래처.kdb" << int(dbKestal);
    QTest::newRow("design") << "주소라벨.ald" << -1;
    QTest::newRow("foreign list") << "주소록.xls" << -1;
    QTest::newRow("suffix inside the name") << "a.adb.bak" << -1;
    QTest::newRow("no suffix") << "adb" << -1;
}

void TestSourceKinds::filesNamedAloneOpenAsTheirKind() {
    QFETCH(QString, path);
    QFETCH(int, kind);
    QCOMPARE(int(kindOfListFile(path)), kind);
}

void TestSourceKinds::failureMessages_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    const int error = int(MsgIcon::Error);
    QTest::newRow("missing file") << 3024 << "지정된 파일을 찾을 수 없습니다.\n\n읽어오기를 중단합니다."
                                  << error;
    QTest::newRow("cannot open")
        << 3051 << "지정된 파일을 읽을 수가 없습니다.\n\n다른 프로그램에서 사용중인지 확인해 보시기 바랍니다."
        << error;
    // Both cancel numbers, 3059 and 32755, share one text and show as information, because the
    // user's own choice is not an error.
    QTest::newRow("cancelled") << 3059 << "파일 열기를 취소했습니다." << int(MsgIcon::Information);
    QTest::newRow("cancelled by the driver")
        << 32755 << "파일 열기를 취소했습니다." << int(MsgIcon::Information);
    QTest::newRow("no table") << 3078 << "지정된 테이블이 없습니다.\n\n읽어오기를 중단합니다." << error;
    const QString format =
        QStringLiteral("지정된 파일 형식이 잘못되었습니다.다른 파일 형식을 선택해서 시도해 주시기 "
                       "바랍니다.\n\n가져오기를 중단합니다.");
    QTest::newRow("not isam") << 3274 << format << error;
    QTest::newRow("unrecognised") << 3343 << format << error;
    // A number without a text of its own falls back to the general message, which appends the
    // number and the engine's text. The known numbers above drop the engine's text.
    QTest::newRow("wrong password") << 3031 << "알 수 없는 에러입니다.\n\n3031 : the engine's text" << error;
}

void TestSourceKinds::failureMessages() {
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(int, icon);
    const OpenFailureMessage message = openFailureMessage(number, QStringLiteral("the engine's text"));
    QCOMPARE(message.text, text);
    QCOMPARE(int(message.icon), icon);
}

void TestSourceKinds::failureReportCarriesTheTitle() {
    tamion::ScriptedPrompter prompter;
    // The engine's text may be empty for a known number, and exactly one message is shown.
    reportOpenFailure(prompter, 3078, {});
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.shown()[0].title, QStringLiteral("데이타 파일 읽어오기 오류"));
    QCOMPARE(prompter.shown()[0].icon, MsgIcon::Error);
}

// A linked list shows the file name from its path, cut after either kind of slash. With an empty
// path, or for text and dBASE kinds whose path is the folder, the table name is shown instead. An
// unlinked design shows the fixed text even if a path is still set.
void TestSourceKinds::statusText_data() {
    QTest::addColumn<bool>("used");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::newRow("unlinked") << false << "/data/a.adb"
                              << "DATA1"
                              << "데이타 연동 안함" << 0;
    QTest::newRow("list file") << true << "/data/주소록.adb"
                               << "DATA1"
                               << "주소록.adb" << 0;
    QTest::newRow("windows path") << true << "C:\\DATA\\주소록.adb"
                                  << "DATA1"
                                  << "주소록.adb" << int(dbAccess);
    QTest::newRow("no path") << true << ""
                             << "고객"
                             << "고객" << int(dbOdbc);
    QTest::newRow("text file: the file, not its folder") << true << "/home/me/data"
                                                         << "회원.csv"
                                                         << "회원.csv" << int(dbText);
    QTest::newRow("dBASE table: the file") << true << "/home/me/data"
                                           << "고객.dbf"
                                           << "고객.dbf" << int(dbDBase4);
}

void TestSourceKinds::statusText() {
    QFETCH(bool, used);
    QFETCH(QString, path);
    QFETCH(QString, table);
    QFETCH(QString, text);
    QFETCH(int, kind);
    DataLink link;
    link.DBType = qint16(kind);
    link.DataUsed = used;
    link.DataDBPath = path;
    link.DataTblName = table;
    QCOMPARE(linkStatusText(link), text);
    QCOMPARE(linkCommandsEnabled(link), used);
    // The kind is overwritten only after the status text has been compared, since that text
    // depends on it. For a text file the list view stays off even when linked; for a list file it
    // follows the link's used flag.
    link.DBType = dbText;
    QVERIFY(!dataListViewEnabled(link));
    link.DBType = dbListFile;
    QCOMPARE(dataListViewEnabled(link), used);
}

// Runs with a QCoreApplication only, so tests added here cannot use fonts, pixmaps or widgets.
QTEST_GUILESS_MAIN(TestSourceKinds)
#include "tst_source_kinds.moc"
