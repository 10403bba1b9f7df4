// Saving the data list as a list file: the table, the records, the password, and all-or-nothing.

#include "core/DataFile.h"
#include "db/Database.h"
#include "db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kestal;

namespace {

// Writes data lists with writeDataFile and checks the result from two sides: through the database
// layer, which shows the table, fields and records, and through readDataFile, which shows what the
// program gets back. writeDataFile yields an error object on failure and nothing on success, so
// `!writeDataFile(...)` means the file was saved. The failure tests look at the error's
// description and then at the disk, where the old file must be unchanged or no file must exist.
// The tests share the password and sample entries, while the folder is new for each test.
const QString Password = QStringLiteral("vorquix");

// Each text holds six values split by ";", and empty ones keep their separator: the second entry
// ends in ";;" because its last two values are empty.
QList<DataLine> threeLines() {
    return {{"가나상회;도매;02-123-4567;서울특별시강남구역삼동;123-4;135-080", true},
            {"다라식당;한식;051-222-3333;부산광역시중구남포동;;", false},
            {"마바문구;;031-444-5555;경기도수원시팔달구;2층;", true}};
}

// Gives an empty array when the file cannot be opened, the same result as for an empty file.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class KestalDataFileTest : public QObject {
    Q_OBJECT

private slots:
    // A folder of its own for each test, so each sees only its own files.
    void init() {
        // Assigning the new folder destroys the one of the test before, which deletes that folder
        // with its files.
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    // Three entries, one unticked: three records numbered 1, 2, 3, all to be printed, values exact.
    void savesEveryEntry() {
        const QString path = dir_->filePath("three.kdb");
        QVERIFY(!writeDataFile(path, threeLines(), Password));
        auto db = tamion::db::Database::open(path, ";pwd=" + Password);
        QCOMPARE(db->tableNames(), QStringList{"DATA1"});
        const tamion::db::TableDef table = db->tableDef("DATA1");
        QStringList fields;
        for (const auto& field : table.fields)
            fields << field.name;
        QCOMPARE(fields, (QStringList{"일련번호", "인쇄선택", "상호", "업종", "전화번호", "주소1", "주소2",
                                      "우편번호"}));
        QVERIFY(table.fields.at(0).autoIncrement);
        QCOMPARE(db->locale(), DataFileLocale);
        // The order must be asked for, since the loop below expects record 1, 2 and 3 in turn.
        auto records = db->openRecordset("SELECT * FROM [DATA1] ORDER BY [일련번호]");
        for (int number = 1; number <= 3; ++number, records->moveNext()) {
            QCOMPARE(records->value(records->fieldIndex("일련번호")).toInt(), number);
            QCOMPARE(records->value(records->fieldIndex("인쇄선택")).toBool(), true);
        }
        QString error;
        const auto read = readDataFile(path, Password, error);
        QVERIFY2(read, qPrintable(error));
        QCOMPARE(read->size(), 3);
        // Only the text is compared. The tick cannot match for the second entry, which went in
        // unticked but has its print flag stored as true.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(read->at(i).text, threeLines().at(i).text);
    }

    void needsThePassword_data() {
        QTest::addColumn<QString>("connect");
        QTest::newRow("none") << QString();
        QTest::newRow("wrong") << ";pwd=guess";
    }
    void needsThePassword() {
        QFETCH(QString, connect);
        const QString path = dir_->filePath("locked.kdb");
        QVERIFY(!writeDataFile(path, threeLines(), Password));
        QVERIFY(!contents(path).contains("DATA1")); // encrypted on disk
        QVERIFY_THROWS_EXCEPTION(tamion::db::DbError, tamion::db::Database::open(path, connect));
    }

    void replacesAnExistingFile() {
        const QString path = dir_->filePath("again.kdb");
        QVERIFY(!writeDataFile(path, threeLines(), Password));
        // `mid(2)` leaves just the third entry, so a size of 1 below shows that the second save
        // replaced the records; adding to them would give 4.
        QVERIFY(!writeDataFile(path, threeLines().mid(2), Password));
        QString error;
        QCOMPARE(readDataFile(path, Password, error)->size(), 1);
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"again.kdb"});
    }

    // A value holding ";" shifts the later values: such an entry is refused by number, and the file that
    // was there stays as it was, with no part file left beside it.
    void refusesShiftedEntriesAndKeepsTheOldFile_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("message");
        QTest::newRow("value with ;") << "가;나;도매;02;서울;;"
                                      << "2번째 데이타는 값이 7개여서";
        QTest::newRow("too few values") << "가;도매"
                                        << "2번째 데이타는 값이 2개여서";
    }
    void refusesShiftedEntriesAndKeepsTheOldFile() {
        QFETCH(QString, entry);
        const QString path = dir_->filePath("kept.kdb");
        QVERIFY(!writeDataFile(path, threeLines(), Password));
        const QByteArray before = contents(path);
        // The first entry is good and the bad one comes second, which is why both messages start
        // with number 2. "가;나;도매;02;서울;;" has six separators and so seven values.
        const QList<DataLine> lines{threeLines().at(0), {entry, true}};
        const auto error = writeDataFile(path, lines, Password);
        QVERIFY(error);
        QFETCH(QString, message);
        QVERIFY2(error->description.startsWith(message), qPrintable(error->description));
        QCOMPARE(contents(path), before);
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.kdb"});
    }

    void folderThatCannotBeWritten() {
        // Neither parent folder exists, so the save has to report an error and must not create the
        // path itself.
        const QString path = dir_->filePath("missing/folder/x.kdb");
        const auto error = writeDataFile(path, threeLines(), Password);
        QVERIFY(error);
        QVERIFY(!error->description.isEmpty());
        QVERIFY(!QFile::exists(path));
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

QTEST_GUILESS_MAIN(KestalDataFileTest)
#include "tst_kestal_data_file.moc"
