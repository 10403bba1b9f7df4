// Files written complete or not at all: the target holds the old file or the whole new one, never part of
// one, and nothing is left beside it.

#include "db/CompleteFile.h"
#include "db/Database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tamion::db;

namespace {

// A file that can't be opened gives "(none)", which a comparison tells apart from an empty file.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// A failed QVERIFY returns from this helper only, not from the test that called it. The bytes
// reach the disk when the QFile goes out of scope and closes.
void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// The first test drives writeComplete through a table of outcomes with a callback that plays the
// writer; the second takes the same promise to a database built by createComplete. Both use a
// fresh temporary folder and list it afterwards to find leftovers.
class TestCompleteFile : public QObject {
    Q_OBJECT
private slots:
    void writesWholeOrLeavesTheOld_data() {
        QTest::addColumn<bool>("oldFile");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("how"); // what the write does
        QTest::addColumn<int>("error");   // the engine's number thrown, 0 none, -1 the write's own
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("new file") << false << false << "write" << 0 << QByteArray("new");
        QTest::newRow("refused over an old file") << true << false << "write" << 3204 << QByteArray("old");
        QTest::newRow("replaces an old file") << true << true << "write" << 0 << QByteArray("new");
        QTest::newRow("the write fails") << true << true << "throw" << -1 << QByteArray("old");
        // The callback tests the start and the end of this text separately, so "write and throw"
        // does both: it puts "new" beside the target, then throws. "old" must survive.
        QTest::newRow("the write fails half-way")
            << true << true << "write and throw" << -1 << QByteArray("old");
        QTest::newRow("the write leaves no file") << true << true << "nothing" << 3051 << QByteArray("old");
        // The target is absent at the start and is created by the callback itself, so the refusal
        // has to come after the write. The newcomer's "other" must stay untouched.
        QTest::newRow("a file appears meanwhile")
            << false << false << "target appears" << 3204 << QByteArray("other");
    }
    void writesWholeOrLeavesTheOld() {
        QFETCH(bool, oldFile);
        QFETCH(bool, replace);
        QFETCH(QString, how);
        QFETCH(int, error);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("목록.csv"));
        if (oldFile) put(path, "old");
        // A type of the test's own, so -1 can only mean that the callback's exception came through
        // writeComplete unchanged.
        struct WriteFailed {};
        int thrown = 0;
        QString partial;
        try {
            writeComplete(
                path,
                [&](const QString& beside) {
                    partial = beside;
                    QCOMPARE(QFileInfo(beside).dir(), QFileInfo(path).dir()); // renamed in one step
                    if (how.startsWith(u"write")) put(beside, "new");
                    if (how == u"target appears") {
                        put(beside, "new");
                        put(path, "other");
                    }
                    if (how.endsWith(u"throw")) throw WriteFailed{};
                },
                replace ? ExistingFile::Replace : ExistingFile::Refuse);
        } catch (const DbError& e) {
            thrown = e.number();
        } catch (const WriteFailed&) {
            thrown = -1;
        }
        QCOMPARE(thrown, error);
        QCOMPARE(contents(path), after);
        // A refusal may come before the callback is ever called, leaving partial empty; with any
        // other outcome the callback must have run.
        QVERIFY(!partial.isEmpty() || error == 3204);
        // Hidden files are listed too, so a partial file with a dot name would also be found.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QFile::exists(path) ? QStringList{QStringLiteral("목록.csv")} : QStringList());
    }

    // A database whose fill fails in mid-transaction leaves neither the file nor its journal.
    void abandonedDatabaseLeavesNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.adb"));
        struct Stop {};
        QVERIFY_THROWS_EXCEPTION(Stop, Database::createComplete(path, {}, [](Database& db) {
                                     db.createTable({QStringLiteral("DATA1"),
                                                     {{QStringLiteral("성명"), FieldType::Text, 10}},
                                                     {}});
                                     // Still open when Stop is thrown, so the database is
                                     // abandoned with an uncommitted row in it.
                                     Transaction transaction(db);
                                     db.execute(QStringLiteral("INSERT INTO DATA1 (성명) VALUES ('김철수')"));
                                     throw Stop{};
                                 }));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // The same path again, this time to the end: the abandoned attempt must not stand in the
        // way of a later one.
        Database::createComplete(path, {}, [](Database& db) {
            db.createTable({QStringLiteral("DATA1"), {{QStringLiteral("성명"), FieldType::Text, 10}}, {}});
        });
        QVERIFY(Database::open(path)->hasTable(QStringLiteral("DATA1")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("list.adb")});
    }
};

QTEST_MAIN(TestCompleteFile)
#include "tst_complete_file.moc"
