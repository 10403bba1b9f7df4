/*
 * Checks how postal code sources are read and turned into a directory database. Text in one of two
 * layouts goes through readZipSource into rows of six fields, and buildZipDirectory writes those
 * rows to a ZIP table with its indexes. The tests take the two steps separately, then together
 * through the zipimport program. A source with a bad line is refused as a whole, and a failed
 * build or import leaves no partial file and keeps the directory that was there. The tests share
 * one temporary folder, so each uses file names of its own.
 */
#include "ZipTestDirectory.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "postal/ZipDirectory.h"
#include "text/KoreanText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace drenvik;

class TestZipDirectory : public QObject {
    Q_OBJECT

    QString write(const QString& name, const QByteArray& bytes) {
        // Returns the path, or an empty string when opening or writing in full fails. Callers
        // check for that, since QVERIFY cannot be used in a function that returns a value. The
        // file is closed on return and can be read at once.
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
        return path;
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void readsTheSample() {
        const QList<ZipRow> rows = readZipSource(ziptest::sampleSource());
        QVERIFY(rows.size() > 300);
        QCOMPARE(rows.front(), (ZipRow{u"135-240"_qs, u"서울"_qs, u"강남구"_qs, u"개포1동"_qs, {}, {}}));
    }

    void readsKoreaPostCsv() {
        // Covers what the reader has to even out: a code without its hyphen (135806 becomes
        // 135-806), one that has it already, a quoted field with a comma inside, and an ASCII ~
        // that becomes the ∼ used in the directory. The SEQ column has no place in a row.
        const QString csv = u"ZIPCODE,SIDO,GUGUN,DONG,RI_BLDG,BUNJI,SEQ\r\n"
                            u"135806,서울,강남구,개포1동,,640~655,1\r\n"
                            u"445-931,경기,화성시,향남읍,\"행정리, 1구\",,2\r\n"
                            u"100-101,서울,중구,명동2가,똠방각하빌딩,,3\r\n"_qs;
        const QString path = write(u"korea.csv"_qs, tamion::encodeCodePage949(csv));
        QVERIFY(!path.isEmpty());
        const QList<ZipRow> rows = readZipSource(path);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0],
                 (ZipRow{u"135-806"_qs, u"서울"_qs, u"강남구"_qs, u"개포1동"_qs, {}, u"640∼655"_qs}));
        QCOMPARE(rows[1][4], u"행정리, 1구"_qs);
        QCOMPARE(rows[2][4], u"똠방각하빌딩"_qs); // extended Hangul of code page 949
    }

    // Each row pairs the bytes of a source with a part of the message that must name the problem.
    // Line numbers start at 1 and include the header.
    void refusesMalformedSources_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << QByteArray() << u"is empty"_qs;
        QTest::newRow("unknown header") << QByteArray("code\tname\n") << u"line 1"_qs;
        QTest::newRow("short row") << QByteArray("ZIP0\tZIP1\tZIP2\tZIP3\tZIP4\tZIP5\n"
                                                 "135-240\t서울\t강남구\t개포1동\t\t\n"
                                                 "135-241\t서울\t강남구\n")
                                   << u"line 3 has 3 fields"_qs;
        // A known first column is not enough; the second name makes the header unknown.
        QTest::newRow("not a code") << QByteArray("ZIP0,ZIPX\n") << u"line 1"_qs;
        // Six digits and a hyphen, but the hyphen is in the wrong place, so the digits are not
        // regrouped into 135-240.
        QTest::newRow("bad code") << QByteArray("ZIPCODE,SIDO,GUGUN,DONG,RI_BLDG,BUNJI,SEQ\n"
                                                "13-5240,서울,강남구,개포1동,,,1\n")
                                  << u"line 2: \"13-5240\" is not a postal code"_qs;
    }
    void refusesMalformedSources() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString path = write(u"bad.txt"_qs, bytes);
        QVERIFY(!path.isEmpty());
        try {
            readZipSource(path);
            QFAIL("a malformed source must be refused");
        } catch (const ZipSourceError& error) {
            QVERIFY2(QString::fromStdString(error.what()).contains(reason), error.what());
        }
    }

    void buildsTheTableAndItsIndexes() {
        const QString path = dir_.filePath(u"built.mdb"_qs);
        const QList<ZipRow> rows = {
            {u"135-240"_qs, u"서울"_qs, u"강남구"_qs, u"개포1동"_qs, {}, {}},
            {u"135-874"_qs, u"서울"_qs, u"강남구"_qs, u"개포1동"_qs, {}, u"640∼655"_qs}};
        qsizetype reported = 0;
        // Progress is counted in rows here. The total is the same in each call, and the last call
        // reports both rows as done.
        buildZipDirectory(rows, path, [&](qsizetype done, qsizetype total) {
            QCOMPARE(total, rows.size());
            reported = done;
        });
        QCOMPARE(reported, rows.size());
        QCOMPARE(QDir(dir_.path()).entryList({u"*.partial*"_qs}, QDir::Files | QDir::Hidden), QStringList());

        auto db = tamion::db::Database::open(path);
        const tamion::db::TableDef table = db->tableDef(u"ZIP"_qs);
        QCOMPARE(table.fields.size(), 6);
        QStringList indexes;
        // Writes an index as its name and its fields in order, for example ZIP13=ZIP1+ZIP3, so a
        // wrong field or field order shows up in the comparison.
        for (const tamion::db::IndexDef& index : table.indexes)
            indexes << index.name + u'=' + index.fields.join(u'+');
        QStringList expected = {u"ZIP0=ZIP0"_qs,       u"ZIP3=ZIP3"_qs,       u"ZIP4=ZIP4"_qs,
                                u"ZIP13=ZIP1+ZIP3"_qs, u"ZIP14=ZIP1+ZIP4"_qs, u"ZIP23=ZIP2+ZIP3"_qs,
                                u"ZIP24=ZIP2+ZIP4"_qs, u"ZIP34=ZIP3+ZIP4"_qs};
        // Both lists are sorted because the order in which the database returns its indexes does
        // not matter.
        indexes.sort();
        expected.sort();
        QCOMPARE(indexes, expected);
        auto zip = db->openTable(u"ZIP"_qs);
        // seek looks up its key in the current index, so the index has to be chosen first.
        zip->setIndex(u"ZIP0"_qs);
        QVERIFY(zip->seek(u"="_qs, {u"135-874"_qs}));
        QCOMPARE(zip->value(u"ZIP5"_qs).toString(), u"640∼655"_qs);
        QVERIFY(zip->value(u"ZIP4"_qs).isNull()); // an empty field holds no value
    }

    void replacesOnlyWhenComplete() {
        const QString path = dir_.filePath(u"replaced.mdb"_qs);
        buildZipDirectory({{u"100-100"_qs, u"서울"_qs, u"중구"_qs, u"명동1가"_qs, {}, {}}}, path);
        // A second build to the same path replaces the directory and does not add to it: one row
        // remains, with the code of the second build.
        buildZipDirectory({{u"100-101"_qs, u"서울"_qs, u"중구"_qs, u"명동2가"_qs, {}, {}}}, path);
        auto db = tamion::db::Database::open(path);
        auto zip = db->openTable(u"ZIP"_qs);
        QCOMPARE(zip->recordCount(), 1);
        QCOMPARE(zip->value(u"ZIP0"_qs).toString(), u"100-101"_qs);

        const QString unwritable = dir_.filePath(u"no/such/folder/ZIP.MDB"_qs);
        // The row list is empty, yet the missing folder still makes the build throw; it is not
        // created on the way.
        QVERIFY_THROWS_EXCEPTION(std::exception, buildZipDirectory({}, unwritable));
        QVERIFY(!QFile::exists(unwritable));
        QCOMPARE(QDir(dir_.path()).entryList({u"*.partial*"_qs}, QDir::Files | QDir::Hidden), QStringList());
    }

    void zipimportCommand_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("saying");
        QTest::newRow("no arguments") << QStringList() << 1 << u"usage: zipimport SOURCE OUT.MDB"_qs;
        QTest::newRow("missing source")
            << QStringList{dir_.filePath(u"none.tsv"_qs), dir_.filePath(u"a.mdb"_qs)} << 1
            << u"cannot read"_qs;
        QTest::newRow("sample") << QStringList{ziptest::sampleSource(), dir_.filePath(u"b.mdb"_qs)} << 0
                                << u"rows written"_qs;
    }
    void zipimportCommand() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, saying);
        QProcess zipimport;
        zipimport.start(QStringLiteral(ZIPIMPORT_PATH), arguments);
        QVERIFY(zipimport.waitForFinished(60000));
        QCOMPARE(zipimport.exitCode(), exitCode);
        const QString said = QString::fromUtf8(zipimport.readAllStandardError());
        QVERIFY2(said.contains(saying), qPrintable(said));
        // Only with two arguments does the second name an output. It must exist exactly when the
        // command succeeded, so a missing source leaves no empty database.
        if (arguments.size() == 2) QCOMPARE(QFile::exists(arguments[1]), exitCode == 0);
    }

    void zipimportKeepsTheOldDirectoryOnBadInput() {
        const QString out = dir_.filePath(u"kept.mdb"_qs);
        buildZipDirectory({{u"100-100"_qs, u"서울"_qs, u"중구"_qs, u"명동1가"_qs, {}, {}}}, out);
        const QString bad = write(u"broken.tsv"_qs, QByteArray("ZIP0\tZIP1\tZIP2\tZIP3\tZIP4\tZIP5\n"
                                                               "100-101\t서울\t중구\n"));
        QProcess zipimport;
        zipimport.start(QStringLiteral(ZIPIMPORT_PATH), {bad, out});
        QVERIFY(zipimport.waitForFinished(60000));
        QCOMPARE(zipimport.exitCode(), 1);
        QVERIFY(QString::fromUtf8(zipimport.readAllStandardError()).contains(u"line 2 has 3 fields"_qs));
        auto db = tamion::db::Database::open(out);
        auto zip = db->openTable(u"ZIP"_qs);
        // One row with the old town name shows that the first directory was neither replaced nor
        // extended.
        QCOMPARE(zip->recordCount(), 1);
        QCOMPARE(zip->value(u"ZIP3"_qs).toString(), u"명동1가"_qs);
    }

private:
    // Removed with its contents when the test object is destroyed.
    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(TestZipDirectory)
#include "tst_zip_directory.moc"
