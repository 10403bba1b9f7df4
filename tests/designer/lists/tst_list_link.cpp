/*
 * Exercises ListLink without any windows: opening a list of each kind, telling failures apart,
 * closing, and reading records. The list files are built once and shared, while each test makes
 * its own link, so link state doesn't carry over from one test to the next. Scripted prompters and
 * choosers hold the answers a user would give and are filled before the call that asks for them.
 * Results are checked through the DataLink fields, the recorded messages and the emitted signals.
 * The last test plugs a link into an AppState and watches the session's signals instead.
 */
#include "LinkHarness.h"
#include "ListFixtures.h"
#include "ScriptedListChooser.h"
#include "lists/DesignLink.h"
#include "lists/ListLink.h"
#include "lists/ListRecordSource.h"
#include "lists/SourceKinds.h"
#include "prompt/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace drenvik;
using tamion::MsgIcon;
using tamion::ScriptedPrompter;

namespace {

// The fixture files and the checks share these column names, so both sides spell them alike.
const QString Name = QStringLiteral("이름");
const QString Address = QStringLiteral("주소");

} // namespace

// Qt Test runs initTestCase once, then init before each test and each data row. A slot ending in
// _data supplies the rows for the test of the same name.
class TestListLink : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void opensMoreRecordsetsOverTheTable();
    void opensEachKind_data();
    void opensEachKind();
    void closeUnlinks();
    void failuresByCause_data();
    void failuresByCause();
    void failureDropsThePreviousList();
    void dialogChoosesTheKindByFilter();
    void cancelledDialogOpensNothing();
    void movingALinkedDesignNamesMissingFields();
    void controlPasswordComesFromTheSettings();
    void recordSourceReadsTheCurrentRecord();
    void averyNamesFromTheNameFile();
    void averyNameFileMissingKeepsTheNames();
    void sessionFollowsTheList();

private:
    // Builds the path without looking for the file, so it also serves for files that are meant to
    // be missing.
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
    // Holds the settings for the run, so the tests don't touch the user's own configuration.
    QTemporaryDir settingsDir_;
};

void TestListLink::initTestCase() {
    QVERIFY(dir_.isValid());
    // This comes before the first init(), which already sets the control password, so the settings
    // folder is redirected by then.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsDir_.path()));
    // Several tests rely on this exact content: the first record is not marked for printing, the
    // other two are, and 정대호 has a Null address. That gives 이영희 as the first marked record and a
    // count of 2 marked out of 3.
    fixtures::makeListFile(path(QStringLiteral("주소록.adb")), {Name, Address},
                           {{false, {QStringLiteral("김철수"), QStringLiteral("서울")}},
                            {true, {QStringLiteral("이영희"), QStringLiteral("부산")}},
                            {true, {QStringLiteral("정대호"), QVariant()}}});
    fixtures::makeListFile(path(QStringLiteral("none-selected.adb")), {Name},
                           {{false, {QStringLiteral("첫째")}}, {false, {QStringLiteral("둘째")}}});
    fixtures::makeListFile(path(QStringLiteral("empty.adb")), {Name, Address}, {});
    fixtures::makeAccessFile(path(QStringLiteral("고객.mdb")));
    // This file opens while the password setting is empty, as init() leaves it; other-key.kdb
    // below opens only once its own password is set.
    fixtures::makeKestalFile(
        path(QStringLiteral("harvest.kdb")), QStringLiteral("vorquix"),
        {{QStringLiteral("한빛상사"), QStringLiteral("도매"), QStringLiteral("02-123-4567"),
          QStringLiteral("서울 중구"), QStringLiteral("1층"), QStringLiteral("100-011")}});
    // Plain text under a list file's extension, so that the open fails on the content and not on
    // the name.
    QFile junk(path(QStringLiteral("not-a-list.adb")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("이름,주소\n김철수,서울\n");
    junk.close();
    // The only table here is a system table, which must not count as one the user could choose.
    auto systemOnly = tamion::db::Database::create(path(QStringLiteral("system-only.mdb")), {});
    systemOnly->createTable({QStringLiteral("MSysObjects"),
                             {tamion::db::FieldDef{QStringLiteral("Name"), tamion::db::FieldType::Text}},
                             {}});
    fixtures::makeKestalFile(path(QStringLiteral("other-key.kdb")), QStringLiteral("another"), {});
}

void TestListLink::init() {
    // Clears the setting before each test and row, so a password set by one test can't decide
    // whether a file opens in another.
    fixtures::setControlPassword({});
}

// The values in each row are matched to these columns by position, so a new column needs a value
// at the same place in every row.
void TestListLink::opensEachKind_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("chosenTable");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("connect");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("allFields");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("current");

    // 이영희 is expected because 김철수, the first record, is unmarked. The table's own columns 일련번호 and
    // 인쇄선택 appear in neither list of field names.
    QTest::newRow("list file: first record marked for printing")
        << "주소록.adb" << 0 << ""
        << "DATA1"
        << ";" << QStringList{Name, Address} << QStringList{Name, Address} << Name << "이영희";
    // With both records unmarked there is nothing to print first, so the link falls back to the
    // first record.
    QTest::newRow("list file with none marked: first record")
        << "none-selected.adb" << 0 << ""
        << "DATA1"
        << ";" << QStringList{Name} << QStringList{Name} << Name << "첫째";
    QTest::newRow("empty list file: no current record")
        << "empty.adb" << 0 << ""
        << "DATA1"
        << ";" << QStringList{Name, Address} << QStringList{Name, Address} << Name << "<none>";
    // The two field lists differ here: 메모, 사진 and 회원 are named only when all fields are asked for.
    QTest::newRow("access database: chosen table, first record")
        << "고객.mdb" << 2 << "고객"
        << "고객"
        << ";" << QStringList{Name, QStringLiteral("나이")}
        << QStringList{Name, QStringLiteral("메모"), QStringLiteral("사진"), QStringLiteral("회원"),
                       QStringLiteral("나이")}
        << Name << "박민수";
    // For this kind 인쇄선택 shows up in the full list only, while 일련번호 is in both.
    QStringList kestalAll =
        QStringList{QStringLiteral("일련번호"), QStringLiteral("인쇄선택")} + fixtures::KestalFields;
    QTest::newRow("control data file: password from the settings, never kept")
        << "harvest.kdb" << 18 << ""
        << "DATA1"
        << ";PWD=" << QStringList{QStringLiteral("일련번호")} + fixtures::KestalFields << kestalAll
        << QStringLiteral("상호") << "한빛상사";
}

void TestListLink::opensEachKind() {
    QFETCH(QString, file);
    QFETCH(int, kind);
    QFETCH(QString, chosenTable);
    QFETCH(QString, table);
    QFETCH(QString, connect);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, allFields);
    QFETCH(QString, probe);
    QFETCH(QString, current);

    LinkHarness h;
    h.chooser.table = chosenTable;
    h.link.DataFilter = QStringLiteral("[이름] = 'x'"); // an open starts with every record
    // The spies are attached before the open, since they count only signals emitted after they are
    // made.
    QSignalSpy rangeReset(&h.list, &ListLink::printRangeReset);
    QSignalSpy stateChanged(&h.list, &ListLink::dataStateChanged);
    QSignalSpy opened(&h.list, &ListLink::listOpened);

    h.list.wlOpenList(path(file), qint16(kind), {});

    // On failure this prints the messages the link showed, which usually name the cause.
    QVERIFY2(h.prompter.shown().isEmpty(), qPrintable(h.prompter.shownTexts().join(u'|')));
    QVERIFY(h.link.DataUsed);
    QCOMPARE(h.link.DBType, kind);
    QCOMPARE(h.link.DataDBPath, path(file));
    QCOMPARE(h.link.DataTblName, table);
    QCOMPARE(h.link.DBConnectStr, connect);
    QVERIFY(h.link.DataFilter.isEmpty());
    QVERIFY(!h.link.DBConnectStr.contains(QStringLiteral("vorquix")));
    QCOMPARE(h.list.fieldNames(false), fields);
    QCOMPARE(h.list.fieldNames(true), allFields);
    QCOMPARE(currentText(h.list, probe), current);
    QVERIFY(!h.list.isReadOnly());
    QVERIFY(h.list.ensureWritable());
    QCOMPARE(rangeReset.size(), 1);
    QCOMPARE(stateChanged.size(), 1);
    QCOMPARE(opened.size(), 1);
    if (!chosenTable.isEmpty()) {
        QStringList offered = h.chooser.offeredTables;
        // Sorted because the test requires which tables are offered, not their order.
        offered.sort();
        QCOMPARE(offered, (QStringList{QStringLiteral("고객"), QStringLiteral("주문")}));
    }

    // Closing is repeated for each kind, since every row has to end without a recordset or field
    // names.
    h.list.wlCloseList();
    QVERIFY(!h.link.DataUsed);
    QVERIFY(!h.list.ListRecordset());
    QVERIFY(h.list.fieldNames(true).isEmpty());
    QCOMPARE(currentText(h.list, probe), QStringLiteral("<none>"));
}

void TestListLink::closeUnlinks() {
    LinkHarness h;
    QVERIFY(h.list.wlOpenDataSource(path(QStringLiteral("주소록.adb")), dbListFile));
    // Made after the open, so the count of 1 below belongs to the close alone.
    QSignalSpy stateChanged(&h.list, &ListLink::dataStateChanged);
    h.list.wlCloseList();
    // Comparing with a default DataLink also catches a field that a close forgets to reset, not
    // just DataUsed.
    QCOMPARE(h.link, DataLink{});
    QVERIFY(!h.list.ListDatabase());
    QVERIFY(!h.list.ListRecordset());
    QVERIFY(h.list.fieldNames(true).isEmpty());
    QCOMPARE(currentText(h.list, Name), QStringLiteral("<none>"));
    QCOMPARE(stateChanged.size(), 1);
}

void TestListLink::failuresByCause_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("chosenTable");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");

    // Most rows share this title; the row with no table chosen and the one with only system tables
    // have their own.
    const QString readError = QStringLiteral("데이타 파일 읽어오기 오류");
    QTest::newRow("missing file") << "없는파일.adb" << 0 << ""
                                  << "지정된 파일을 찾을 수 없습니다.\n\n읽어오기를 중단합니다." << readError;
    QTest::newRow("no table chosen") << "고객.mdb" << 2 << ""
                                     << "선택한 테이블이 없거나, 테이블을 선택하지 않았습니다."
                                     << "파일열기";
    // The chooser is ready to answer with the system table's name, yet the open must still report
    // that there are no tables.
    QTest::newRow("only system tables") << "system-only.mdb" << 2 << "MSysObjects"
                                        << "테이블이 없습니다.\n\n읽어오기를 중단합니다."
                                        << "";
    QTest::newRow("wrong format") << "not-a-list.adb" << 0 << ""
                                  << "지정된 파일 형식이 잘못되었습니다.다른 파일 형식을 선택해서 시도해 "
                                     "주시기 바랍니다.\n\n가져오기를 중단합니다."
                                  << readError;
    // A real database opened as a list file passes the format check and fails later, on the
    // lacking DATA1 table, so it gets a different message from the junk file.
    QTest::newRow("list file without DATA1")
        << "고객.mdb" << 0 << ""
        << "지정된 테이블이 없습니다.\n\n읽어오기를 중단합니다." << readError;
    // The row gives only the start of the message, up to the error number, because the check
    // compares beginnings.
    QTest::newRow("wrong password") << "other-key.kdb" << 18 << ""
                                    << "알 수 없는 에러입니다.\n\n3031 : " << readError;
}

void TestListLink::failuresByCause() {
    QFETCH(QString, file);
    QFETCH(int, kind);
    QFETCH(QString, chosenTable);
    QFETCH(QString, text);
    QFETCH(QString, title);

    LinkHarness h;
    h.chooser.table = chosenTable;
    QVERIFY(!h.list.wlOpenDataSource(path(file), qint16(kind)));
    // Each failure shows exactly one message. QCOMPARE leaves the test when the size differs, so
    // reading entry 0 below stays in range.
    QCOMPARE(h.prompter.shown().size(), 1);
    QVERIFY2(h.prompter.shown()[0].text.startsWith(text), qPrintable(h.prompter.shown()[0].text));
    QCOMPARE(h.prompter.shown()[0].title, title);
    QCOMPARE(h.prompter.shown()[0].icon, MsgIcon::Error);
    // A failed open must leave nothing half open: no link, no recordset and no database.
    QVERIFY(!h.link.DataUsed);
    QVERIFY(!h.list.ListRecordset());
    QVERIFY(!h.list.ListDatabase());
}

void TestListLink::failureDropsThePreviousList() {
    LinkHarness h;
    h.list.wlOpenList(path(QStringLiteral("주소록.adb")), dbListFile, {});
    QVERIFY(h.link.DataUsed);
    // The earlier list is not kept as a fallback; after a failed open the design is unlinked.
    h.list.wlOpenList(path(QStringLiteral("없는파일.adb")), dbListFile, {});
    QVERIFY(!h.link.DataUsed);
    QVERIFY(!h.list.ListRecordset());
    QCOMPARE(currentText(h.list, Name), QStringLiteral("<none>"));
}

void TestListLink::dialogChoosesTheKindByFilter() {
    LinkHarness h;
    h.list.setAppFolder(QStringLiteral("/opt/tamion"));
    h.prompter.queueFile(path(QStringLiteral("harvest.kdb")), 19); // the 19th filter: kind 18
    // An empty path makes the link ask for a file. The kind passed here, dbListFile, only
    // preselects filter 1; the filter the user picks then decides the kind.
    h.list.wlOpenList({}, dbListFile, {});
    QCOMPARE(h.prompter.fileRequests().size(), 1);
    const tamion::FileRequest& request = h.prompter.fileRequests()[0];
    QCOMPARE(request.title, QStringLiteral("목록 파일 열기"));
    // The folder is the application folder with /DATA added.
    QCOMPARE(request.folder, QStringLiteral("/opt/tamion/DATA"));
    QCOMPARE(request.filter, openListFilter());
    QCOMPARE(request.filterIndex, 1);
    QCOMPARE(request.defaultSuffix, QStringLiteral("mdb"));
    QVERIFY(request.fileName.isEmpty());
    QVERIFY(h.link.DataUsed);
    QCOMPARE(h.link.DBType, qint16(dbKestal));
    QCOMPARE(currentText(h.list, QStringLiteral("상호")), QStringLiteral("한빛상사"));
}

void TestListLink::cancelledDialogOpensNothing() {
    LinkHarness h;
    QSignalSpy stateChanged(&h.list, &ListLink::dataStateChanged);
    h.prompter.queueFile(std::nullopt);
    h.list.wlOpenList({}, dbListFile, {});
    QVERIFY(!h.link.DataUsed);
    // Cancelling is silent, unlike naming a file that doesn't exist, which shows an error.
    QVERIFY(h.prompter.shown().isEmpty());
    QCOMPARE(stateChanged.size(), 1); // the data state is refreshed whatever happened
}

void TestListLink::movingALinkedDesignNamesMissingFields() {
    LinkHarness h;
    h.list.wlOpenList(path(QStringLiteral("주소록.adb")), dbListFile, {});
    // 주소록.adb has 이름 and 주소 but not 전화 or 메일, so two of these four fields are missing from it.
    const QStringList used{Name, QStringLiteral("전화"), Address, QStringLiteral("메일")};

    h.list.wlOpenList(path(QStringLiteral("none-selected.adb")), dbListFile, used); // a given path: no check
    QVERIFY(h.prompter.shown().isEmpty());

    // From here the path is empty and the file comes from the dialog, which is the case where used
    // fields are checked.
    h.prompter.queueFile(path(QStringLiteral("주소록.adb")), 1);
    h.list.wlOpenList({}, dbListFile, used);
    const QString tail =
        QStringLiteral("' 필드가 새로운 목록에는 존재하지 않습니다.\n"
                       "출력시에 존재하지 않는 필드는 출력시에 데이타 없음이라고 표시 됩니다.");
    // One message for each missing field, in the order the fields were passed in.
    QCOMPARE(h.prompter.shownTexts(),
             (QStringList{QStringLiteral(" '전화") + tail, QStringLiteral(" '메일") + tail}));
    QCOMPARE(h.prompter.shown()[0].title, QStringLiteral("목록 파일 오류"));
    // The messages are only a notice: the new list is linked all the same.
    QVERIFY(h.link.DataUsed);
    QCOMPARE(h.link.DataDBPath, path(QStringLiteral("주소록.adb")));
}

void TestListLink::controlPasswordComesFromTheSettings() {
    // Has to be set before the open, which takes the password from the settings.
    fixtures::setControlPassword(QStringLiteral("another"));
    LinkHarness h;
    QVERIFY(h.list.wlOpenDataSource(path(QStringLiteral("other-key.kdb")), dbKestal));
    QCOMPARE(h.link.DBConnectStr, QStringLiteral(";PWD="));
    // The file that opens with an empty setting now fails, so a password in the settings takes the
    // place of the default instead of being tried beside it.
    QVERIFY(!h.list.wlOpenDataSource(path(QStringLiteral("harvest.kdb")), dbKestal));
    for (const auto& shown : h.prompter.shown())
        QVERIFY(!shown.text.contains(QStringLiteral("another")));
}

void TestListLink::opensMoreRecordsetsOverTheTable() {
    LinkHarness h;
    // Without an open list the result is null, so callers must check it before use; the same holds
    // again after the close below.
    QVERIFY(!h.list.openRecordset({}));
    QVERIFY(h.list.wlOpenDataSource(path(QStringLiteral("주소록.adb")), dbListFile));
    // The filter leaves 이영희 and 정대호, and descending order by name puts 정대호 first.
    const auto selected =
        h.list.openRecordset(QStringLiteral("[인쇄선택] = TRUE"), QStringLiteral("[이름] DESC"));
    QCOMPARE(selected->recordCount(), 2);
    QCOMPARE(selected->value(Name).toString(), QStringLiteral("정대호"));
    QCOMPARE(h.list.ListRecordset()->recordCount(), 3); // the link's own recordset is left as it was
    h.list.wlCloseList();
    QVERIFY(!h.list.openRecordset({}));
}

void TestListLink::recordSourceReadsTheCurrentRecord() {
    LinkHarness h;
    QVERIFY(h.list.wlOpenDataSource(path(QStringLiteral("주소록.adb")), dbListFile));
    const ListRecordSource record(h.list);
    // This reference is valid only until wlCloseList, so the last check reads through the record
    // source instead.
    drenvik::LinkRecordset& recordset = *h.list.ListRecordset();
    QCOMPARE(record.fieldValue(Name)->toString(), QStringLiteral("이영희"));
    // The position is looked up because the recordset also holds the table's own columns, so it
    // can't be read off the order given to makeListFile.
    const int addressAt = recordset.fieldIndex(Address);
    QCOMPARE(record.fieldValueAt(addressAt)->toString(), QStringLiteral("부산"));
    QVERIFY(!record.fieldValue(QStringLiteral("전화")));
    // size() is one past the last field and -1 is before the first; both give no value instead of
    // reading out of range.
    QVERIFY(!record.fieldValueAt(recordset.fields().size()));
    QVERIFY(!record.fieldValueAt(-1));

    recordset.moveNext(); // 정대호 has no address: a Null, which is a value
    const auto address = record.fieldValue(Address);
    QVERIFY(address.has_value());
    QVERIFY(address->isNull());

    // The link began on 이영희, the second of three records, so this second step runs past the end.
    recordset.moveNext();
    QVERIFY(recordset.eof());
    QVERIFY(!record.fieldValue(Name));

    // moveFirst goes to the first record whether or not it is marked for printing; the mark only
    // picks the starting record when a list is opened.
    recordset.moveFirst();
    QCOMPARE(record.fieldValue(Name)->toString(), QStringLiteral("김철수"));
    h.list.wlCloseList();
    // The record source goes through the list on each read, so it can outlive the open recordset
    // and then gives no value.
    QVERIFY(!record.fieldValue(Name));
}

void TestListLink::averyNamesFromTheNameFile() {
    QFile names(path(QStringLiteral("labels.axd")));
    QVERIFY(names.open(QIODevice::WriteOnly));
    // The names are separated by zero bytes, so the length of 20 must be given: 2 spaces, 4
    // letters, a zero, 6 letters, a zero, 4 letters and 2 spaces. Without it QByteArray would stop
    // at the first zero and keep only the first name. The surrounding spaces must not reach the
    // names.
    names.write(QByteArray("Avery LabelPro For Windows  ") + QByteArray("  Name\0Street\0City  ", 20));
    names.close();
    LinkHarness h;
    // The link is given the .avd path, but the names are read from the .axd file beside it.
    QVERIFY(h.list.wlReadAveryNames(path(QStringLiteral("labels.avd"))));
    // The list has 16 places. Place 0 is 인쇄선택, so the file's names start at 1, and places 4 to 15
    // stay empty.
    QStringList expected(16);
    expected[0] = QStringLiteral("인쇄선택");
    expected[1] = QStringLiteral("Name");
    expected[2] = QStringLiteral("Street");
    expected[3] = QStringLiteral("City");
    QCOMPARE(h.list.AveryNames(), expected);
    QVERIFY(h.prompter.shown().isEmpty());
}

void TestListLink::averyNameFileMissingKeepsTheNames() {
    LinkHarness h;
    const QStringList before = h.list.AveryNames();
    // A missing name file costs only a warning and a false result; the names already held must
    // stay as they were.
    QVERIFY(!h.list.wlReadAveryNames(path(QStringLiteral("nothing.avd"))));
    QCOMPARE(h.prompter.shownTexts(),
             QStringList{QStringLiteral("에버리 데이타 필드 이름 파일을 찾을 수 없습니다.")});
    QCOMPARE(h.prompter.shown()[0].icon, MsgIcon::Warning);
    QCOMPARE(h.list.AveryNames(), before);
}

// Plugged into a design, the list answers the session's requests and tells its listeners what it did.
void TestListLink::sessionFollowsTheList() {
    AppState state;
    tamion::ScriptedPrompter prompter;
    ScriptedListChooser chooser;
    // The link works directly on the design's own DataLink, so state is declared first and
    // outlives it.
    ListLink list(state.doc.link, prompter, chooser);
    // Connects the two before the spies and the open, so the session passes on what the list does
    // from the start.
    plugListIntoDesign(state, list);
    QSignalSpy opened(&state.session(), &Session::listOpened);
    QSignalSpy closed(&state.session(), &Session::listClosed);
    QSignalSpy moved(&state.session(), &Session::currentRecordChanged);

    list.wlOpenList(path(QStringLiteral("주소록.adb")), dbListFile, {});
    QVERIFY(state.doc.link.DataUsed);
    QCOMPARE(opened.size(), 1);
    // Opening counts as a change of the current record too, so listeners can read the first one.
    QCOMPARE(moved.size(), 1);
    QCOMPARE(closed.size(), 0);

    emit state.session().closeListRequested(); // as the new-design command asks
    QVERIFY(!state.doc.link.DataUsed);
    QVERIFY(!list.ListRecordset());
    QCOMPARE(closed.size(), 1);
    // The close adds one more change of record, as the record that was current is gone.
    QCOMPARE(moved.size(), 2);
}

// No widgets are created here, so the tests run without a display.
QTEST_GUILESS_MAIN(TestListLink)
#include "tst_list_link.moc"
