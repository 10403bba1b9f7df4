// How long a connection holds its file: a kept lock, and scratch files whose journal stays in memory.

#include "db/Database.h"
#include "db/Recordset.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tamion::db;

Q_DECLARE_METATYPE(tamion::db::OpenOptions)

namespace {

const QString KoreanLocale = QStringLiteral(";LANGID=0x0412;CP=949;COUNTRY=0");

TableDef namesTable() {
    return TableDef{QStringLiteral("Names"), {FieldDef{QStringLiteral("이름"), FieldType::Text, 50}}, {}};
}

void addName(Database& db, const QString& name) {
    const auto rows = db.openTable(QStringLiteral("Names"));
    rows->addNew();
    rows->setValue(0, name);
    rows->update();
}

QString firstName(Database& db) {
    const auto rows = db.openTable(QStringLiteral("Names"));
    rows->moveFirst();
    return rows->value(0).toString();
}

// True when another connection can change the file now.
bool othersCanWrite(const QString& path) {
    const auto writer = Database::open(path);
    try {
        writer->execute(QStringLiteral("UPDATE Names SET 이름 = '박'"));
        return true;
    } catch (const DbError& error) {
        if (error.number() != jet::RecordLocked) throw;
        return false;
    }
}

} // namespace

class TestDbLocking : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString path;

private slots:
    void init() {
        path = dir.filePath(QStringLiteral("list-%1.adb").arg(QTest::currentDataTag()));
        QFile::remove(path);
        const auto db = Database::create(path, KoreanLocale);
        db->createTable(namesTable());
        addName(*db, QStringLiteral("김"));
    }

    // A kept lock lasts from the first read until the connection closes; other readers go on meanwhile.
    // Without it the lock ends with each read.
    void keptLockLastsUntilClosed_data() {
        QTest::addColumn<OpenOptions>("options");
        QTest::addColumn<bool>("heldAfterRead");
        QTest::newRow("kept") << OpenOptions{.keepLock = true} << true;
        QTest::newRow("kept, read-only") << OpenOptions{.readOnly = true, .keepLock = true} << true;
        QTest::newRow("not kept") << OpenOptions{} << false;
    }
    void keptLockLastsUntilClosed() {
        QFETCH(OpenOptions, options);
        QFETCH(bool, heldAfterRead);
        auto reader = Database::open(path, {}, options);
        QCOMPARE(firstName(*reader), QStringLiteral("김"));
        const auto otherReader = Database::open(path, {}, {.readOnly = true});
        QCOMPARE(firstName(*otherReader), QStringLiteral("김"));
        QCOMPARE(othersCanWrite(path), !heldAfterRead);
        reader.reset();
        QVERIFY(othersCanWrite(path));
    }

    // A scratch file writes no journal beside itself, yet a write rolled back leaves nothing behind.
    void scratchJournalStaysInMemory_data() {
        QTest::addColumn<bool>("scratch");
        QTest::newRow("scratch") << true;
        QTest::newRow("ordinary") << false;
    }
    void scratchJournalStaysInMemory() {
        QFETCH(bool, scratch);
        const QString file = dir.filePath(QStringLiteral("copy-%1.adb").arg(QTest::currentDataTag()));
        const auto db = scratch ? Database::createScratch(file, KoreanLocale) : Database::create(file, KoreanLocale);
        db->createTable(namesTable());
        addName(*db, QStringLiteral("김"));
        db->beginTransaction();
        addName(*db, QStringLiteral("이"));
        QCOMPARE(QFile::exists(file + QStringLiteral("-journal")), !scratch);
        db->rollback();
        QCOMPARE(db->openTable(QStringLiteral("Names"))->recordCount(), 1);
        QCOMPARE(firstName(*db), QStringLiteral("김"));
    }
};

QTEST_GUILESS_MAIN(TestDbLocking)
#include "tst_db_locking.moc"
