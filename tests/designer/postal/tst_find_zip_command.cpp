// drenvik --find-zip: one search from the command line, against the program folder's directory.
#include "ZipTestDirectory.h"
#include "postal/ZipDirectory.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace drenvik;

// Runs the built program as a separate process against a three-entry directory and compares
// standard output, standard error and exit code exactly. The directory is built once in
// initTestCase, so the expected texts of the data rows depend on its entries.
class TestFindZipCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        // The folder has to exist first, because buildZipDirectory throws when the target's folder
        // is missing.
        QVERIFY(QDir(home_.path()).mkpath(u"System"_qs));
        // The program folder's own directory, not the shipped sample: the command must read this one.
        buildZipDirectory({{u"100-100"_qs, u"서울"_qs, u"중구"_qs, u"명동1가"_qs, {}, {}},
                           {u"100-101"_qs, u"서울"_qs, u"중구"_qs, u"명동2가"_qs, {}, {}},
                           {u"100-102"_qs, u"서울"_qs, u"중구"_qs, u"명동2가"_qs, u"명동빌딩"_qs, {}}},
                          home_.filePath(u"System/ZIP.MDB"_qs));
    }

    void findZip_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // Town hits, then building hits: the building's row comes twice, as the service lists it.
        QTest::newRow("town")
            << QStringList{u"--find-zip"_qs, u"명동"_qs} << 0
            << u"100-100\t서울 중구 명동1가\n100-101\t서울 중구 명동2가\n"
               u"100-102\t서울 중구 명동2가 명동빌딩\n100-102\t서울 중구 명동2가 명동빌딩\n"_qs
            << QString();
        // A single hit ends in a space after the address, unlike the lines of a longer list. The
        // comparison is exact, so trimming the output would fail here.
        QTest::newRow("one entry") << QStringList{u"--find-zip"_qs, u"중구 명동1가"_qs} << 0
                                   << u"100-100\t서울 중구 명동1가 \n"_qs << QString();
        // A failed search keeps standard output empty and sends its message to standard error with
        // exit code 1, so a script can tell the two apart.
        QTest::newRow("nothing") << QStringList{u"--find-zip"_qs, u"청담동"_qs} << 1 << QString()
                                 << u"drenvik: 주소를 찾을 수 없습니다.\n"_qs;
        QTest::newRow("no address") << QStringList{u"--find-zip"_qs} << 1 << QString()
                                    << u"usage: drenvik --find-zip \"address or postal code\"\n"_qs;
    }
    void findZip() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess drenvik;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"TAMION_HOME"_qs, home_.path());
        // Settings are looked up under the temporary folder, so the user's own configuration
        // cannot change the result.
        environment.insert(u"XDG_CONFIG_HOME"_qs, home_.filePath(u"config"_qs));
        environment.remove(u"DISPLAY"_qs); // no window is needed
        environment.remove(u"QT_QPA_PLATFORM"_qs);
        drenvik.setProcessEnvironment(environment);
        drenvik.start(QStringLiteral(DRENVIK_PATH), arguments);
        // Also false when the program could not be started, not only after the 60 seconds.
        QVERIFY(drenvik.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(drenvik.readAllStandardOutput()), out);
        QCOMPARE(QString::fromUtf8(drenvik.readAllStandardError()), err);
        QCOMPARE(drenvik.exitCode(), exitCode);
    }

private:
    QTemporaryDir home_;
};

QTEST_GUILESS_MAIN(TestFindZipCommand)
#include "tst_find_zip_command.moc"
