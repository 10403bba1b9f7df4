// kestal-host --harvest against the loopback portal, as a script runs it, and the saved list file opened
// and printed by the designer's batch command line.

#include "../designer/print/PrintFixtures.h"
#include "TestPortal.h"
#include "core/DataFile.h"
#include "document/DesignFile.h"
#include "settings/Settings.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using kestal::test::PortalPage;
using kestal::test::portalPageFile;

namespace {

const QString List = QStringLiteral("/sonadan/list");

// Result of a program run. The -1 stands for a program that did not start, crashed or took too
// long, and so differs from the exit codes 0, 1 and 2 the tests expect.
struct Run {
    int exitCode = -1;
    QString errors;
};

// Runs a program to its end and keeps its standard error, where the host writes its statuses and
// messages. This thread runs no event loop while it waits, so the portal must be able to answer
// the child without one.
Run runProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) return {};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}

// The "-" makes pdftotext write to standard output instead of a file. If the tool is missing the
// result is empty, and the caller's first search for a text fails.
QString pdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// The folder, the settings and the portal are set up once and shared by the tests, so each run has
// to save under a name of its own.
class KestalHostHarvestTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Both variables come before the setting is written, so that it lands in the temporary
        // folder. The child processes inherit them and find the same settings there.
        qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toUtf8());
        qputenv("KESTAL_HOME", dir_.filePath("kestal").toUtf8());
        // The command line has no option for the portal in these tests; this setting is what makes
        // the host accept the loopback server as the portal.
        tamion::setSettingText("Kestal", "PortalPageAddress", portal_.base() + List);
        portal_.route(List + "?posi=1", {portalPageFile("page1.html", true), "text/html; charset=euc-kr"});
        portal_.route(List + "?posi=4", {portalPageFile("page2.html", false), "text/html"});
        portal_.route(List + "?posi=8", {portalPageFile("page3.html", true), "text/html"});
        // Lies below the portal's path, so the address is accepted and the run fails for want of
        // records, not because of a refusal.
        portal_.route(List + "/empty?posi=1",
                      {"<html><body>검색 결과가 없습니다.</body></html>", "text/html"});
    }

    // Three pages, duplicates removed, saved; the designer prints the file through a design of its fields.
    void harvestSaveAndPrintInTheDesigner() {
        // The Korean file name also has to pass through the command line, the status text and the
        // design's data link.
        const QString kdb = dir_.filePath("거래처.kdb");
        const Run harvest =
            host({"--harvest", portal_.base() + List + "?posi=1", "--remove-duplicates", "--save", kdb});
        // Of the 9 harvested entries the two of 가나상회 differ just in the phone number and count as
        // duplicates, so 1 goes and 8 are saved.
        QCOMPARE(harvest.exitCode, 0);
        for (const QString& status : {QStringLiteral("9개의 데이타를 가져왔습니다."),
                                      QStringLiteral("1개 데이타 걸러냄, 8개 데이타 남음"),
                                      QDir::toNativeSeparators(kdb) + QStringLiteral(" 에 저장했습니다.")})
            QVERIFY2(harvest.errors.contains(status), qPrintable(harvest.errors));
        QString error;
        const auto saved = kestal::readDataFile(kdb, QStringLiteral("vorquix"), error);
        QVERIFY2(saved, qPrintable(error));
        QCOMPARE(saved->size(), 8);
        // The last record of page three is still last: removing a duplicate keeps the rest in
        // order.
        QCOMPARE(saved->last().text, QStringLiteral("하나약국;;02-555-7777;서울특별시종로구;1층;"));

        drenvik::DesignDocument design;
        design.stock = printfixtures::addressStock();
        design.Objects = {printfixtures::textObject(QStringLiteral("{#상호} {#우편번호}")),
                          printfixtures::textObject(QStringLiteral("{#주소1} {#주소2}"), 500)};
        // The link names the saved list file and its table DATA1, so the {#...} fields of the two
        // text objects are filled from the harvested records.
        design.link = drenvik::DataLink{true, kdb, QStringLiteral(";PWD="), QStringLiteral("DATA1"), {}, 18};
        const QString ald = dir_.filePath("거래처.ald");
        QVERIFY(drenvik::writeDesignFile(ald, design));
        const QString pdf = dir_.filePath("거래처.pdf");
        const Run print = runProgram(QStringLiteral(DRENVIK_EXECUTABLE), {"--print", ald, "--pdf", pdf});
        QVERIFY2(print.exitCode == 0, qPrintable(print.errors));
        const QString text = pdfText(pdf);
        // The texts cover all three pages and all four fields of the design. 똠 and 뷁햏 lie outside
        // the plain EUC-KR set and would be lost if a step between page and PDF used that.
        for (const QString& expected :
             {QStringLiteral("가나상회"), QStringLiteral("135-080"), QStringLiteral("똠방문구"),
              QStringLiteral("뷁햏미용실"), QStringLiteral("서울특별시종로구신문로2가"),
              QStringLiteral("똠방빌딩")})
            QVERIFY2(text.contains(expected), qPrintable(expected + u'\n' + text));
        QVERIFY(!text.contains(QStringLiteral("02-999-0000")));
    }

    void exitCodes_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Exit code 0 means saved, 1 that no records were found, 2 that the arguments or the
        // address were refused. PORTAL and OUT are placeholders which exitCodes() fills in.
        QTest::newRow("no records") << QStringList{"--harvest", "PORTAL/empty?posi=1", "--save", "OUT"} << 1
                                    << "no records were found";
        QTest::newRow("outside the portal")
            << QStringList{"--harvest", "http://127.0.0.1:1/x?posi=1", "--save", "OUT"} << 2
            << "먼저 URL을 입력하세요";
        QTest::newRow("file address") << QStringList{"--harvest", "file:///etc/hostname", "--save", "OUT"}
                                      << 2 << "먼저 URL을 입력하세요";
        QTest::newRow("no file to save") << QStringList{"--harvest", "PORTAL?posi=1"} << 2 << "usage:";
        // A limit of 0 is refused here and not read as "no limit"; the message has to name the
        // option.
        QTest::newRow("bad page limit")
            << QStringList{"--harvest", "PORTAL?posi=1", "--max-pages", "0", "--save", "OUT"} << 2
            << "--max-pages";
        // The first page alone gives 3 records, and stopping at the limit counts as success.
        QTest::newRow("one page") << QStringList{"--harvest", "PORTAL?posi=1", "--max-pages",
                                                 "1",         "--save",        "OUT"}
                                  << 0 << "3개의 데이타를 가져왔습니다.";
    }
    void exitCodes() {
        QFETCH(QStringList, arguments);
        // Named after the row, so a file left by one row cannot be taken for the result of
        // another.
        const QString out = dir_.filePath(QStringLiteral("out-%1.kdb").arg(QTest::currentDataTag()));
        arguments.replaceInStrings("PORTAL", portal_.base() + List).replaceInStrings("OUT", out);
        const Run run = host(arguments);
        QTEST(run.exitCode, "exitCode");
        QFETCH(QString, message);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        QFETCH(int, exitCode);
        // The file must exist exactly when the run succeeded: a failing run leaves none behind.
        QCOMPARE(QFile::exists(out), exitCode == 0);
    }

private:
    Run host(const QStringList& arguments) { return runProgram(QStringLiteral(KESTAL_HOST), arguments); }

    QTemporaryDir dir_;
    kestal::test::TestPortal portal_;
};

QTEST_GUILESS_MAIN(KestalHostHarvestTest)
#include "tst_kestal_host_harvest.moc"
