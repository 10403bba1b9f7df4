/*
 * Checks how a design finds and reopens its list when the file has moved, was stored with a
 * Windows path or is named in another letter case. initTestCase builds a folder tree that the
 * tests share: designs, where the design is taken to be, elsewhere, and cwd as the working folder.
 * locateLinkSource is tried alone first, then reopenLink on a ListLink, and last the whole way
 * from a written design file through wlLoadDesign to the text a record shows. The tests that write
 * table files of their own use a folder named after the data row, so rows do not meet.
 */
#include "ListFixtures.h"
#include "ScriptedListChooser.h"
#include "SourceFixtures.h"
#include "db/Database.h"
#include "document/DesignFile.h"
#include "document/session/AppState.h"
#include "document/session/DesignCommands.h"
#include "lists/DesignLink.h"
#include "lists/ListLink.h"
#include "lists/ListRecordSource.h"
#include "lists/Relink.h"
#include "lists/SourceKinds.h"
#include "prompt/ScriptedPrompter.h"
#include "render/Markup.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace drenvik;
using tamion::MsgIcon;
using tamion::ScriptedPrompter;

namespace {

const QString Name = QStringLiteral("이름");
const QString Address = QStringLiteral("주소");

// A failed QVERIFY marks the test as failed but returns only from this helper; the calling test
// runs on. The same holds for touch.
void makeFolder(const QString& path) {
    QVERIFY(QDir().mkpath(path));
}

// Makes an empty file, which is enough for locateLinkSource, as the rows using these files compare
// only the path found.
void touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// The text the design shows for a content while the data view is on.
QString shownText(const ListLink& list, const QString& content) {
    // The record source reads from the list, applyLink hands it to the render data, and the parser
    // fills the field codes from there. With no list open the fields show 데이타 없음.
    const ListRecordSource record(list);
    RenderData data;
    applyLink(data, record);
    data.showFieldData = true;
    QString text;
    // The runs are joined, so the result does not depend on how the parser divides the text.
    for (const TextRun& run : wlParseMarkup(content, false, data))
        text += run.text;
    return text;
}

// The part before {#이름} sets the font and does not appear in the text. A record with 홍길동 and 대전 is
// shown as "홍길동 님 (대전)".
const QString FieldCodes = QStringLiteral("0{&바탕체,12,biuS,0}{#이름} 님 ({#주소})");

} // namespace

class TestRelink : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void locatesTheSource_data();
    void locatesTheSource();
    void reopensBesideTheDesign_data();
    void reopensBesideTheDesign();
    void reopenAppliesTheStoredCondition();
    void reopenedListKeepsItsLockOnlyWhenAsked_data();
    void reopenedListKeepsItsLockOnlyWhenAsked();
    void reopenFailureLeavesTheDesignUnlinked_data();
    void reopenFailureLeavesTheDesignUnlinked();
    void unlinkedDesignClosesTheOldList();
    void reopenFindsTableFilesInAnyCase_data();
    void reopenFindsTableFilesInAnyCase();
    void designFileReopensItsLinkAndShowsRecordValues_data();
    void designFileReopensItsLinkAndShowsRecordValues();

private:
    // Without a name this is the test folder itself, otherwise a path inside it. Either way it is
    // absolute, so changing the working folder does not affect it.
    QString root(const QString& name = {}) const {
        return name.isEmpty() ? dir_.path() : dir_.filePath(name);
    }
    QTemporaryDir dir_;
    QTemporaryDir settingsDir_;
};

void TestRelink::initTestCase() {
    QVERIFY(dir_.isValid());
    // Settings go to a folder of the test's own, so the user's settings neither influence the
    // tests nor get changed. It has to be set before anything reads a setting.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsDir_.path()));
    makeFolder(root(QStringLiteral("designs/sub")));
    makeFolder(root(QStringLiteral("elsewhere")));
    makeFolder(root(QStringLiteral("cwd/rel")));
    // The first record is not marked and the second is. This lets a test tell "first marked
    // record" (이영희) from "first record" (김철수).
    fixtures::makeListFile(root(QStringLiteral("designs/주소록.adb")), {Name, Address},
                           {{false, {QStringLiteral("김철수"), QStringLiteral("서울")}},
                            {true, {QStringLiteral("이영희"), QStringLiteral("부산")}},
                            {true, {QStringLiteral("정대호"), QStringLiteral("부산")}}});
    fixtures::makeListFile(root(QStringLiteral("elsewhere/real.adb")), {Name},
                           {{true, {QStringLiteral("다른곳")}}});
    touch(root(QStringLiteral("designs/주소.csv")));
    touch(root(QStringLiteral("designs/통합.xls")));
    // Upper case here and lower case in the next file, so that rows can name a table both exactly
    // and in another case.
    touch(root(QStringLiteral("designs/ADDR.DB")));
    touch(root(QStringLiteral("designs/addr2.dbf")));
    touch(root(QStringLiteral("elsewhere/other.csv")));
    touch(root(QStringLiteral("cwd/rel/only-here.adb")));
    // The one list here that is protected by a password; its stored link has a PWD= entry.
    fixtures::makeKestalFile(
        root(QStringLiteral("designs/harvest.kdb")), QStringLiteral("vorquix"),
        {{QStringLiteral("한빛상사"), QStringLiteral("도매"), QStringLiteral("02-123-4567"),
          QStringLiteral("서울 중구"), QStringLiteral("1층"), QStringLiteral("100-011")}});
    QFile junk(root(QStringLiteral("designs/broken.adb")));
    // The name and place are right but the content is not, so this file is found and then fails to
    // open.
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a database at all, just some text that is long enough to be read");
    // From here on rel/only-here.adb exists relative to the working folder. A lookup that took
    // relative paths from there would find it, and the rows naming it expect that not to happen.
    QVERIFY(QDir::setCurrent(root(QStringLiteral("cwd"))));
}

void TestRelink::locatesTheSource_data() {
    QTest::addColumn<int>("kind");
    // An @ stands for the test folder, whose path is known only when the test runs.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("found"); // relative to the test folder; "" when nowhere

    // A stored path that still exists is used as it is, even though the design lies in another
    // folder.
    QTest::newRow("absolute path that exists") << 0 << "@/elsewhere/real.adb"
                                               << "DATA1"
                                               << "elsewhere/real.adb";
    // The backslashes have to be read as separators on every platform: the last element, 주소록.adb,
    // is what is looked for beside the design.
    QTest::newRow("windows path: its file beside the design") << 0 << "C:\\DATA\\주소록.adb"
                                                              << "DATA1"
                                                              << "designs/주소록.adb";
    QTest::newRow("moved away: found beside the design") << 0 << "@/gone/주소록.adb"
                                                         << "DATA1"
                                                         << "designs/주소록.adb";
    QTest::newRow("bare file name") << 0 << "주소록.adb"
                                    << "DATA1"
                                    << "designs/주소록.adb";
    // Neither the working folder's rel/only-here.adb nor a file of that name beside the design may
    // answer, and designs has none.
    QTest::newRow("relative path is not taken from the working folder") << 0 << "rel/only-here.adb"
                                                                        << "DATA1"
                                                                        << "";
    // The last element is "..", and designs/.. does exist as a folder. Kind 2 accepts folders, so
    // only a rule against ".." keeps this from being found.
    QTest::newRow("windows relative path climbing out") << 2 << "..\\..\\elsewhere\\.."
                                                        << ""
                                                        << "";
    QTest::newRow("parent folder is never an element") << 2 << "C:\\DATA\\.."
                                                       << ""
                                                       << "";
    // designs/sub exists but is a folder. The next row stores the same path with kind 2, where a
    // folder will do.
    QTest::newRow("list file must be a file") << 0 << "C:\\sub"
                                              << "DATA1"
                                              << "";
    QTest::newRow("access kinds accept a folder") << 2 << "C:\\sub"
                                                  << ""
                                                  << "designs/sub";
    QTest::newRow("nowhere") << 0 << "C:\\DATA\\없음.adb"
                             << "DATA1"
                             << "";
    // For this kind the stored path is the folder and the table is the file in it, so the answer
    // is the folder and not the file.
    QTest::newRow("text file in its stored folder") << 17 << "@/elsewhere"
                                                    << "other.csv"
                                                    << "elsewhere";
    QTest::newRow("text file moved next to the design") << 17 << "C:\\DATA"
                                                        << "주소.csv"
                                                        << "designs";
    // Followed from designs, this name would lead back to a file that exists. It is refused
    // because a table name has to be a bare file name.
    QTest::newRow("text table name with a path is refused") << 17 << "C:\\DATA"
                                                            << "..\\designs\\주소.csv"
                                                            << "";
    QTest::newRow("workbook written on windows: its file beside the design")
        << int(dbExcel97) << "C:\\DATA\\통합.xls"
        << "Sheet1$"
        << "designs/통합.xls";
    // The answer carries the name as it is on disk, 통합.xls, not the stored spelling.
    QTest::newRow("workbook named in another case") << int(dbExcel97) << "C:\\DATA\\통합.XLS"
                                                    << "Sheet1$"
                                                    << "designs/통합.xls";
    // ADDR2.DBF has to be matched with addr2.dbf, but the answer is only the folder. The file's
    // own spelling is checked in reopenFindsTableFilesInAnyCase.
    QTest::newRow("dBASE table named in another case") << int(dbDBase4) << "C:\\DATA"
                                                       << "ADDR2.DBF"
                                                       << "designs";
    // The folder designs/sub matches by name, but a workbook holds its sheets in one file.
    QTest::newRow("workbook must be a file") << int(dbExcelXml) << "C:\\sub"
                                             << "Sheet1$"
                                             << "";
    QTest::newRow("Paradox table moved next to the design") << int(dbParadox5) << "C:\\DATA"
                                                            << "ADDR.DB"
                                                            << "designs";
    // The stored folder exists, which is not enough: the table file has to be in it, and it is not
    // beside the design either.
    QTest::newRow("text table not there") << 17 << "@/elsewhere"
                                          << "없음.csv"
                                          << "";
}

void TestRelink::locatesTheSource() {
    QFETCH(int, kind);
    QFETCH(QString, stored);
    QFETCH(QString, table);
    QFETCH(QString, found);
    DataLink link;
    link.DataUsed = true;
    link.DBType = qint16(kind);
    // Replaces the @ in place; Windows paths have none and pass unchanged.
    link.DataDBPath = stored.replace(QStringLiteral("@"), root());
    link.DataTblName = table;
    const QString expected = found.isEmpty() ? QString() : root(found);
    // label.ald is not written by any test. Only its folder counts, as the place to look next to.
    QCOMPARE(locateLinkSource(link, root(QStringLiteral("designs/label.ald"))), expected);
}

void TestRelink::reopensBesideTheDesign_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("connect");
    // What the link's connection string must be after reopening, which differs from the stored one
    // where that holds a password.
    QTest::addColumn<QString>("keptConnect");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("current");
    // 김철수 is first in the file but not marked, so the list has to open on 이영희.
    QTest::newRow("list file written on windows: first marked record") << 0 << "C:\\DATA\\주소록.adb"
                                                                       << ";"
                                                                       << ";"
                                                                       << "주소록.adb" << Name << "이영희";
    // Everything after PWD= is gone from the kept string, while the entry itself stays.
    QTest::newRow("control data file with a stored password: the setting's is used, none kept")
        << 18 << "D:\\수집\\harvest.kdb"
        << ";PWD=vorquix"
        << ";PWD="
        << "harvest.kdb"
        << "상호"
        << "한빛상사";
}

void TestRelink::reopensBesideTheDesign() {
    QFETCH(int, kind);
    QFETCH(QString, stored);
    QFETCH(QString, connect);
    QFETCH(QString, keptConnect);
    QFETCH(QString, file);
    QFETCH(QString, probe);
    QFETCH(QString, current);
    // The list works on this very link, so the changes made by reopening can be read from it
    // below.
    DataLink link{true, stored, connect, ListTableName, {}, qint16(kind)};
    ScriptedPrompter prompter;
    // The chooser is given no answers: reopening has to manage with what the link holds.
    ScriptedListChooser chooser;
    ListLink list(link, prompter, chooser);
    // Has to be set up before the reopening, or the signal would be missed.
    QSignalSpy rangeReset(&list, &ListLink::printRangeReset);

    QVERIFY(reopenLink(list, root(QStringLiteral("designs/label.ald"))));
    QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.shownTexts().join(u'|')));
    QVERIFY(link.DataUsed);
    // The link now holds the place where the file was found, so the old Windows path is gone.
    QCOMPARE(link.DataDBPath, root(QStringLiteral("designs/") + file));
    QCOMPARE(link.DBConnectStr, keptConnect);
    QCOMPARE(ListRecordSource(list).fieldValue(probe)->toString(), current);
    // Once and no more: a new list starts with a fresh print range.
    QCOMPARE(rangeReset.size(), 1);
}

void TestRelink::reopenAppliesTheStoredCondition() {
    DataLink link{true,          root(QStringLiteral("designs/주소록.adb")), QStringLiteral(";"),
                  ListTableName, QStringLiteral("[주소] = '서울'"),          dbListFile};
    ScriptedPrompter prompter;
    ScriptedListChooser chooser;
    ListLink list(link, prompter, chooser);
    QVERIFY(reopenLink(list, root(QStringLiteral("designs/label.ald"))));
    // Of the three records only 김철수 lives in 서울, so a count of 1 shows that the condition was
    // applied.
    QCOMPARE(list.ListRecordset()->recordCount(), 1);
    QCOMPARE(ListRecordSource(list).fieldValue(Name)->toString(),
             QStringLiteral("김철수")); // none marked: first
    // The condition stays in the link after it has been applied, ready for the next reopening.
    QCOMPARE(link.DataFilter, QStringLiteral("[주소] = '서울'"));
}

// The batch printer keeps its list file locked for reading while it is open; windows let others change it.
void TestRelink::reopenedListKeepsItsLockOnlyWhenAsked_data() {
    QTest::addColumn<bool>("keep");
    QTest::newRow("kept") << true;
    QTest::newRow("not kept") << false;
}

void TestRelink::reopenedListKeepsItsLockOnlyWhenAsked() {
    QFETCH(bool, keep);
    const QString file = root(QStringLiteral("designs/주소록.adb"));
    // Opens the file a second time, as another program would, and sets 이름 to itself, which needs
    // the right to write but changes no value. Any database error counts as not being able to
    // write.
    const auto othersCanWrite = [&] {
        try {
            tamion::db::Database::open(file)->execute(QStringLiteral("UPDATE [DATA1] SET [이름] = [이름]"));
            return true;
        } catch (const tamion::db::DbError&) {
            return false;
        }
    };
    DataLink link{true, file, QStringLiteral(";"), ListTableName, {}, dbListFile};
    ScriptedPrompter prompter;
    ScriptedListChooser chooser;
    {
        ListLink list(link, prompter, chooser);
        // Has to be set before reopenLink, since that is what opens the file.
        list.setKeepFileLock(keep);
        QVERIFY(reopenLink(list, root(QStringLiteral("designs/label.ald"))));
        QCOMPARE(ListRecordSource(list).fieldValue(Name)->toString(), QStringLiteral("이영희"));
        // With keep true the write must fail, with keep false it must succeed, both while the list
        // is open.
        QCOMPARE(othersCanWrite(), !keep);
    }
    // The list went out of scope with the block, so even a kept lock must be released by now.
    QVERIFY(othersCanWrite());
}

void TestRelink::reopenFailureLeavesTheDesignUnlinked_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("table");
    QTest::newRow("nowhere") << 0 << "C:\\DATA\\없음.adb"
                             << "DATA1";
    // Found beside the design by its name, so here it is the opening that fails and not the
    // search.
    QTest::newRow("not a database") << 0 << "C:\\DATA\\broken.adb"
                                    << "DATA1";
    // A proper list file that opens, but has no table named 고객.
    QTest::newRow("table gone") << 2 << "C:\\DATA\\주소록.adb"
                                << "고객";
    QTest::newRow("relative path only in the working folder") << 0 << "rel/only-here.adb"
                                                              << "DATA1";
}

void TestRelink::reopenFailureLeavesTheDesignUnlinked() {
    QFETCH(int, kind);
    QFETCH(QString, stored);
    QFETCH(QString, table);
    DataLink link{true, stored, QStringLiteral(";"), table, {}, qint16(kind)};
    ScriptedPrompter prompter;
    ScriptedListChooser chooser;
    ListLink list(link, prompter, chooser);
    QVERIFY(!reopenLink(list, root(QStringLiteral("designs/label.ald"))));
    // One message serves all these causes, and it must appear only once.
    QCOMPARE(prompter.shownTexts(),
             QStringList{QStringLiteral("데이타 파일을 찾을 수 없거나 이상이 있어서 열지 못했습니다.")});
    QCOMPARE(prompter.shown()[0].icon, MsgIcon::Error);
    QVERIFY(!link.DataUsed);
    // Only DataUsed is cleared; the table's name remains in the link.
    QCOMPARE(link.DataTblName, table);
    QVERIFY(!list.ListRecordset());
}

void TestRelink::unlinkedDesignClosesTheOldList() {
    DataLink link{
        true, root(QStringLiteral("designs/주소록.adb")), QStringLiteral(";"), ListTableName, {}, dbListFile};
    ScriptedPrompter prompter;
    ScriptedListChooser chooser;
    ListLink list(link, prompter, chooser);
    QVERIFY(reopenLink(list, root(QStringLiteral("designs/label.ald"))));
    link.DataUsed = false; // the next design read carries no link
    // False here means that there was nothing to open, not a failure: the list of the previous
    // design is closed and no message appears, in contrast to the test above.
    QVERIFY(!reopenLink(list, root(QStringLiteral("designs/other.ald"))));
    QVERIFY(!list.ListRecordset());
    QVERIFY(prompter.shown().isEmpty());
}

void TestRelink::reopenFindsTableFilesInAnyCase_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("files"); // the table file, then its names file for Avery
    QTest::newRow("dBASE") << int(dbDBase3) << "ADDR.DBF" << QStringList{"addr.dbf"};
    // Two files make up this kind of list. Both are lower case on disk, while the link has the
    // table in upper case.
    QTest::newRow("Avery, lower case here")
        << int(dbAvery) << "LABELS.AVD" << QStringList{"labels.avd", "labels.axd"};
    // The table matches the stored name exactly, so it is the names file that has to be found in
    // spite of its upper case ending.
    QTest::newRow("Avery, names file in upper case")
        << int(dbAvery) << "LABELS.AVD" << QStringList{"LABELS.AVD", "LABELS.AXD"};
}

void TestRelink::reopenFindsTableFilesInAnyCase() {
    QFETCH(int, kind);
    QFETCH(QString, stored);
    QFETCH(QStringList, files);
    using namespace tamion::sources::fixtures;
    // A folder for each row keeps labels.avd and LABELS.AVD apart, which on some file systems are
    // the same file.
    const QString folder = root(QStringLiteral("cased/") + QTest::currentDataTag());
    makeFolder(folder);
    const QString table = folder + u'/' + files[0];
    if (kind == dbAvery) {
        QList<AveryRow> rows;
        for (const QStringList& record : addressRecords())
            rows << AveryRow{true, record};
        writeAvery(table, rows);
        writeAveryNames(table, addressFields());
        // writeAveryNames leaves an ending of .axd in lower case. For labels.avd that is already
        // the wanted name; for LABELS.AVD it gives LABELS.axd, which is renamed to LABELS.AXD.
        const QString written = folder + u'/' + QFileInfo(table).completeBaseName() + QStringLiteral(".axd");
        if (written != folder + u'/' + files[1]) QVERIFY(QFile::rename(written, folder + u'/' + files[1]));
    } else {
        writeAddressDbf(table);
    }

    // The stored folder is a Windows one that does not exist here, so both the folder and the
    // spelling of the file have to be found anew.
    DataLink link{true,        QStringLiteral("C:\\DATA"), kindConnectString(qint16(kind)), stored, {},
                  qint16(kind)};
    ScriptedPrompter prompter;
    ScriptedListChooser chooser;
    ListLink list(link, prompter, chooser);
    QVERIFY(reopenLink(list, folder + QStringLiteral("/label.ald")));
    QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.shownTexts().join(u'|')));
    QCOMPARE(link.DataDBPath, folder);
    QCOMPARE(link.DataTblName, files[0]); // the name the file has here
    // The field names have to be right as well as the values, because the text is looked up by 이름
    // and 주소.
    QCOMPARE(shownText(list, FieldCodes), QStringLiteral("김철수 님 (서울특별시 강남구 테헤란로 1)"));
}

void TestRelink::designFileReopensItsLinkAndShowsRecordValues_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("connect");
    QTest::addColumn<QString>("table"); // empty: DATA1, or the file for kinds whose file is the table
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("shown");
    // The text once the list is closed: each field code gives 데이타 없음 and the characters between
    // them stay.
    QTest::addColumn<QString>("closedShown");
    QTest::newRow("list file") << int(dbListFile) << "고객명단.adb"
                               << ";"
                               << "" << FieldCodes << "홍길동 님 (대전)"
                               << "데이타 없음 님 (데이타 없음)";
    // This list has fields of its own, so the content asks for 상호 and 우편번호 in place of the usual
    // two.
    QTest::newRow("control data file")
        << int(dbKestal) << "수집.kdb"
        << ";PWD="
        << "" << QStringLiteral("0{&바탕체,12,biuS,0}{#상호}/{#우편번호}") << "한빛상사/100-011"
        << "데이타 없음/데이타 없음";
    // The header line supplies the names 이름 and 주소; without it the field codes would have nothing
    // to refer to.
    QTest::newRow("comma text with a header") << int(dbText) << "명단.csv"
                                              << "Text;Format = CSVDelimited;ColNameHeader =True"
                                              << "" << FieldCodes << "성춘향 님 (남원)"
                                              << "데이타 없음 님 (데이타 없음)";
    // The five address records: the first is 김철수 of 서울.
    const QString first = QStringLiteral("김철수 님 (서울특별시 강남구 테헤란로 1)");
    const QString closed = QStringLiteral("데이타 없음 님 (데이타 없음)");
    QTest::newRow("Excel 97 sheet") << int(dbExcel97) << "주소록.xls"
                                    << "Excel 5.0;HDR =True;"
                                    << "Sheet1$" << FieldCodes << first << closed;
    QTest::newRow("Excel workbook sheet") << int(dbExcelXml) << "주소록.xlsx"
                                          << "Excel 12.0 Xml;HDR =True;"
                                          << "Sheet1$" << FieldCodes << first << closed;
    QTest::newRow("dBASE IV table") << int(dbDBase4) << "ADDR.DBF"
                                    << "dBASE IV;"
                                    << "" << FieldCodes << first << closed;
    QTest::newRow("FoxPro 2.6 table") << int(dbFoxPro26) << "fox.dbf"
                                      << "FoxPro 2.6;"
                                      << "" << FieldCodes << first << closed;
    QTest::newRow("Paradox 4.x table") << int(dbParadox4) << "ADDRESS.DB"
                                       << "Paradox 4.x;"
                                       << "" << FieldCodes << first << closed;
    QTest::newRow("HTML table") << int(dbHtml) << "주소록.html"
                                << "HTML Import;"
                                << "Table1" << FieldCodes << first << closed;
    QTest::newRow("Avery data file with its names") << int(dbAvery) << "labels.avd"
                                                    << "dBASE IV;"
                                                    << "" << FieldCodes << first << closed;
}

void TestRelink::designFileReopensItsLinkAndShowsRecordValues() {
    QFETCH(int, kind);
    QFETCH(QString, file);
    QFETCH(QString, connect);
    QFETCH(QString, table);
    QFETCH(QString, content);
    QFETCH(QString, shown);
    QFETCH(QString, closedShown);
    using namespace tamion::sources::fixtures;

    // A design saved while linked to a list elsewhere, read after the list moved next to it.
    const QString listFolder = root(QStringLiteral("moving/") + QTest::currentDataTag());
    const QString designFolder = root(QStringLiteral("reading/") + QTest::currentDataTag());
    makeFolder(listFolder);
    makeFolder(designFolder);
    const QString listPath = listFolder + u'/' + file;
    QStringList files{file}; // what moves with the list
    switch (kind) {
    case dbListFile:
        fixtures::makeListFile(listPath, {Name, Address},
                               {{true, {QStringLiteral("홍길동"), QStringLiteral("대전")}}});
        break;
    case dbKestal:
        // The link stores an empty PWD=, so the password has to come from somewhere other than the
        // design.
        fixtures::makeKestalFile(
            listPath, QStringLiteral("vorquix"),
            {{QStringLiteral("한빛상사"), QStringLiteral("도매"), QStringLiteral("02-123-4567"),
              QStringLiteral("서울 중구"), QStringLiteral("1층"), QStringLiteral("100-011")}});
        break;
    case dbText: {
        QFile csv(listPath);
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write(QStringLiteral("이름,주소\r\n성춘향,남원\r\n").toUtf8());
        break;
    }
    case dbExcel97:
    case dbExcelXml:
        // The sheet is written as Sheet1 and stored in the link as Sheet1$, the form in which a
        // sheet is named as a table.
        writeAddressWorkbook(listPath, QStringLiteral("Sheet1"));
        break;
    case dbParadox4:
        writeAddressParadox(listPath);
        break;
    case dbHtml:
        writeAddressHtml(listPath);
        break;
    case dbAvery: {
        QList<AveryRow> rows;
        for (const QStringList& record : addressRecords())
            rows << AveryRow{true, record};
        writeAvery(listPath, rows);
        writeAveryNames(listPath, addressFields());
        // The names file has to travel with the table, or the fields could not be found by name
        // after the move.
        files << QStringLiteral("labels.axd");
        break;
    }
    // Takes the dBASE IV and FoxPro 2.6 rows, which share one way of writing the file.
    default:
        writeAddressDbf(listPath);
    }
    // Kinds whose file is the table keep the folder as the database and the file name as the table.
    const bool fileIsTable = kindTableStyle(qint16(kind)) == TableStyle::FileIsTable;
    // For ADDR.DBF this gives the folder alone, for 주소록.xls the folder with the file name added.
    // The expectation in the loop uses it too, with the folder where the list then is.
    const auto stored = [&](const QString& folder) { return fileIsTable ? folder : folder + u'/' + file; };

    DesignDocument saved;
    saved.stock.Width = 60;
    saved.stock.Height = 30;
    // Rows that name no table get the file's name if the file is the table, and otherwise the list
    // table's name.
    if (table.isEmpty()) table = fileIsTable ? file : ListTableName;
    saved.link = DataLink{true, stored(listFolder), connect, table, {}, qint16(kind)};
    DesignObject text;
    text.Width = 2000;
    text.Height = 500;
    text.Cont = content;
    saved.Objects << text;
    const QString designPath = designFolder + QStringLiteral("/linked.ald");
    // Written once, before the loop. The second pass therefore reads a design that still points to
    // the old folder.
    writeDesignFile(designPath, saved);

    // First the list is where the link says, then it has been moved beside the design. The order
    // matters, because the move is not undone.
    for (const bool moved : {false, true}) {
        for (const QString& moving : files)
            if (moved) QVERIFY(QFile::rename(listFolder + u'/' + moving, designFolder + u'/' + moving));
        // State and list are new in each pass, so the second cannot show records left open by the
        // first.
        AppState state;
        ScriptedPrompter prompter;
        ScriptedListChooser chooser;
        ListLink list(state.doc.link, prompter, chooser);
        // Joins the list to the session, so that loading the design reopens the link and the close
        // request below reaches the list. It has to come before both.
        plugListIntoDesign(state, list);
        QVERIFY(wlLoadDesign(state, prompter, designPath, false));

        QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.shownTexts().join(u'|')));
        QVERIFY(state.doc.link.DataUsed);
        // The path follows the move, while table and connection string stay as they were saved.
        QCOMPARE(state.doc.link.DataDBPath, stored(moved ? designFolder : listFolder));
        QCOMPARE(state.doc.link.DataTblName, table);
        QCOMPARE(state.doc.link.DBConnectStr, connect);
        QCOMPARE(state.doc.Objects.size(), 1);
        // Shown from the content as read back from the file, so the field codes have to survive
        // saving too.
        QCOMPARE(shownText(list, state.doc.Objects[0].Cont), shown);

        emit state.session().closeListRequested(); // as the new-design command closes it: no record to read
        QCOMPARE(shownText(list, state.doc.Objects[0].Cont), closedShown);
    }
}

QTEST_MAIN(TestRelink)
#include "tst_relink.moc"
