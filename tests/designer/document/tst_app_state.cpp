/*
 * Checks the state that outlives a single design: view scale, recent files, stored settings and
 * the help line. Tests build an AppState, call the free functions on it and then read back its
 * members, the signals of its session or the settings file. No test sees another's settings,
 * because init() points the program at a new temporary folder before every test and data row. That
 * has to happen before the first setting is read or written.
 */
#include "document/session/AppState.h"
#include "document/session/ProgramSettings.h"
#include "document/session/RecentFiles.h"
#include "document/session/StatusText.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace drenvik;

// Shared state: the view scale, recent files, the help texts and the settings store.
class TestAppState : public QObject {
    Q_OBJECT
private slots:
    void init();

    void pathsFromTheProgramFolder_data();
    void pathsFromTheProgramFolder();
    void viewScaleFromPercentText_data();
    void viewScaleFromPercentText();

    void addRecentKeepsMostRecentFirst_data();
    void addRecentKeepsMostRecentFirst();
    void addRecentRefreshesTheMenu();
    void recentMenuCaptions();
    void recentFilesRoundTripThroughSettings();

    void settingsLandUnderTamion();
    void settingDefaults_data();
    void settingDefaults();

    void statusTexts_data();
    void statusTexts();

private:
    // Renewed for each test; the old folder is deleted when the new one replaces it.
    std::unique_ptr<QTemporaryDir> home_;
};

void TestAppState::init() {
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    // Both variables name folders that don't exist yet, so a test starts with no stored settings
    // and creates what it needs.
    qputenv("XDG_CONFIG_HOME", home_->filePath(QStringLiteral("config")).toUtf8());
    qputenv("TAMION_HOME", home_->filePath(QStringLiteral("app")).toUtf8());
}

// A plain join would give //Data for the root folder, so that case has its own row.
void TestAppState::pathsFromTheProgramFolder_data() {
    QTest::addColumn<QString>("appFolder");
    QTest::addColumn<QString>("untitled");
    QTest::newRow("folder") << "/opt/tamion"
                            << "/opt/tamion/Data/이름없음.ald";
    QTest::newRow("root") << "/"
                          << "/Data/이름없음.ald";
}

void TestAppState::pathsFromTheProgramFolder() {
    QFETCH(QString, appFolder);
    QFETCH(QString, untitled);
    AppState state;
    state.AppFolder = appFolder;
    QCOMPARE(state.untitledDesignPath(), untitled);
}

// Text that isn't a whole number, with or without a percent sign, falls back to full size, and so
// does 0, which would leave nothing to see.
void TestAppState::viewScaleFromPercentText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("scale");
    QTest::newRow("percent") << "75%" << 0.75f;
    QTest::newRow("plain number") << "150" << 1.5f;
    QTest::newRow("zero") << "0%" << 1.0f;
    QTest::newRow("not a number") << "abc" << 1.0f;
    QTest::newRow("empty") << "" << 1.0f;
    QTest::newRow("fraction is not a whole number") << "12.5%" << 1.0f;
}

void TestAppState::viewScaleFromPercentText() {
    QFETCH(QString, text);
    QFETCH(float, scale);
    AppState state;
    // A start value that no row expects: if the call left the scale alone, the rows that fall back
    // to 1 would fail too.
    state.ViewScale = 3;
    wlSetViewScale(state, text);
    QCOMPARE(state.ViewScale, scale);
}

// The list has four fixed slots, with empty strings for free ones. An added path goes first, a
// duplicate is taken out of its old place, and the paths in front of it move down: adding c to a,
// b, c, d gives c, a, b, d. Only a path that is new to a full list pushes out the last.
void TestAppState::addRecentKeepsMostRecentFirst_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("into an empty list") << QStringList{"", "", "", ""} << "a" << QStringList{"a", "", "", ""};
    QTest::newRow("already first") << QStringList{"a", "b", "c", "d"} << "a"
                                   << QStringList{"a", "b", "c", "d"};
    QTest::newRow("third moves up") << QStringList{"a", "b", "c", "d"} << "c"
                                    << QStringList{"c", "a", "b", "d"};
    QTest::newRow("last moves up") << QStringList{"a", "b", "c", "d"} << "d"
                                   << QStringList{"d", "a", "b", "c"};
    QTest::newRow("fifth drops the oldest")
        << QStringList{"a", "b", "c", "d"} << "e" << QStringList{"e", "a", "b", "c"};
    QTest::newRow("partly filled") << QStringList{"a", "b", "", ""} << "c" << QStringList{"c", "a", "b", ""};
}

void TestAppState::addRecentKeepsMostRecentFirst() {
    QFETCH(QStringList, before);
    QFETCH(QString, added);
    QFETCH(QStringList, after);
    AppState state;
    // The rows carry four entries each, as many as there are slots to write to.
    std::copy(before.begin(), before.end(), state.RecentFiles.begin());
    wlAddRecent(state, added);
    QCOMPARE(QStringList(state.RecentFiles.begin(), state.RecentFiles.end()), after);
}

void TestAppState::addRecentRefreshesTheMenu() {
    AppState state;
    int refreshed = 0;
    QObject::connect(&state.session(), &Session::recentFilesChanged, [&] { ++refreshed; });
    wlAddRecent(state, QStringLiteral("/x/a.ald"));
    // The second call leaves the order as it was, but the menu is still told.
    wlAddRecent(state, QStringLiteral("/x/a.ald"));
    QCOMPARE(refreshed, 2);
}

// A file that exists in the USER folder under the program folder goes by its name alone. Other
// entries show their full path, even when nothing is there, like the A: path. An empty slot has no
// caption, and the separator goes when all slots are empty.
void TestAppState::recentMenuCaptions() {
    AppState state;
    state.AppFolder = home_->filePath(QStringLiteral("app"));
    const QString user = state.AppFolder + QStringLiteral("/USER");
    QVERIFY(QDir().mkpath(user));
    const QString inUser = user + QStringLiteral("/주소.ald");
    const QString elsewhere = home_->filePath(QStringLiteral("다른.ald"));
    for (const QString& path : {inUser, elsewhere}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    state.RecentFiles = {inUser, QString(), elsewhere, QStringLiteral("A:\\LABEL.ALD")};
    const RecentMenuView view = wlShowRecentMenu(state);
    QCOMPARE(view.captions[0], std::optional<QString>(QStringLiteral("주소.ald")));
    QVERIFY(!view.captions[1].has_value());
    QCOMPARE(view.captions[2], std::optional<QString>(elsewhere));
    QCOMPARE(view.captions[3], std::optional<QString>(QStringLiteral("A:\\LABEL.ALD")));
    QVERIFY(view.separatorVisible);

    QFile::remove(inUser); // a file that is gone shows its full path
    QCOMPARE(wlShowRecentMenu(state).captions[0], std::optional<QString>(inUser));

    state.RecentFiles = {};
    QVERIFY(!wlShowRecentMenu(state).separatorVisible);
}

void TestAppState::recentFilesRoundTripThroughSettings() {
    AppState state;
    state.RecentFiles = {QStringLiteral("/d/가.ald"), QStringLiteral("/d/나.ald"), QString(), QString()};
    wlSaveRecent(state);
    AppState read;
    wlLoadRecent(read);
    QCOMPARE(read.RecentFiles, state.RecentFiles);
    // Read without the program's own loader, to pin down the stored names: keys count from 0, so
    // the second path is RecentFile/1.
    QSettings ini(tamion::settingsFilePath(), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("RecentFile/1")).toString(), QStringLiteral("/d/나.ald"));
}

// Writing one setting is enough to create the file. Its place and key are compared with literal
// text, because a changed name would lose settings already stored.
void TestAppState::settingsLandUnderTamion() {
    setProgramSetting(settings::Zip, QStringLiteral("ZipFieldName"), QStringLiteral("우편번호"));
    const QString expected = home_->filePath(QStringLiteral("config/Tamion/Tamion.ini"));
    QCOMPARE(tamion::settingsFilePath(), expected);
    QVERIFY(QFile::exists(expected));
    QSettings ini(expected, QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("Zip/ZipFieldName")).toString(), QStringLiteral("우편번호"));
    QCOMPARE(programSetting(settings::Zip, QStringLiteral("ZipFieldName")), QStringLiteral("우편번호"));
}

// These are the values a program with nothing stored gets. The picture folder's default is the
// third argument that settingDefaults() passes, so it follows the program folder.
void TestAppState::settingDefaults_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("recent") << "RecentFile"
                            << "3"
                            << "";
    QTest::newRow("open folder") << "RecentOpenFile"
                                 << "0"
                                 << "";
    QTest::newRow("font name") << "View"
                               << "DFontName"
                               << "바탕체";
    QTest::newRow("font size") << "View"
                               << "DFontSize"
                               << "12";
    QTest::newRow("font style") << "View"
                                << "DFontStyle"
                                << "0";
    QTest::newRow("font colour") << "View"
                                 << "DFontColor"
                                 << "0";
    QTest::newRow("top margin") << "print"
                                << "topmargin"
                                << "4";
    QTest::newRow("left margin") << "print"
                                 << "leftmargin"
                                 << "4";
    QTest::newRow("bottom margin") << "print"
                                   << "bottommargin"
                                   << "0";
    QTest::newRow("right margin") << "print"
                                  << "rightmargin"
                                  << "0";
    QTest::newRow("printer option") << "print"
                                    << "PrinterErr"
                                    << "False";
    QTest::newRow("list view") << "DataForm"
                               << "Mode"
                               << "0";
    QTest::newRow("picture folder") << "PicturePath"
                                    << "Path"
                                    << "/opt/tamion";
    QTest::newRow("postal field") << "Zip"
                                  << "ZipFieldName"
                                  << "";
}

void TestAppState::settingDefaults() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(programSetting(section, key, QStringLiteral("/opt/tamion")), value);
    QVERIFY(!QFile::exists(tamion::settingsFilePath())); // reading writes nothing
}

// Kind 0 looks the number up in the help texts and gives empty text for one it doesn't know, kind
// 1 passes the text on as it is, and kind 2 gives empty text.
void TestAppState::statusTexts_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("copies") << 0 << QVariant(602)
                            << "반복 인쇄 매수가 1 이상으로 설정되어 있어야 인쇄를 할 수 있습니다.";
    QTest::newRow("no database") << 0 << QVariant(302) << "데이타베이스를 만들 수 없습니다.";
    QTest::newRow("text tool") << 0 << QVariant(403) << "다양한 형식의 문자를 입력합니다.";
    QTest::newRow("postal barcode tool")
        << 0 << QVariant(410)
        << "우편번호바코드를 그립니다. 값을 입력하거나 데이터 필드와 연결할 수 있습니다.";
    QTest::newRow("unknown number") << 0 << QVariant(999) << "";
    QTest::newRow("plain text") << 1 << QVariant(QStringLiteral("알림")) << "알림";
    QTest::newRow("other kind") << 2 << QVariant(QStringLiteral("알림")) << "";
}

void TestAppState::statusTexts() {
    QFETCH(int, kind);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    AppState state;
    // A start value that isn't empty, so the rows expecting empty text prove that the signal
    // really came.
    QString shown = QStringLiteral("unchanged");
    QObject::connect(&state.session(), &Session::helpTextChanged, [&](const QString& t) { shown = t; });
    wlStatusText(state, kind, value);
    QCOMPARE(shown, text);
}

QTEST_GUILESS_MAIN(TestAppState)
#include "tst_app_state.moc"
