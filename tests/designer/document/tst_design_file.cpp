/*
 * Exercises design files from both ends: writeDesignFile() and readDesignFile() directly, and the
 * save, open, new and change-stock commands on top of them. A command test sets up an AppState
 * through freshState(), queues the user's answers in a ScriptedPrompter where some are needed,
 * runs the command and looks at the state, the messages and the session signals. Several tests
 * make or read the file with the database classes instead, so that a mistake shared by writer and
 * reader still shows. Each test has its own temporary folder.
 */
#include "PictureSamples.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "document/DesignFile.h"
#include "document/DesignSchema.h"
#include "document/session/DesignCommands.h"
#include "document/session/ProgramSettings.h"
#include "prompt/ScriptedPrompter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using namespace drenvik;
using tamion::MsgIcon;
using tamion::MsgResult;
using tamion::ScriptedPrompter;
using tamion::db::Database;
using tamion::db::FieldType;

namespace {

// A landscape stock with fractional margins and sizes. The scaling and shadow tests calculate with
// its label of 99.1 x 34 mm.
LabelStock sampleStock() {
    LabelStock s;
    s.Name = QStringLiteral("폼텍 3102 주소라벨");
    s.Landscape = true;
    s.FormType = 0;
    s.PageWidth = 210;
    s.PageHeight = 297;
    s.LeftMargin = 4.5f;
    s.TopMargin = 10.75f;
    s.Cols = 2;
    s.Rows = 8;
    s.Width = 99.1f;
    s.Height = 34;
    s.HPitch = 2.5f;
    s.VPitch = 0;
    s.Shape = 1;
    s.EWidth = 1.25f;
    s.EHeight = 3.5f;
    s.StartPos = 5; // run-time only: a read makes it 1
    return s;
}

DesignObject object(ObjectKind kind, float left, float top, float width, float height) {
    DesignObject o;
    o.Type = kind;
    o.Left = left;
    o.Top = top;
    o.Width = width;
    o.Height = height;
    return o;
}

// One object of every kind, with the members each kind uses.
QList<DesignObject> everyKind() {
    // The order matters to a caller: unusedColumnsStayNull() expects the one stored picture at
    // index 1.
    DesignObject text = object(otText, 120, 90, 3000, 600.5f);
    text.Cont = QStringLiteral("{\\f바탕체\\s12\\c255}{#성명} 귀하\r\n{\\b1}서울특별시 종로구 {#주소}");
    text.Tag = 90;
    text.Tag2 = 1;
    text.Tag3 = 3;
    DesignObject picture = object(otPicture, 10, 20, 1440, 720);
    picture.Cont = QStringLiteral("/home/사용자/그림/로고.png");
    picture.Pic = Picture{samples::encoded(samples::filled(Qt::magenta, 12, 9), "png")};
    picture.Tag = 102;
    // A picture with no bytes of its own: Cont holds a field name and Tag2 is 1.
    DesignObject fieldPicture = object(otPicture, 0, 800, 900, 900);
    fieldPicture.Cont = QStringLiteral("사진");
    fieldPicture.Tag2 = 1;
    DesignObject barcode = object(otBarcode, 5, 5, 200, 100);
    DesignObject rect = object(otRectangle, 30, 40, 2000, 1000);
    rect.Tag = 3;
    rect.Tag2 = 2;
    rect.ColorF = 0x0000FF;
    rect.ColorB = 0x00CCEEFF;
    DesignObject round = object(otRoundRect, 50, 60, 700, 300);
    round.Cont = QStringLiteral("35");
    round.Tag = 1;
    DesignObject oval = object(otOval, 70, 80, 400, 400);
    oval.Tag = 2;
    oval.ColorB = 0x80000005; // a system colour index keeps all 32 bits
    DesignObject line = object(otLine, 0, 0, 1500, 0.5f);
    line.Tag = 2;
    line.Tag2 = 3;
    line.Tag3 = 1;
    DesignObject postal = object(otPostalBarcode, 100, 1200, 2500, 300);
    postal.Cont = QStringLiteral("{#우편번호");
    return {text, picture, fieldPicture, barcode, rect, round, oval, line, postal};
}

DataLink sampleLink() {
    DataLink l;
    l.DataUsed = true;
    l.DataDBPath =
        QStringLiteral("/home/사용자/") + QString(300, u'가') + QStringLiteral("/주소록.adb"); // past 255
    l.DBConnectStr = QString();
    // Left null on purpose: it is stored as empty text and reads back so, which
    // everyKindRoundTrips() allows for.
    l.DataTblName = QStringLiteral("DATA1");
    l.DataFilter = QStringLiteral("[인쇄선택] = TRUE");
    l.DBType = 0;
    return l;
}

// Opens the file anew and counts with a query, so the number comes from the disk and not from the
// design reader.
int rowCount(const QString& path, const QString& table) {
    const auto db = Database::open(path);
    const auto rs = db->openRecordset(QStringLiteral("SELECT * FROM [%1]").arg(table));
    return rs->recordCount();
}

} // namespace

// The design file: its tables, writing and reading, and the commands around them.
class TestDesignFile : public QObject {
    Q_OBJECT
private slots:
    void init();

    void everyKindRoundTrips();
    void writtenSchemaMatchesTheTables_data();
    void writtenSchemaMatchesTheTables();
    void unusedColumnsStayNull();
    void zeroSizeObjectsAreDropped();
    void savingOverKeepsSettingRowAndBackground();
    void failedSaveLeavesTheOldFileIntact();
    void killedFirstSaveLeavesNoPartOfADesign();
    void failedSaveOfANewFileLeavesNoFile();
    void skipLinkReadsUnlinked();
    void handMadeFileReads();
    void fileMadeInTheSqlShellReads();
    void invalidFiles_data();
    void invalidFiles();
    void unreadablePictureIsReportedAndKept();

    void untitledSaveAsksForAName();
    void titledSaveWritesInPlace();
    void cancelledSaveKeepsNameAndWritesNothing();
    void openDialogUsesStartFolderAndCanNameANewFile();
    void newDesign_data();
    void newDesign();
    void changeStockScalesObjects();
    void changeStockAfterSavingBecomesUntitled();

private:
    AppState freshState() const;
    QString path(const QString& name) const { return dir_->filePath(name); }
    std::unique_ptr<QTemporaryDir> dir_;
};

// A new configuration folder for each test keeps recent files and the remembered open folder from
// leaking into the next.
void TestDesignFile::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    qputenv("XDG_CONFIG_HOME", dir_->filePath(QStringLiteral("config")).toUtf8());
}

// An untitled design in a program folder that doesn't exist yet. With this title a save asks for a
// name; tests that want a save in place set DesignPath and DesignTitle themselves.
AppState TestDesignFile::freshState() const {
    AppState state;
    state.AppFolder = dir_->filePath(QStringLiteral("app"));
    state.DesignPath = state.untitledDesignPath();
    state.DesignTitle = UntitledDesignTitle;
    return state;
}

// Saves a full design by the command, loads it into a second state and compares the two. The
// second state starts out modified, so that the load has to clear the flag itself.
void TestDesignFile::everyKindRoundTrips() {
    AppState state = freshState();
    state.doc.stock = sampleStock();
    state.doc.link = sampleLink();
    state.doc.Objects = everyKind();
    state.doc.background = Picture{samples::encoded(samples::filled(Qt::yellow), "bmp")};
    state.Modified = true;
    QStringList captions;
    QObject::connect(&state.session(), &Session::captionChanged, [&](const QString& c) { captions << c; });
    ScriptedPrompter prompter;
    // Queued before the save because an untitled design asks for its name.
    prompter.queueFile(path(QStringLiteral("모든 개체.ald")));
    QVERIFY(wlSaveDesign(state, prompter, state.DesignPath));
    QVERIFY(prompter.shown().isEmpty());
    QVERIFY(!state.Modified);
    QCOMPARE(state.DesignTitle, QStringLiteral("모든 개체"));
    // A save takes the extension off the title and puts spaces round the dash; a load keeps the
    // extension and has no spaces, as the first entry of calls shows.
    QCOMPARE(captions, QStringList{QStringLiteral("모든 개체 - 타미온")});

    AppState read = freshState();
    // Needed before the load, which works out ShadowOffset from it: 0.2 x 34 x 15 = 102.
    read.PixelTwipsX = 15;
    QStringList calls;
    const Session* session = &read.session();
    QObject::connect(session, &Session::captionChanged, [&](const QString& c) { calls << c; });
    QObject::connect(session, &Session::designReplaced, [&] { calls << QStringLiteral("SetDesign"); });
    QObject::connect(session, &Session::fieldListChanged,
                     [&] { calls << QStringLiteral("RefreshDataList"); });
    QObject::connect(session, &Session::dataStateChanged, [&] { calls << QStringLiteral("data state"); });
    QString relinked;
    QObject::connect(session, &Session::reopenLinkRequested,
                     [&](const QString& designPath) { relinked = designPath; });
    read.Modified = true;
    QVERIFY(wlLoadDesign(read, prompter, path(QStringLiteral("모든 개체.ald")), false));
    QVERIFY(prompter.shown().isEmpty());

    LabelStock expectedStock = sampleStock();
    // StartPos was 5 when saved but isn't stored, so the design comes back at the first label.
    expectedStock.StartPos = 1;
    QCOMPARE(read.doc.stock, expectedStock);
    DataLink expectedLink = sampleLink();
    expectedLink.DBConnectStr = QStringLiteral(""); // empty text reads back as empty text
    QCOMPARE(read.doc.link, expectedLink);
    QCOMPARE(read.doc.Objects.size(), state.doc.Objects.size());
    for (int i = 0; i < read.doc.Objects.size(); ++i)
        QVERIFY2(read.doc.Objects[i] == state.doc.Objects[i], qPrintable(QStringLiteral("object %1").arg(i)));
    QCOMPARE(read.doc.background, state.doc.background);
    QCOMPARE(read.ShadowOffset, qint16(102)); // CInt(0.2 x 34 mm x 15)
    QCOMPARE(relinked, path(QStringLiteral("모든 개체.ald")));
    QCOMPARE(read.DesignTitle, QStringLiteral("모든 개체.ald"));
    // The order is part of the check: title, then design, then field list, then data state. The
    // request to reopen the link is caught apart, in relinked.
    QCOMPARE(calls, (QStringList{QStringLiteral("모든 개체.ald-타미온"), QStringLiteral("SetDesign"),
                                 QStringLiteral("RefreshDataList"), QStringLiteral("data state")}));
    QVERIFY(!read.Modified);
    QCOMPARE(read.RecentFiles[0], path(QStringLiteral("모든 개체.ald")));
}

// Both lists run in column order, and the numbers are those of FieldType. A renamed or reordered
// column fails here before it can make existing designs unreadable.
void TestDesignFile::writtenSchemaMatchesTheTables_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("types");
    QTest::newRow("LabelSetting") << "LabelSetting"
                                  << QStringList{"이름",         "방향",       "형식",        "PageWidth",
                                                 "PageHeight",   "LeftMargin", "TopMargin",   "Cols",
                                                 "Rows",         "Width",      "Height",      "HPitch",
                                                 "VPitch",       "Shape",      "EWidth",      "EHeight",
                                                 "DataUsed",     "DataDBPath", "DataTblName", "BGPic",
                                                 "DBConnectStr", "DataFilter", "DBType"}
                                  << QList<int>{10, 1, 3, 6, 6, 6,  6,  3,  3,  6,  6, 6,
                                                6,  3, 6, 6, 1, 10, 10, 11, 10, 10, 3};
    QTest::newRow("LabelDesign") << "LabelDesign"
                                 << QStringList{"Type",   "Top",    "Left", "Width",   "Height",
                                                "ColorB", "ColorF", "Cont", "Pic",     "Tag",
                                                "Tag2",   "Tag3",   "Tag4", "Selected"}
                                 << QList<int>{3, 6, 6, 6, 6, 4, 4, 12, 11, 3, 6, 6, 6, 1};
}

void TestDesignFile::writtenSchemaMatchesTheTables() {
    QFETCH(QString, table);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, types);
    const QString file = path(QStringLiteral("schema.ald"));
    QVERIFY(writeDesignFile(file, DesignDocument{}));
    const auto db = Database::open(file);
    QStringList tables = db->tableNames();
    tables.sort();
    QCOMPARE(tables, (QStringList{QStringLiteral("LabelDesign"), QStringLiteral("LabelSetting")}));
    QCOMPARE(db->locale(), QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"));
    const auto def = db->tableDef(table);
    QStringList readNames;
    QList<int> readTypes;
    for (const auto& f : def.fields) {
        readNames << f.name;
        readTypes << int(f.type);
        // Empty text has to be allowed in these columns, since an unnamed stock is written as
        // empty text and not as Null.
        if (f.type == FieldType::Text || f.type == FieldType::Memo)
            QVERIFY2(f.allowZeroLength, qPrintable(f.name));
    }
    QCOMPARE(readNames, names);
    QCOMPARE(readTypes, types);
    // Sizes are checked for the setting table only. They limit what a save accepts, as
    // failedSaveOfANewFileLeavesNoFile() shows with DataFilter and its 100 characters.
    if (table == LabelSettingTable) {
        QCOMPARE(def.field(QStringLiteral("이름"))->size, 50);
        QCOMPARE(def.field(QStringLiteral("DataTblName"))->size, 255);
        QCOMPARE(def.field(QStringLiteral("DataFilter"))->size, 100);
        QCOMPARE(def.field(QStringLiteral("DataDBPath"))->size, 4096); // a whole path, more than 255
        QCOMPARE(def.field(QStringLiteral("DBConnectStr"))->size, 4096);
    }
}

// Looks at the stored rows directly, because the design reader turns Null and empty text into the
// same value.
void TestDesignFile::unusedColumnsStayNull() {
    DesignDocument doc;
    doc.Objects = everyKind();
    const QString file = path(QStringLiteral("nulls.ald"));
    writeDesignFile(file, doc);
    const auto db = Database::open(file);
    // No sort order is asked for; the rows are expected as they were written, so count is the
    // index in everyKind().
    const auto rows = db->openRecordset(QStringLiteral("SELECT * FROM [LabelDesign]"));
    int count = 0;
    for (; !rows->eof(); rows->moveNext(), ++count) {
        QVERIFY(rows->value(QStringLiteral("Tag4")).isNull());
        QVERIFY(rows->value(QStringLiteral("Selected")).isNull());
        QCOMPARE(rows->value(QStringLiteral("Pic")).isNull(),
                 count != 1); // only the stored picture writes Pic
    }
    QCOMPARE(count, doc.Objects.size());
    const auto setting = db->openTable(LabelSettingTable);
    QVERIFY(setting->value(QStringLiteral("BGPic")).isNull());
    QCOMPARE(setting->value(QStringLiteral("이름")).toString(), QString());
    QVERIFY(!setting->value(QStringLiteral("이름")).isNull()); // empty text, not Null
}

void TestDesignFile::zeroSizeObjectsAreDropped() {
    AppState state = freshState();
    state.doc.Objects = {object(otText, 1, 2, 300, 200), object(otRectangle, 50, 50, 0, 0),
                         object(otLine, 0, 0, 500, 0), object(otOval, 9, 9, 0, 0)};
    state.doc.Objects[0].Cont = QStringLiteral("남음");
    const QString file = path(QStringLiteral("zero.ald"));
    QVERIFY(writeDesignFile(file, state.doc));
    ScriptedPrompter prompter;
    AppState read = freshState();
    QVERIFY(wlLoadDesign(read, prompter, file, false));
    QCOMPARE(read.doc.Objects.size(), 2);
    QCOMPARE(read.doc.Objects[0].Cont, QStringLiteral("남음"));
    QCOMPARE(read.doc.Objects[1].Type, qint16(otLine)); // a flat line is not deleted
}

// Saving over a file updates its single LabelSetting row and replaces the LabelDesign rows: nine
// objects become one. A design without a background leaves the stored one in place, which is why
// the first picture comes back after the second save.
void TestDesignFile::savingOverKeepsSettingRowAndBackground() {
    const QString file = path(QStringLiteral("over.ald"));
    DesignDocument first;
    first.stock = sampleStock();
    first.background = Picture{samples::encoded(samples::filled(Qt::cyan), "png")};
    first.Objects = everyKind();
    QVERIFY(writeDesignFile(file, first));

    DesignDocument second;
    second.stock = sampleStock();
    second.stock.Name = QStringLiteral("다른 용지");
    second.Objects = {object(otOval, 1, 1, 100, 100)};
    QVERIFY(!writeDesignFile(file, second)); // not created this time

    QCOMPARE(rowCount(file, LabelSettingTable), 1);
    QCOMPARE(rowCount(file, LabelDesignTable), 1);
    AppState read = freshState();
    ScriptedPrompter prompter;
    QVERIFY(wlLoadDesign(read, prompter, file, false));
    QCOMPARE(read.doc.stock.Name, QStringLiteral("다른 용지"));
    QCOMPARE(read.doc.background, first.background);
    QCOMPARE(read.doc.Objects.size(), 1);
}

// A save has to happen as a whole or not at all: when it fails half way, the old stock name and
// both old rows must still be there. The design in memory stays modified, since its changes are on
// no disk yet.
void TestDesignFile::failedSaveLeavesTheOldFileIntact() {
    // A file whose LabelDesign lacks Tag3: the save fails after LabelSetting was edited and the rows deleted.
    const QString file = path(QStringLiteral("broken.ald"));
    {
        auto db = Database::create(file, DesignFileLocale);
        db->createTable(labelSettingTableDef());
        auto design = labelDesignTableDef();
        design.fields.removeIf([](const auto& f) { return f.name == QStringLiteral("Tag3"); });
        db->createTable(design);
        db->execute(QStringLiteral("INSERT INTO [LabelSetting] ([이름], [Width], [Height]) VALUES (?, ?, ?)"),
                    {QStringLiteral("옛 용지"), 60.0, 30.0});
        db->execute(
            QStringLiteral("INSERT INTO [LabelDesign] ([Type], [Width], [Height]) VALUES (1, 10, 10)"));
        db->execute(
            QStringLiteral("INSERT INTO [LabelDesign] ([Type], [Width], [Height]) VALUES (4, 20, 20)"));
    }
    AppState state = freshState();
    // A path and a title of its own make the save go straight to the file without asking.
    state.DesignPath = file;
    state.DesignTitle = QStringLiteral("broken");
    state.Modified = true;
    state.doc.stock = sampleStock();
    state.doc.Objects = everyKind();
    ScriptedPrompter prompter;
    QVERIFY(!wlSaveDesign(state, prompter, state.DesignPath));
    QCOMPARE(prompter.shown().size(), 1);
    QVERIFY(prompter.shown().first().text.startsWith(QStringLiteral("디자인 파일을 저장하지 못했습니다.")));
    QCOMPARE(prompter.shown().first().icon, MsgIcon::Error);
    QVERIFY(state.Modified);

    QCOMPARE(rowCount(file, LabelDesignTable), 2);
    const auto db = Database::open(file);
    const auto setting = db->openTable(LabelSettingTable);
    QCOMPARE(setting->value(QStringLiteral("이름")).toString(), QStringLiteral("옛 용지"));
}

// writeDesignFile() throws on a failed save, unlike wlSaveDesign(), which turns the failure into a
// message and returns false. Where there was no file before, none may remain afterwards, or a
// broken design would sit under the new name.
void TestDesignFile::failedSaveOfANewFileLeavesNoFile() {
    DesignDocument doc;
    DesignObject tooLong = object(otText, 0, 0, 10, 10);
    doc.Objects = {tooLong};
    doc.link.DataFilter = QString(101, u'가'); // longer than the column's 100 characters
    const QString file = path(QStringLiteral("new.ald"));
    QVERIFY_THROWS_EXCEPTION(tamion::db::DbError, writeDesignFile(file, doc));
    QVERIFY(!QFile::exists(file));
}

// The last argument of wlLoadDesign() is true here: the design loads, but its link doesn't. The
// path and table in memory keep what they held before, DataUsed goes off, and no request to reopen
// the list is sent.
void TestDesignFile::skipLinkReadsUnlinked() {
    const QString file = path(QStringLiteral("linked.ald"));
    DesignDocument doc;
    doc.link = sampleLink();
    QVERIFY(writeDesignFile(file, doc));

    AppState state = freshState();
    state.doc.link.DataDBPath = QStringLiteral("/before/목록.adb");
    state.doc.link.DataTblName = QStringLiteral("이전");
    state.doc.link.DataUsed = true;
    bool relinked = false;
    QObject::connect(&state.session(), &Session::reopenLinkRequested, [&] { relinked = true; });
    ScriptedPrompter prompter;
    QVERIFY(wlLoadDesign(state, prompter, file, true));
    QVERIFY(!relinked);
    QVERIFY(!state.doc.link.DataUsed);
    QCOMPARE(state.doc.link.DataDBPath, QStringLiteral("/before/목록.adb"));
    QCOMPARE(state.doc.link.DataTblName, QStringLiteral("이전"));

    // The load has made this file the current design, so the save goes back into it and stores the
    // link as unused.
    QVERIFY(wlSaveDesign(state, prompter, state.DesignPath));
    const auto db = Database::open(file);
    QVERIFY(!db->openTable(LabelSettingTable)->value(QStringLiteral("DataUsed")).toBool());
}

// Rows with gaps, as a person might write them. A column left out is Null, and the reader has to
// take Null as empty text or a default instead of failing.
void TestDesignFile::handMadeFileReads() {
    const QString file = path(QStringLiteral("손으로.ald"));
    {
        auto db = Database::create(file, DesignFileLocale);
        db->createTable(labelSettingTableDef());
        db->createTable(labelDesignTableDef());
        db->execute(
            QStringLiteral("INSERT INTO [LabelSetting] ([이름], [방향], [Cols], [Rows], [Width], [Height], "
                           "[DataUsed], [DataDBPath], [DBType]) VALUES (NULL, TRUE, 3, 7, 63.5, 38.1, FALSE, "
                           "'c:\\list.adb', 2)"));
        db->execute(QStringLiteral(
            "INSERT INTO [LabelDesign] ([Type], [Top], [Left], [Width], [Height], [ColorB], "
            "[ColorF], [Cont], [Tag], [Tag2], [Tag3]) VALUES (1, 100, 200, 3000, 500, 16777215, "
            "0, NULL, 0, 1, 2)"));
        // Gives no colours, content or tags, so these are Null in the row.
        db->execute(
            QStringLiteral("INSERT INTO [LabelDesign] ([Type], [Top], [Left], [Width], [Height]) VALUES "
                           "(6, 10, 20, 300, 300)"));
    }
    AppState state = freshState();
    state.doc.Objects = everyKind(); // replaced by the read
    state.doc.stock.StartPos = 9;
    ScriptedPrompter prompter;
    QVERIFY(wlLoadDesign(state, prompter, file, false));
    QCOMPARE(state.doc.stock.Name, QString()); // Null reads as empty text
    QVERIFY(state.doc.stock.Landscape);
    QCOMPARE(state.doc.stock.Cols, qint16(3));
    QCOMPARE(state.doc.stock.Height, 38.1f);
    QCOMPARE(state.doc.stock.StartPos, qint16(1));
    QCOMPARE(state.doc.link.DataDBPath, QStringLiteral("c:\\list.adb"));
    QCOMPARE(state.doc.link.DBType, qint16(2));
    QCOMPARE(state.doc.Objects.size(), 2);
    QCOMPARE(state.doc.Objects[0].Cont, QString());
    QCOMPARE(state.doc.Objects[0].Tag3, 2.0f);
    QCOMPARE(state.doc.Objects[0].ColorB, Rgb(0xFFFFFF));
    QCOMPARE(state.doc.Objects[1].Type, qint16(otOval));
    QCOMPARE(state.doc.Objects[1].Left, 20.0f);
}

// A design file written by hand in the engine's own shell, with the declared types of the tables.
void TestDesignFile::fileMadeInTheSqlShellReads() {
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    // A machine without the shell skips this test instead of failing it.
    if (shell.isEmpty()) QSKIP("the sqlcipher shell is not installed");
    const QString file = path(QStringLiteral("셸.ald"));
    const QString sql = QStringLiteral(
        "CREATE TABLE LabelSetting (이름 TEXT(50), 방향 BIT, 형식 SHORT, PageWidth SINGLE, PageHeight "
        "SINGLE, "
        "LeftMargin SINGLE, TopMargin SINGLE, Cols SHORT, Rows SHORT, Width SINGLE, Height SINGLE, HPitch "
        "SINGLE, "
        "VPitch SINGLE, Shape SHORT, EWidth SINGLE, EHeight SINGLE, DataUsed BIT, DataDBPath TEXT(255), "
        "DataTblName TEXT(255), BGPic LONGBINARY, DBConnectStr TEXT(255), DataFilter TEXT(100), DBType "
        "SHORT);"
        "CREATE TABLE LabelDesign (Type SHORT, Top SINGLE, Left SINGLE, Width SINGLE, Height SINGLE, ColorB "
        "LONG, "
        "ColorF LONG, Cont LONGTEXT, Pic LONGBINARY, Tag SHORT, Tag2 SINGLE, Tag3 SINGLE, Tag4 SINGLE, "
        "Selected BIT);"
        "INSERT INTO LabelSetting (이름, 방향, Cols, Rows, Width, Height, DataUsed, DataTblName) "
        "VALUES ('손 용지', 1, 2, 5, 90, 50, 0, '주소록');"
        "INSERT INTO LabelDesign (Type, Top, Left, Width, Height, ColorB, ColorF, Cont, Tag, Tag2, Tag3) "
        "VALUES (1, 10, 20, 2000, 300, 16777215, 0, '{#이름} 님', 0, 1, 1);"
        "INSERT INTO LabelDesign (Type, Top, Left, Width, Height, ColorB, ColorF, Tag) "
        "VALUES (5, 0, 0, 500, 500, 255, 65280, 2);");
    QProcess process;
    // The shell takes the file and the statements as arguments, runs them and ends, so nothing has
    // to be typed into it.
    process.start(shell, {file, sql});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);

    AppState state = freshState();
    ScriptedPrompter prompter;
    QVERIFY(wlLoadDesign(state, prompter, file, false));
    QVERIFY(prompter.shown().isEmpty());
    QCOMPARE(state.doc.stock.Name, QStringLiteral("손 용지"));
    QVERIFY(state.doc.stock.Landscape);
    QCOMPARE(state.doc.stock.Rows, qint16(5));
    QCOMPARE(state.doc.stock.Width, 90.0f);
    QCOMPARE(state.doc.link.DataTblName, QStringLiteral("주소록"));
    QCOMPARE(state.doc.Objects.size(), 2);
    QCOMPARE(state.doc.Objects[0].Cont, QStringLiteral("{#이름} 님"));
    QCOMPARE(state.doc.Objects[1].Type, qint16(otRoundRect));
    QCOMPARE(state.doc.Objects[1].ColorF, Rgb(0x00FF00));
    QCOMPARE(state.doc.Objects[1].Cont, QString());
}

// designMessage is true where the general text about a wrong design file is expected, and false
// where another error text must appear, such as for a missing file. The kind picks the way
// invalidFiles() builds the file.
void TestDesignFile::invalidFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("designMessage");
    QTest::newRow("no LabelDesign table") << "table" << true;
    QTest::newRow("a column missing") << "column" << true;
    QTest::newRow("no LabelSetting row") << "empty" << false;
    QTest::newRow("not a database") << "text" << false;
    QTest::newRow("no file") << "none" << false;
    QTest::newRow("cut short") << "truncated" << true;
    QTest::newRow("filter longer than its column") << "long filter" << true;
}

// A refused file must leave one error message, no entry in the recent list and, for the cut file,
// no objects in memory. The kind "none" has no branch: the file is simply never made.
void TestDesignFile::invalidFiles() {
    QFETCH(QString, kind);
    QFETCH(bool, designMessage);
    const QString file = path(QStringLiteral("bad.ald"));
    // The kind "table" stops after LabelSetting; "column" gets both tables, but the first lacks
    // VPitch. Both have a setting row, so a missing row can't be the reason for the refusal.
    if (kind == QStringLiteral("table") || kind == QStringLiteral("column")) {
        auto db = Database::create(file, DesignFileLocale);
        auto setting = labelSettingTableDef();
        if (kind == QStringLiteral("column"))
            setting.fields.removeIf([](const auto& f) { return f.name == QStringLiteral("VPitch"); });
        db->createTable(setting);
        db->execute(QStringLiteral("INSERT INTO [LabelSetting] ([Cols]) VALUES (1)"));
        if (kind == QStringLiteral("column")) db->createTable(labelDesignTableDef());
    } else if (kind == QStringLiteral("empty")) {
        QVERIFY(writeDesignFile(file, DesignDocument{}));
        Database::open(file)->execute(QStringLiteral("DELETE * FROM [LabelSetting]"));
    } else if (kind == QStringLiteral("text")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("이것은 디자인 파일이 아닙니다");
    } else if (kind == QStringLiteral("truncated")) {
        DesignDocument doc;
        // Enough rows to fill many pages, so that the start of the file still looks like a design
        // after the cut.
        for (int i = 0; i < 400; ++i)
            doc.Objects << object(otText, i, i, 500, 200);
        QVERIFY(writeDesignFile(file, doc));
        QFile f(file);
        QVERIFY(f.resize(f.size() - 2048)); // its last pages lost, as a copy cut short
    } else if (kind == QStringLiteral("long filter")) {
        // Written by another tool, whose column holds more.
        auto db = Database::create(file, DesignFileLocale);
        auto setting = labelSettingTableDef();
        // The filter put in below has over 2000 characters, too long for the usual 100, so the
        // column is widened to take it. The load must check the length itself, since the file's
        // own table allows it.
        for (auto& field : setting.fields)
            if (field.name == QStringLiteral("DataFilter")) field.size = 4000;
        db->createTable(setting);
        db->createTable(labelDesignTableDef());
        db->execute(QStringLiteral("INSERT INTO [LabelSetting] ([DataUsed], [DataFilter]) VALUES (TRUE, ?)"),
                    {QString(1000, u'(') + QStringLiteral("[이름] = 'a'") + QString(1000, u')')});
    }
    AppState state = freshState();
    ScriptedPrompter prompter;
    QVERIFY(!wlLoadDesign(state, prompter, file, false));
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.shown().first().icon, MsgIcon::Error);
    const QString designText =
        QStringLiteral("잘못된 타미온 디자인 파일입니다.  다른 파일을 선택해 주시기 바랍니다.");
    // Compared as a truth value, so that the rows with false also fail if the general text
    // appears.
    QCOMPARE(prompter.shown().first().text == designText, designMessage);
    QVERIFY(!prompter.shown().first().text.isEmpty());
    QCOMPARE(state.RecentFiles[0], QString());
    if (kind == QStringLiteral("truncated")) QVERIFY(state.doc.Objects.isEmpty()); // no part of it taken
}

// Kills the saver process at 24 points spread over the time of one whole save. A new design must
// appear under its name complete or not at all, so after each kill the file is either absent or
// holds all 3000 objects.
void TestDesignFile::killedFirstSaveLeavesNoPartOfADesign() {
    constexpr int Objects = 3000;
    constexpr int Kills = 24;
    const auto startSaving = [](QProcess& saver, const QString& file) {
        saver.start(QStringLiteral(DESIGN_SAVER), {file, QString::number(Objects)});
        QVERIFY(saver.waitForStarted());
    };
    // One whole save tells over how long the kills are spread.
    QElapsedTimer timer;
    timer.start();
    {
        QProcess saver;
        startSaving(saver, path(QStringLiteral("whole.ald")));
        QVERIFY(saver.waitForFinished(120000));
        QCOMPARE(saver.exitCode(), 0);
    }
    const qint64 whole = timer.elapsed();
    QCOMPARE(readDesignFile(path(QStringLiteral("whole.ald"))).Objects.size(), Objects);

    DesignDocument later;
    later.Objects = {object(otRectangle, 1, 1, 10, 10)};
    int complete = 0;
    for (int k = 0; k < Kills; ++k) {
        const QString file = path(QStringLiteral("killed %1.ald").arg(k));
        QProcess saver;
        startSaving(saver, file);
        // For a whole save of 480 ms the delays are 0, 20, 40 and so on up to 460 ms.
        QTest::qSleep(int(whole * k / Kills));
        ::kill(pid_t(saver.processId()), SIGKILL);
        // The process must be gone before the file is looked at.
        saver.waitForFinished();
        if (QFileInfo::exists(file)) { // then it is the whole design
            QCOMPARE(readDesignFile(file).Objects.size(), Objects);
            ++complete;
        }
        // and a later save to that name works
        writeDesignFile(file, later);
        // Whatever the killed save left behind, the later one gives a design of exactly one
        // rectangle.
        QCOMPARE(readDesignFile(file).Objects.size(), 1);
    }
    // If all 24 files were complete, no save was really interrupted and the test would prove
    // nothing.
    QVERIFY2(complete < Kills, "no kill fell within a save");
}

// A picture that can't be drawn is no reason to refuse the design: the load succeeds with one
// warning, and the bytes stay in the object as they were stored, ready for a later save.
void TestDesignFile::unreadablePictureIsReportedAndKept() {
    DesignDocument doc;
    DesignObject emf = object(otPicture, 0, 0, 500, 500);
    emf.Pic = Picture{samples::emfHeaderOnly()};
    doc.Objects = {emf, object(otRectangle, 1, 1, 10, 10)};
    const QString file = path(QStringLiteral("emf.ald"));
    QVERIFY(writeDesignFile(file, doc));
    AppState state = freshState();
    ScriptedPrompter prompter;
    QVERIFY(wlLoadDesign(state, prompter, file, false));
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.shown().first().icon, MsgIcon::Warning);
    QCOMPARE(state.doc.Objects.size(), 2);
    QCOMPARE(state.doc.Objects[0].Pic, emf.Pic);
}

// The plain save passes a path, but an untitled design is asked about all the same. The dialog
// opens in Data under the program folder with the untitled name filled in, and the chosen name
// becomes the path and, without its extension, the title.
void TestDesignFile::untitledSaveAsksForAName() {
    AppState state = freshState();
    ScriptedPrompter prompter;
    const QString chosen = path(QStringLiteral("app/Data/새 라벨.ald"));
    prompter.queueFile(chosen);
    QVERIFY(wlSaveDesign(state, prompter, state.DesignPath)); // the plain save command
    QCOMPARE(prompter.fileRequests().size(), 1);
    const auto& request = prompter.fileRequests().first();
    QCOMPARE(request.title, QStringLiteral("타미온파일 저장"));
    QCOMPARE(request.filter, QStringLiteral("타미온파일(*.ald)|*.ald"));
    QCOMPARE(request.folder, state.AppFolder + QStringLiteral("/Data"));
    QCOMPARE(request.fileName, QStringLiteral("이름없음.ald"));
    QVERIFY(request.overwritePrompt);
    QCOMPARE(state.DesignPath, chosen);
    QCOMPARE(state.DesignTitle, QStringLiteral("새 라벨"));
    // Nothing in this test makes app/Data, so the save has to create the folder too.
    QVERIFY(QFile::exists(chosen));
    QCOMPARE(state.RecentFiles[0], chosen); // a newly created file goes to the recent list
}

// The path argument tells the two commands apart: with it a titled design is written in place,
// without it the save asks.
void TestDesignFile::titledSaveWritesInPlace() {
    AppState state = freshState();
    const QString file = path(QStringLiteral("제목.ald"));
    // Writing the file first makes the save below an overwrite, which isn't added to the recent
    // list.
    QVERIFY(writeDesignFile(file, state.doc));
    state.DesignPath = file;
    state.DesignTitle = QStringLiteral("제목");
    state.doc.Objects = {object(otText, 0, 0, 100, 100)};
    ScriptedPrompter prompter;
    QVERIFY(wlSaveDesign(state, prompter, state.DesignPath));
    QVERIFY(prompter.fileRequests().isEmpty());
    QCOMPARE(rowCount(file, LabelDesignTable), 1);
    QCOMPARE(state.RecentFiles[0], QString()); // the file existed: not added on save

    // Save As always asks, even for a titled design.
    const QString other = path(QStringLiteral("다른 이름.ald"));
    prompter.queueFile(other);
    QVERIFY(wlSaveDesign(state, prompter));
    QCOMPARE(prompter.fileRequests().size(), 1);
    QCOMPARE(prompter.fileRequests().first().fileName, QStringLiteral("제목"));
    QVERIFY(QFile::exists(other));
}

// A cancelled dialog must count as not saved, so that a caller about to discard the design can
// stop. The name, the path and the modified mark stay as they were.
void TestDesignFile::cancelledSaveKeepsNameAndWritesNothing() {
    AppState state = freshState();
    state.Modified = true;
    ScriptedPrompter prompter;
    // An empty optional stands for a dialog closed without a choice.
    prompter.queueFile(std::nullopt);
    QVERIFY(!wlSaveDesign(state, prompter, state.DesignPath));
    QCOMPARE(state.DesignTitle, UntitledDesignTitle);
    QCOMPARE(state.DesignPath, state.untitledDesignPath());
    QVERIFY(state.Modified);
    QVERIFY(!QFile::exists(state.untitledDesignPath()));
}

// The open dialog also takes names of files that don't exist. Such a name becomes the current path
// and the design in memory stays, so the next save creates the file; a name that exists is loaded
// instead.
void TestDesignFile::openDialogUsesStartFolderAndCanNameANewFile() {
    AppState state = freshState();
    state.doc.Objects = {object(otText, 0, 0, 100, 100)};
    ScriptedPrompter prompter;
    const QString newName = path(QStringLiteral("아직 없음.ald"));
    prompter.queueFile(newName);
    QVERIFY(wlOpenDesign(state, prompter));
    QCOMPARE(prompter.fileRequests().first().title, QStringLiteral("타미온파일 만들기/열기"));
    QCOMPARE(prompter.fileRequests().first().folder, state.AppFolder + QStringLiteral("/Data"));
    QCOMPARE(state.DesignPath, newName);
    QCOMPARE(state.DesignTitle, QStringLiteral("아직 없음"));
    QCOMPARE(state.doc.Objects.size(), 1); // nothing read: the design stays for the next save
    // No second answer is queued: the design has a name now, so the save doesn't ask.
    QVERIFY(wlSaveDesign(state, prompter, state.DesignPath));
    QVERIFY(QFile::exists(newName));

    // A remembered folder that exists is the start folder; the read of an existing file follows.
    setProgramSetting(settings::RecentOpenFile, QStringLiteral("0"), dir_->path());
    prompter.queueFile(newName);
    // Emptied so that the object found afterwards can only come from the file.
    state.doc.Objects.clear();
    QVERIFY(wlOpenDesign(state, prompter));
    QCOMPARE(prompter.fileRequests().last().folder, dir_->path());
    QCOMPARE(state.doc.Objects.size(), 1);
    QCOMPARE(state.DesignTitle, QStringLiteral("아직 없음.ald"));
}

// calls lists what has to happen, in this order, for the four ways the command can go. An answer
// of -1 means that no question is due.
void TestDesignFile::newDesign_data() {
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer"); // to the save question
    QTest::addColumn<bool>("stockChosen");
    QTest::addColumn<bool>("made");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("unmodified") << false << -1 << true << true
                                << QStringList{"closeList", "SelLabel(0)", "ClearDesign", "SetDesign"};
    QTest::newRow("no to saving") << true << int(MsgResult::No) << true << true
                                  << QStringList{"closeList", "SelLabel(0)", "ClearDesign", "SetDesign"};
    // The question comes first, so a cancel here leaves even the open list alone.
    QTest::newRow("cancel the question") << true << int(MsgResult::Cancel) << true << false << QStringList{};
    // By now the list has been asked to close, and that isn't undone; the design itself is cleared
    // only once a stock is chosen.
    QTest::newRow("cancel the stock")
        << false << -1 << false << false << QStringList{"closeList", "SelLabel(0)"};
}

void TestDesignFile::newDesign() {
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, stockChosen);
    QFETCH(bool, made);
    QFETCH(QStringList, calls);
    AppState state = freshState();
    state.DesignPath = path(QStringLiteral("old.ald"));
    state.DesignTitle = QStringLiteral("old.ald");
    state.Modified = modified;
    state.doc.Objects = everyKind();
    QStringList ran;
    QString caption;
    const Session* session = &state.session();
    QObject::connect(session, &Session::closeListRequested, [&] { ran << QStringLiteral("closeList"); });
    // Stands in for the stock dialog: notes its argument, 0 for a new design, and answers as the
    // row says.
    const StockChoice chooseStock = [&](int change) {
        ran << QStringLiteral("SelLabel(%1)").arg(change);
        return stockChosen;
    };
    QObject::connect(session, &Session::designCleared, [&] { ran << QStringLiteral("ClearDesign"); });
    QObject::connect(session, &Session::designReplaced, [&] { ran << QStringLiteral("SetDesign"); });
    QObject::connect(session, &Session::captionChanged, [&](const QString& c) { caption = c; });
    ScriptedPrompter prompter;
    if (answer >= 0) prompter.queueAnswer(MsgResult(answer));
    QCOMPARE(wlNewDesign(state, prompter, chooseStock), made);
    QCOMPARE(ran, calls);
    if (modified) {
        QCOMPARE(prompter.shown().first().text, QStringLiteral("디자인 파일을 저장하시겠습니까?"));
        QCOMPARE(prompter.shown().first().title, QStringLiteral("파일 저장 확인"));
    }
    if (made) {
        QVERIFY(state.doc.Objects.isEmpty());
        QVERIFY(!state.Modified);
        QCOMPARE(state.DesignPath, state.AppFolder + QStringLiteral("/Data/이름없음.ald"));
        QCOMPARE(state.DesignTitle, QStringLiteral("이름없음.ald"));
        QCOMPARE(caption, QStringLiteral("이름없음.ald-타미온"));
        QVERIFY(QFileInfo(state.AppFolder + QStringLiteral("/Data")).isDir());
    } else {
        // Cancelled at either point, the old design keeps its objects and its name.
        QCOMPARE(state.doc.Objects.size(), everyKind().size());
        QCOMPARE(state.DesignTitle, QStringLiteral("old.ald"));
    }
}

// Objects follow the label: the new width is half and the new height twice the old, so Left 100
// becomes 50, Width 1000 becomes 500, Top 200 becomes 400 and Height 400 becomes 800.
void TestDesignFile::changeStockScalesObjects() {
    AppState state = freshState();
    state.doc.stock = sampleStock(); // 99.1 x 34
    state.doc.Objects = {object(otText, 100, 200, 1000, 400)};
    LabelStock next = sampleStock();
    next.Width = 49.55f;
    next.Height = 68;
    // The choice itself puts the new stock into the state, and the command then scales from the
    // old label to the new one. next is captured by reference, so the change of PageWidth further
    // down reaches the second call.
    const StockChoice chooseStock = [&](int change) {
        // QCOMPARE returns without a value when it fails, which a lambda returning bool can't do,
        // so it sits in a lambda of its own.
        [&] { QCOMPARE(change, -1); }();
        state.doc.stock = next;
        return true;
    };
    bool rebuilt = false;
    QObject::connect(&state.session(), &Session::designReplaced, [&] { rebuilt = true; });
    ScriptedPrompter prompter;
    wlChangeStock(state, prompter, chooseStock);
    QVERIFY(prompter.shown().isEmpty());
    QVERIFY(rebuilt);
    const DesignObject& o = state.doc.Objects.first();
    // The factor is written as the same float division and not as 0.5, so that rounding can't come
    // between.
    QCOMPARE(o.Left, 100 * (49.55f / 99.1f));
    QCOMPARE(o.Width, 1000 * (49.55f / 99.1f));
    QCOMPARE(o.Top, 400.0f);
    QCOMPARE(o.Height, 800.0f);

    // The same label size on another page changes nothing.
    next.PageWidth = 100;
    wlChangeStock(state, prompter, chooseStock);
    QCOMPARE(state.doc.Objects.first(), o);
}

// After a Yes to the question the design is stored in its file with the old stock. The re-laid one
// then becomes untitled, so the next save asks for a name and doesn't write over what was just
// kept.
void TestDesignFile::changeStockAfterSavingBecomesUntitled() {
    AppState state = freshState();
    const QString file = path(QStringLiteral("원래.ald"));
    QVERIFY(writeDesignFile(file, state.doc));
    state.DesignPath = file;
    state.DesignTitle = QStringLiteral("원래");
    state.Modified = true;
    // Not in the file yet: the save after the Yes writes it, and the Width check further down
    // proves that save.
    state.doc.stock = sampleStock();
    const StockChoice doubleTheWidth = [&](int) {
        // Runs after the save and takes the width from 99.1 to 198.2, so the stored and the new
        // width can't be confused.
        state.doc.stock.Width *= 2;
        return true;
    };
    ScriptedPrompter prompter;
    prompter.queueAnswer(MsgResult::Yes);
    wlChangeStock(state, prompter, doubleTheWidth);
    QCOMPARE(prompter.shown().first().text, QStringLiteral("현재 디자인 파일을 저장하시겠습니까?"));
    QCOMPARE(state.DesignTitle, UntitledDesignTitle);
    QCOMPARE(state.DesignPath, state.untitledDesignPath());
    QVERIFY(state.Modified);              // the re-laid, untitled design is not saved anywhere yet
    const auto db = Database::open(file); // the saved file keeps the old stock
    QCOMPARE(db->openTable(LabelSettingTable)->value(QStringLiteral("Width")).toFloat(), sampleStock().Width);

    // Cancel at the question stops before the stock choice.
    state.Modified = true;
    bool asked = false;
    prompter.queueAnswer(MsgResult::Cancel);
    wlChangeStock(state, prompter, [&](int) { return asked = true; });
    QVERIFY(!asked);
}

QTEST_MAIN(TestDesignFile)
#include "tst_design_file.moc"
