// Printing from the command line the way scripts do: kestal-host --print, into PDF files and through the
// cups-pdf queue, checked by counting pages and finding the names in the output.

#include "CupsPdfJobs.h"
#include "KdbFixture.h"
#include "core/PrintOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// 3 × 7 gives 21 labels a sheet, and the numbers below depend on it: label 20 leaves two places on
// the first sheet, and 22 is the first start past the end.
const QString Stock = QStringLiteral("L7160 주소 21칸"); // 3 × 7

// The exit code stays -1 when the host never finished, which matches none of the codes 0, 1 and 2
// expected below.
struct Run {
    int exitCode = -1;
    QString errors;
};

// Waits up to a minute and returns standard output only. A program that cannot be started gives an
// empty string, which then fails the check made on it.
QString tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the number from the "Pages:" line of pdfinfo. Without such a line, as when the PDF was
// never written, the result is -1 and cannot equal an expected count.
int pageCount(const QString& pdf) {
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(tool("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The "-" sends the text to standard output, the only place tool() looks.
QString pdfText(const QString& pdf) {
    return tool("pdftotext", {pdf, "-"});
}

} // namespace

// The host runs as a separate process in these tests, so they see only its exit code, its standard
// error and the PDF it leaves. The list three.kdb is written once and shared by the tests.
class KestalPrintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Child processes inherit this environment, so it must be set before the first host()
        // call. It points the host's home and configuration into the temporary directory instead
        // of the user's own.
        qputenv("KESTAL_HOME", dir_.filePath(QStringLiteral("kestal")).toUtf8());
        qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toUtf8());
        three_ = dir_.filePath(QStringLiteral("three.kdb"));
        kestal::test::writeKdb(three_, kestal::test::threeEntries());
    }

    void threeEntriesOnOnePdfSheet() {
        const QString pdf = dir_.filePath(QStringLiteral("three.pdf"));
        const Run run = host({"--print", three_, "--stock", Stock, "--pdf", pdf});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(pageCount(pdf), 1);
        // The file names the control, not the designer.
        const QString info = tool("pdfinfo", {pdf});
        // The line feed straight after the title makes the match exact: a title with anything
        // added behind it fails.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+케스탈 라벨\n"))),
                 qPrintable(info));
        const QString text = pdfText(pdf);
        for (const QString& expected :
             {QStringLiteral("가나상회"), QStringLiteral("다라식당"), QStringLiteral("마바문구"),
              QStringLiteral("135-080"), QStringLiteral("부산광역시중구남포동"), QStringLiteral("귀하")})
            QVERIFY2(text.contains(expected), qPrintable(expected + u'\n' + text));
    }

    // 3 entries × 10 copies from label 20 of 21: 2 labels on the first sheet, 21 on the second, 7 on the
    // third.
    void copiesAndStartSpreadOverSheets() {
        const QString pdf = dir_.filePath(QStringLiteral("thirty.pdf"));
        const Run run = host(
            {"--print", three_, "--stock", Stock, "--pdf", pdf, "--copies", "10", "--start", "20", "--down"});
        QCOMPARE(run.exitCode, 0);
        // The summary of a successful run also goes to standard error, so this text is found in
        // errors although the exit code is 0.
        QVERIFY(run.errors.contains(QStringLiteral("30 labels on 3 sheets")));
        QCOMPARE(pageCount(pdf), 3);
        // One of three names found ten times shows that --copies counts per entry: 3 × 10 gives
        // the 30 labels reported, not 10 labels in all.
        QCOMPARE(pdfText(pdf).count(QStringLiteral("마바문구")), 10);
    }

    // Code 2 stands for arguments that cannot be used, code 1 for a list file that is missing or
    // has nothing to print. "F", "U" and "o.pdf" are placeholders which refusals() turns into real
    // paths.
    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no stock") << QStringList{"--print", "F", "--pdf", "o.pdf"} << 2 << "usage";
        QTest::newRow("no output") << QStringList{"--print", "F", "--stock", Stock} << 2 << "usage";
        QTest::newRow("two outputs") << QStringList{"--print", "F",     "--stock",   Stock,
                                                    "--pdf",   "o.pdf", "--printer", "p"}
                                     << 2 << "usage";
        QTest::newRow("unknown stock")
            << QStringList{"--print", "F", "--stock", "없는 용지", "--pdf", "o.pdf"} << 2 << "없는 용지";
        QTest::newRow("start zero") << QStringList{"--print", "F",     "--stock", Stock,
                                                   "--pdf",   "o.pdf", "--start", "0"}
                                    << 2 << "--start";
        // 22 is the smallest start refused on a sheet of 21, and the message has to name that
        // limit.
        QTest::newRow("start past the sheet")
            << QStringList{"--print", "F", "--stock", Stock, "--pdf", "o.pdf", "--start", "22"} << 2 << "21";
        QTest::newRow("copies not a number")
            << QStringList{"--print", "F", "--stock", Stock, "--pdf", "o.pdf", "--copies", "두"} << 2
            << "--copies";
        QTest::newRow("missing list file")
            << QStringList{"--print", "없음.kdb", "--stock", Stock, "--pdf", "o.pdf"} << 1 << "없음.kdb";
        QTest::newRow("nothing ticked")
            << QStringList{"--print", "U", "--stock", Stock, "--pdf", "o.pdf"} << 1 << "no ticked entry";
    }
    void refusals() {
        QFETCH(QStringList, arguments);
        const QString unticked = dir_.filePath(QStringLiteral("unticked.kdb"));
        // This function runs once for each row, but the directory lasts for the whole test, so the
        // unticked list is written on the first row and reused after that.
        if (!QFileInfo::exists(unticked)) {
            auto entries = kestal::test::threeEntries();
            for (auto& entry : entries)
                entry.ticked = false;
            kestal::test::writeKdb(unticked, entries);
        }
        // The anchors limit the replacement to an argument that is exactly the placeholder, so an
        // F inside a path or an option stays as it is.
        arguments.replaceInStrings(QRegularExpression("^F$"), three_);
        arguments.replaceInStrings(QRegularExpression("^U$"), unticked);
        arguments.replaceInStrings(QRegularExpression("^o.pdf$"), dir_.filePath(QStringLiteral("o.pdf")));
        const Run run = host(arguments);
        QTEST(run.exitCode, "exitCode");
        QFETCH(QString, message);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        // A refusal must come before the output file is created. The rows share this path, so a
        // file left by one row would fail the later ones too.
        QVERIFY(!QFileInfo::exists(dir_.filePath(QStringLiteral("o.pdf"))));
    }

    // The same list through the real spooler's cups-pdf queue: one A4 page arrives.
    void throughTheCupsPdfQueue() {
        const QString queue = QStringLiteral("TamionPDF");
        QVERIFY2(!QPrinterInfo::printerInfo(queue).isNull(), "the fixture's cups-pdf queue is missing");
        // Constructed before the host prints, so that the new job arrives after it and not before.
        const tamion::test::CupsPdfJobs jobs(kestal::PrintDocumentName);
        const Run run = host({"--print", three_, "--stock", Stock, "--printer", queue});
        QCOMPARE(run.exitCode, 0);
        const QString pdf = jobs.waitForNew();
        QVERIFY2(!pdf.isEmpty(), qPrintable(jobs.missingJobReport()));
        QCOMPARE(pageCount(pdf), 1);
        const QString size = tool("pdfinfo", {pdf});
        // pdfinfo may give the size by name or only in points: 210 mm / 25.4 × 72 is about 595.
        QVERIFY2(size.contains(QStringLiteral("A4")) || size.contains(QStringLiteral("595")),
                 qPrintable(size));
        QFile::remove(pdf);
    }

private:
    // Returns the default Run, with exit code -1, when the host cannot be started or is still
    // running after two minutes. Standard error is decoded in the locale's encoding, which matters
    // because some expected messages hold Korean text.
    Run host(const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral(KESTAL_HOST), arguments);
        if (!process.waitForFinished(120000)) return {};
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
    }

    // Removed with its contents when the test object is destroyed, so three_ stays valid for all
    // the tests.
    QTemporaryDir dir_;
    QString three_;
};

// A core application is enough, because the rendering takes place in the host process.
QTEST_GUILESS_MAIN(KestalPrintTest)
#include "tst_kestal_print.moc"
