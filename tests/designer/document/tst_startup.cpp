/*
 * Runs the start procedure against a throwaway folder tree: an instance claims its name or yields
 * to the one already running, shipped files are copied into the program folder, and the folder
 * check decides whether the start goes on. The environment variables that lead to these folders
 * are set afresh before each test, so a test makes its own changes after that. Messages go to a
 * ScriptedPrompter, which records them for comparison. Text sent between instances travels over a
 * local socket and arrives only while the event loop runs, so those tests wait for it.
 */
#include "document/session/InstanceMessages.h"
#include "document/session/ProgramFolders.h"
#include "document/session/Startup.h"
#include "prompt/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace drenvik;

namespace {

// Makes the parent folders first, so a nested path can be named in a home that does not exist yet.
// A failed QVERIFY leaves only this helper: the failure is recorded, but the calling test runs on.
// The file is closed, and its content flushed, when the helper returns.
void touch(const QString& path, const QByteArray& content = "x") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

// The start procedure: one instance, the program folder, its shipped files and the folder check.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init();

    void appFolderFromEnvironment();
    void installsMissingShippedFilesOnly();
    void startFillsAnEmptyHome();
    void folderCheck_data();
    void folderCheck();
    void missingZipEndsStartWithTheMessage();
    void secondInstanceIsRefused();
    void executeStringsReachTheRunningInstance();
    void secondStartWithAFileHandsItOver();
    void otherUsersCannotSend();
    void lockFolderIsPrivateWithoutARuntimeFolder_data();
    void lockFolderIsPrivateWithoutARuntimeFolder();

private:
    // Owns the folder tree on disk; shipped_ and home_ are plain paths inside it and mean nothing
    // once it is replaced.
    std::unique_ptr<QTemporaryDir> dir_;
    QString shipped_;
    QString home_;
};

// Qt Test calls this before each test function and each data row. Only the path of the home is set
// and the folder is not created, so a test that adds nothing starts from a missing home.
void TestStartup::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    shipped_ = dir_->filePath(QStringLiteral("shipped"));
    home_ = dir_->filePath(QStringLiteral("home"));
    touch(shipped_ + QStringLiteral("/System/WL.MDB"), "catalogue");
    touch(shipped_ + QStringLiteral("/System/ZIP.MDB"), "postal");
    touch(shipped_ + QStringLiteral("/Template/주소록.adb"), "list");
    touch(shipped_ + QStringLiteral("/우체국안내/우체국이용안내.html"), "<html></html>");
    qputenv("TAMION_DATA_DIR", shipped_.toUtf8());
    qputenv("TAMION_HOME", home_.toUtf8());
    qputenv("XDG_CONFIG_HOME", dir_->filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", dir_->filePath(QStringLiteral("run")).toUtf8());
    QDir().mkpath(dir_->filePath(QStringLiteral("run")));
    // The XDG rules want a runtime folder that only its owner can enter, while mkpath leaves the
    // mode to the umask.
    QFile::setPermissions(dir_->filePath(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestStartup::appFolderFromEnvironment() {
    // The trailing separator has to go, because paths such as home_ + "/Data" are built by
    // appending to this folder.
    qputenv("TAMION_HOME", (home_ + QStringLiteral("/")).toUtf8());
    QCOMPARE(resolveAppFolder(), home_);
    qputenv("TAMION_HOME", "/");
    QCOMPARE(resolveAppFolder(), QStringLiteral("/")); // a root keeps its one separator
    // Without TAMION_HOME the folder is "Tamion" below XDG_DATA_HOME. The variable stays unset
    // only until the next init().
    qunsetenv("TAMION_HOME");
    qputenv("XDG_DATA_HOME", dir_->filePath(QStringLiteral("data")).toUtf8());
    QCOMPARE(resolveAppFolder(), dir_->filePath(QStringLiteral("data/Tamion")));
    QCOMPARE(shippedDataFolder(), shipped_);
}

void TestStartup::installsMissingShippedFilesOnly() {
    // The home has "system/wl.mdb" where the shipped tree has "System/WL.MDB". Both the folder and
    // the file must be matched without regard to case, or the user's catalogue would get a second
    // copy beside it.
    touch(home_ + QStringLiteral("/system/wl.mdb"), "the user's own catalogue");
    QVERIFY(installShippedData(home_, shipped_));
    QFile kept(home_ + QStringLiteral("/system/wl.mdb"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("the user's own catalogue"));
    QVERIFY(!QFile::exists(home_ + QStringLiteral("/system/WL.MDB"))); // same file in another case
    QVERIFY(QFile::exists(home_ + QStringLiteral("/system/ZIP.MDB")));
    QVERIFY(QFile::exists(home_ + QStringLiteral("/Template/주소록.adb")));
    QVERIFY(QFile::exists(home_ + QStringLiteral("/우체국안내/우체국이용안내.html")));
    // ZIP.MDB had to go into the existing "system". A new "System" would split the files over two
    // folders on a case-sensitive file system.
    QVERIFY(!QFile::exists(home_ + QStringLiteral("/System")));
}

void TestStartup::startFillsAnEmptyHome() {
    AppState state;
    tamion::ScriptedPrompter prompter;
    SingleInstance instance(QStringLiteral("start-test"));
    // The home does not exist at this point, so Ready means that one call claimed the instance,
    // created the folders, copied the shipped files and passed the folder check.
    QCOMPARE(wlStartProgram(state, prompter, instance), StartResult::Ready);
    QVERIFY(prompter.shown().isEmpty());
    QCOMPARE(state.AppFolder, home_);
    QVERIFY(QFileInfo(home_ + QStringLiteral("/Data")).isDir());
    QVERIFY(QFile::exists(home_ + QStringLiteral("/System/ZIP.MDB")));
    QCOMPARE(state.DesignPath, home_ + QStringLiteral("/Data/이름없음.ald"));
    QCOMPARE(state.DesignTitle, QStringLiteral("이름없음.ald"));
    QCOMPARE(state.PhoneComTemplate, home_ + QStringLiteral("/Template/PhoneCom.ald"));
    QCOMPARE(state.wlDefaultFontName, QStringLiteral("바탕체"));
    QCOMPARE(state.wlDefaultFontSize, qint16(12));
}

void TestStartup::folderCheck_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("passes");
    QTest::newRow("both") << QStringList{"System/WL.MDB", "System/ZIP.MDB"} << true;
    QTest::newRow("other case") << QStringList{"SYSTEM/wl.mdb", "SYSTEM/Zip.Mdb"} << true;
    QTest::newRow("no postal directory") << QStringList{"System/WL.MDB"} << false;
    QTest::newRow("no catalogue") << QStringList{"System/ZIP.MDB"} << false;
    // Both files exist but lie directly in the program folder, so finding their names is not
    // enough.
    QTest::newRow("no system folder") << QStringList{"WL.MDB", "ZIP.MDB"} << false;
}

void TestStartup::folderCheck() {
    QFETCH(QStringList, files);
    QFETCH(bool, passes);
    for (const QString& f : files)
        touch(home_ + u'/' + f);
    AppState state;
    // The separator is added on purpose: the check also rewrites state.AppFolder without it, and
    // the comparison below expects that in the failing rows too.
    state.AppFolder = home_ + QStringLiteral("/");
    QCOMPARE(wlCheckFolders(state), passes);
    QCOMPARE(state.AppFolder, home_);
    QVERIFY(QFileInfo(home_ + QStringLiteral("/Data")).isDir()); // made silently either way
}

void TestStartup::missingZipEndsStartWithTheMessage() {
    // The file is taken from the shipped tree, not from the home, so the install has nothing to
    // copy and the start reaches the folder check without it.
    QFile::remove(shipped_ + QStringLiteral("/System/ZIP.MDB"));
    AppState state;
    tamion::ScriptedPrompter prompter;
    SingleInstance instance(QStringLiteral("zip-test"));
    bool splashHidden = false;
    // The last argument is the callback that hides the splash; it must have run by the time the
    // failed start returns.
    QCOMPARE(wlStartProgram(state, prompter, instance, [&] { splashHidden = true; }),
             StartResult::FolderProblem);
    QVERIFY(splashHidden);
    // The count is checked first because first() needs a non-empty list; a failed QCOMPARE leaves
    // the test here.
    QCOMPARE(prompter.shown().size(), 1);
    const auto& shown = prompter.shown().first();
    QCOMPARE(shown.text,
             QStringLiteral("               타미온 시스템 디렉토리에 문제가 있습니다.\n"
                            "타미온 시스템 디렉토리가 존재하지 않거나 시스텀파일이 존재하지 않습니다.."));
    QCOMPARE(shown.title, QStringLiteral("프로그램 오류"));
    QCOMPARE(shown.icon, tamion::MsgIcon::Error);
}

void TestStartup::secondInstanceIsRefused() {
    // Held by pointer so that the test can end this instance halfway. Both instances live in one
    // process, so the refusal has to work between two objects and not just between two processes.
    auto first = std::make_unique<SingleInstance>(QStringLiteral("twice"));
    QVERIFY(first->acquire());
    AppState state;
    tamion::ScriptedPrompter prompter;
    SingleInstance second(QStringLiteral("twice"));
    // No file name is given, so there is nothing to hand over and the user gets a warning instead
    // of the silent HandedOver result.
    QCOMPARE(wlStartProgram(state, prompter, second), StartResult::AlreadyRunning);
    QCOMPARE(prompter.shownTexts(), QStringList{QStringLiteral("이미 타미온이 실행되고 있습니다.")});
    QCOMPARE(prompter.shown().first().title, QStringLiteral("타미온"));
    QCOMPARE(prompter.shown().first().icon, tamion::MsgIcon::Warning);
    QVERIFY(state.AppFolder.isEmpty()); // nothing else ran

    first.reset(); // once the first has ended, the next start is allowed
    // The same object that was refused before can try again; a failed attempt does not use it up.
    QVERIFY(second.acquire());
}

void TestStartup::executeStringsReachTheRunningInstance() {
    SingleInstance running(QStringLiteral("execute"));
    QVERIFY(running.acquire());
    QStringList received;
    connect(&running, &SingleInstance::executeReceived, [&](const QString& line) { received << line; });
    // Two messages sent in one call must come out as two signals, in the order sent and without
    // the wrapping that executeMessage adds. The receiver lives in this same thread, so the
    // signals arrive only once QTRY_COMPARE runs the event loop.
    QVERIFY(SingleInstance::send(running.serverName(), {executeMessage(QStringLiteral("PC 김민준")),
                                                        executeMessage(QStringLiteral("[Show]"))}));
    QTRY_COMPARE(received, (QStringList{QStringLiteral("PC 김민준"), QStringLiteral("[Show]")}));
}

// A second start that names a file (relative to where it was started) hands it over and ends quietly.
void TestStartup::secondStartWithAFileHandsItOver() {
    SingleInstance running(QStringLiteral("handover"), dir_->filePath(QStringLiteral("runtime")));
    QVERIFY(running.acquire());
    QSignalSpy opened(&running, &SingleInstance::openRequested);
    const QString previous = QDir::currentPath();
    // The current folder belongs to the whole process. The guard puts it back even when a check
    // returns early, so later tests do not start inside a deleted folder.
    const auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
    QVERIFY(QDir::setCurrent(dir_->path()));

    AppState state;
    tamion::ScriptedPrompter prompter;
    SingleInstance second(QStringLiteral("handover"), dir_->filePath(QStringLiteral("runtime")));
    // The space, "#" and "%" would be altered if the path were treated as a URL on its way. No
    // such file is created, so the hand-over must not depend on it existing.
    QCOMPARE(wlStartProgram(state, prompter, second, {}, QStringLiteral("Data/거래처 #1%.ald")),
             StartResult::HandedOver);
    QVERIFY(prompter.shown().isEmpty());
    QVERIFY(state.AppFolder.isEmpty());
    QTRY_COMPARE(opened.size(), 1);
    // The relative name is resolved against the folder of the second start, as the running
    // instance may have a different current folder.
    QCOMPARE(opened.first().first().toString(), dir_->filePath(QStringLiteral("Data/거래처 #1%.ald")));
}

// The socket is the user's: a process of another user cannot reach it, even where the folder and the socket
// were opened up to everyone.
void TestStartup::otherUsersCannotSend() {
    if (::geteuid() != 0) QSKIP("needs root to run a process as another user");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) QSKIP("needs setpriv");
    // The other user must be able to reach the socket's folder, so that only the peer check stops it.
    for (QDir up = QFileInfo(dir_->path()).dir(); !up.isRoot(); up = QFileInfo(up.path()).dir()) {
        struct stat info {};
        if (::stat(QFile::encodeName(up.path()).constData(), &info) != 0 || !(info.st_mode & S_IXOTH))
            QSKIP("the temporary folder is closed to other users");
    }
    SingleInstance running(QStringLiteral("others"), dir_->filePath(QStringLiteral("runtime")));
    // The socket exists only after this call, so the permissions can be widened only from here on.
    QVERIFY(running.acquire());
    QStringList received;
    connect(&running, &SingleInstance::executeReceived, [&](const QString& text) { received << text; });
    const QByteArray socket = QFile::encodeName(running.serverName());
    QCOMPARE(::chmod(QFile::encodeName(QFileInfo(running.serverName()).absolutePath()).constData(), 0755), 0);
    // Connecting to a Unix socket on Linux needs write permission on it, so read access alone
    // would stop the other user before the peer check.
    QCOMPARE(::chmod(socket.constData(), 0777), 0);
    QCOMPARE(::chmod(QFile::encodeName(dir_->path()).constData(), 0755), 0);

    QProcess other;
    other.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                 QStringLiteral("--clear-groups"), QStringLiteral("/usr/bin/python3"), QStringLiteral("-c"),
                 QStringLiteral("import socket,sys\n"
                                "s=socket.socket(socket.AF_UNIX)\n"
                                "s.connect(sys.argv[1])\n"
                                "s.sendall(b'execute\\tPC from another user\\n')\n"
                                "print('sent')\n"),
                 running.serverName()});
    // The receiving side runs in this thread's event loop. Waiting in slices of 50 ms and
    // processing events in between lets it handle the connection while the other process is still
    // running.
    while (!other.waitForFinished(50))
        QCoreApplication::processEvents();
    QCOMPARE(other.exitCode(), 0);
    QCOMPARE(other.readAllStandardOutput().trimmed(), QByteArray("sent")); // it did reach the socket

    // Sent by the user's own process as a control: it shows that the instance still receives, so
    // the missing text of the other user is no sign of a dead socket.
    QVERIFY(SingleInstance::send(running.serverName(), {executeMessage(QStringLiteral("LK"))}));
    QTRY_COMPARE(received, QStringList{QStringLiteral("LK")});
    QTest::qWait(200); // anything still on its way from the other user
    QCOMPARE(received, QStringList{QStringLiteral("LK")});
}

void TestStartup::lockFolderIsPrivateWithoutARuntimeFolder_data() {
    // Paths are relative to dir_; the empty one makes the test unset XDG_RUNTIME_DIR altogether.
    QTest::addColumn<QString>("runtime");
    QTest::newRow("unset") << QString();
    QTest::newRow("another user's") << QStringLiteral("shared/theirs");
    QTest::newRow("a link") << QStringLiteral("shared/link");
}

// Another local user can make any name in the shared temporary folder first; none of them may stop a start.
void TestStartup::lockFolderIsPrivateWithoutARuntimeFolder() {
    QFETCH(QString, runtime);
    const QString shared = dir_->filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(shared));
    qputenv("TMPDIR", shared.toUtf8());
    // If TMPDIR stayed set, the next init() would create its new tree inside this one and lose it
    // when the old dir_ is deleted.
    const auto restore = qScopeGuard([] { qunsetenv("TMPDIR"); });
    qputenv("XDG_CACHE_HOME", dir_->filePath(QStringLiteral("cache")).toUtf8());
    // This name fills each %1 below, both places in the last path. The paths are created as
    // folders, so a lock file or socket of the same name could not be made there.
    const QByteArray user = qgetenv("USER").isEmpty() ? QByteArray("user") : qgetenv("USER");
    // What another user may have left there: names the program might pick, and a runtime folder not ours.
    for (const QString& name :
         {QStringLiteral("tamion-startup-%1.lock"), QStringLiteral("tamion-startup-%1.socket"),
          QStringLiteral("runtime-%1/tamion-startup-%1.lock")})
        QVERIFY(QDir().mkpath(shared + u'/' + name.arg(QString::fromUtf8(user))));
    QVERIFY(QDir().mkpath(shared + QStringLiteral("/theirs")));
    // The link leads back to the shared folder itself, so following it would end up among the
    // names made above.
    QVERIFY(QFile::link(shared, shared + QStringLiteral("/link")));
    // Only root may give folders away. Without root, "theirs" stays this user's folder with the
    // mode mkpath gave it, and the result expected below is the same.
    if (::geteuid() == 0) {
        QCOMPARE(::chown(QFile::encodeName(shared + QStringLiteral("/theirs")).constData(), 65534, 65534), 0);
        QCOMPARE(
            ::chown(
                QFile::encodeName(shared + QStringLiteral("/runtime-") + QString::fromUtf8(user)).constData(),
                65534, 65534),
            0);
    }
    if (runtime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", dir_->filePath(runtime).toUtf8());

    SingleInstance instance(QStringLiteral("startup"));
    QVERIFY(instance.acquire());
    const QString folder = QFileInfo(instance.serverName()).absolutePath();
    QVERIFY2(!folder.startsWith(shared), qPrintable(folder));
    struct stat info {};
    // lstat does not follow links, so a link standing in for the folder would be judged by its own
    // owner and mode.
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
    QCOMPARE(info.st_uid, ::geteuid());
    QCOMPARE(info.st_mode & 0777, 0700u);
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
