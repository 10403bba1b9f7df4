// drenvik --print: the batch command line, run as a separate process the way a user's script runs it.

#include "../lists/ListFixtures.h"
#include "../print/PrintFixtures.h"
#include "MarkerLibrary.h"
#include "document/DesignFile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace printfixtures;

namespace {

// What one run of the program left behind. exitCode stays -1 unless the process ended normally and
// in time, so a crash or a hang fails a comparison with 0, 1 or 2.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

// Each test starts the built program and judges it by exit code, output and files written: 0 for
// done, 1 for a job refused, 2 for a wrong command line. The designs and lists made in
// initTestCase() are shared, so a test that needs a different one writes it under its own name.
class TestBatchPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void helpDocumentsTheOptions();
    void badUsage_data();
    void badUsage();
    void planOfAnUnlinkedDesign();
    void planOfALinkedDesign_data();
    void planOfALinkedDesign();
    void questionsAreAnsweredNoUnlessYes();
    void copiesBelowOnePrintNothing();
    void noSelectedRecordPrintsNothing();
    void pdfWithoutADisplay();
    void unknownPrinter();
    void designLinksNeverLoadCode();
    void damagedDesignIsRefused();
    void stockThatMakesNoPageIsRefused_data();
    void stockThatMakesNoPageIsRefused();
    void copyCountThatIsNoCountIsNamed_data();
    void copyCountThatIsNoCountIsNamed();

private:
    QString path(const QString& name) const { return dir_.filePath(name); }
    Outcome run(const QStringList& arguments, bool withDisplayVariables = true) const;
    void writeDesign(const QString& file, const QString& list,
                     const QList<drenvik::DesignObject>& objects) const;
    QTemporaryDir dir_;
    // Stands in for the user's configuration folder, so that settings on the machine running the
    // tests can't change a result.
    QTemporaryDir settings_;
};

Outcome TestBatchPrint::run(const QStringList& arguments, bool withDisplayVariables) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings_.path());
    // The variables are removed, not emptied, so the child inherits neither a display nor a choice
    // of platform plugin from the test run.
    if (!withDisplayVariables)
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(DRENVIK_EXECUTABLE), arguments);
    Outcome outcome;
    // After two minutes the default outcome goes back with its -1, and the QProcess destructor
    // kills the child that is still running.
    if (!process.waitForFinished(120000)) return outcome;
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

// Writes a design on the address label stock. A non-empty list path links it to table DATA1 of
// that list; an empty one leaves the link unused.
void TestBatchPrint::writeDesign(const QString& file, const QString& list,
                                 const QList<drenvik::DesignObject>& objects) const {
    drenvik::DesignDocument design;
    design.stock = addressStock();
    design.Objects = objects;
    if (!list.isEmpty()) {
        design.link.DataUsed = true;
        design.link.DataDBPath = list;
        design.link.DBConnectStr = QStringLiteral(";");
        design.link.DataTblName = QStringLiteral("DATA1");
        design.link.DBType = 0;
    }
    // The result tells whether the file was newly created, so it is dropped here; initTestCase()
    // looks for the files instead.
    drenvik::writeDesignFile(file, design);
}

void TestBatchPrint::initTestCase() {
    QVERIFY(dir_.isValid());
    // Ten records of which 2, 4 and 7 are unmarked. The marked ones are 1, 3, 5, 6, 8, 9 and 10,
    // seven in all, and the plan tests count on exactly these.
    QList<fixtures::ListRow> rows;
    for (int i = 1; i <= 10; ++i)
        rows << fixtures::ListRow{i != 2 && i != 4 && i != 7, {QStringLiteral("사람%1").arg(i)}};
    fixtures::makeListFile(path(QStringLiteral("ten.adb")), {QStringLiteral("이름")}, rows);
    fixtures::makeListFile(path(QStringLiteral("none.adb")), {QStringLiteral("이름")},
                           {{false, {QStringLiteral("아무개")}}});
    const QString name = QStringLiteral("{#이름}");
    writeDesign(path(QStringLiteral("alone.ald")), {},
                {rectangleObject(), textObject(QStringLiteral("{$0,,1,,1,3}"))});
    writeDesign(path(QStringLiteral("linked.ald")), path(QStringLiteral("ten.adb")), {textObject(name)});
    writeDesign(path(QStringLiteral("missing.ald")), path(QStringLiteral("ten.adb")),
                {textObject(name + QStringLiteral(" {#직위}"))});
    writeDesign(path(QStringLiteral("none.ald")), path(QStringLiteral("none.adb")), {textObject(name)});
    for (const char* file : {"alone.ald", "linked.ald", "missing.ald", "none.ald"})
        QVERIFY(QFile::exists(path(QString::fromLatin1(file))));
}

void TestBatchPrint::helpDocumentsTheOptions() {
    const Outcome outcome = run({QStringLiteral("--help")});
    QCOMPARE(outcome.exitCode, 0);
    for (const char* option :
         {"--print", "--pdf", "--printer", "--copies", "--together", "--passes", "--use-record-count",
          "--new-page-per-record", "--range", "--start", "--down", "--keep-printer-settings", "--yes",
          "--plan", "--help", "--zip-finder", "--find-zip"})
        QVERIFY2(outcome.out.contains(QString::fromLatin1(option)), option);
}

// DESIGN is a placeholder that badUsage() swaps for the path of alone.ald, so the rows that name
// it fail for their options and not for a design that can't be found.
void TestBatchPrint::badUsage_data() {
    QTest::addColumn<QStringList>("arguments");
    const QString design = QStringLiteral("DESIGN");
    QTest::newRow("no design") << QStringList{QStringLiteral("--print")};
    QTest::newRow("pdf and printer") << QStringList{"--print", design, "--pdf", "a.pdf", "--printer", "p"};
    QTest::newRow("together and passes") << QStringList{"--print", design, "--together", "--passes"};
    QTest::newRow("range backwards") << QStringList{"--print", design, "--range", "5-3"};
    QTest::newRow("range not numbers") << QStringList{"--print", design, "--range", "a-b"};
    QTest::newRow("range from 0") << QStringList{"--print", design, "--range", "0-3"};
    QTest::newRow("copies not a number") << QStringList{"--print", design, "--copies", "two"};
    QTest::newRow("copies too many") << QStringList{"--print", design, "--copies", "40000"};
    QTest::newRow("start 0") << QStringList{"--print", design, "--start", "0"};
    QTest::newRow("unknown option") << QStringList{"--print", design, "--colour"};
    QTest::newRow("stray argument") << QStringList{"--print", design, "extra"};
}

void TestBatchPrint::badUsage() {
    QFETCH(QStringList, arguments);
    for (QString& argument : arguments)
        if (argument == u"DESIGN") argument = path(QStringLiteral("alone.ald"));
    const Outcome outcome = run(arguments);
    // Code 2 sets a wrong command line apart from a job that was understood but refused, which
    // gives 1.
    QCOMPARE(outcome.exitCode, 2);
    QVERIFY(outcome.err.contains(QStringLiteral("drenvik --help")));
    QVERIFY(outcome.out.isEmpty());
}

// Each plan line holds page, row, column, record, copy and a last number that counts from 0,
// separated by tabs. With 24 cells on a page and a start at cell 5, the first page takes 20 of the
// 30 copies and the second takes 10. An unlinked design has record 0, and its last number is the
// copy less one.
void TestBatchPrint::planOfAnUnlinkedDesign() {
    const Outcome outcome =
        run({"--print", path(QStringLiteral("alone.ald")), "--copies", "30", "--start", "5", "--plan"});
    QCOMPARE(outcome.exitCode, 0);
    const QStringList lines = outcome.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 30);
    QCOMPARE(lines.first(), QStringLiteral("1\t2\t2\t0\t1\t0"));  // cell 5 of 3 x 8
    QCOMPARE(lines.at(19), QStringLiteral("1\t8\t3\t0\t20\t19")); // cell 24
    QCOMPARE(lines.at(20), QStringLiteral("2\t1\t1\t0\t21\t20")); // cell 1 of page 2
    QCOMPARE(lines.last(), QStringLiteral("2\t4\t1\t0\t30\t29")); // cell 10
}

// The fourth number is the record's place in the list with unmarked ones counted, while --range
// counts marked ones only, so 3-5 picks records 5, 6 and 8. The last number is the record's place
// within the range, from 0.
void TestBatchPrint::planOfALinkedDesign_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("expected");
    // Records 2, 4 and 7 of ten are not marked for printing.
    QTest::newRow("range of marked records")
        << QStringList{"--range", "3-5"} << "1\t1\t1\t5\t1\t0\n1\t1\t2\t6\t1\t1\n1\t1\t3\t8\t1\t2\n";
    // Range 1-2 means records 1 and 3. With --passes the whole range is printed once and then
    // again, so the records run 1, 3, 1, 3.
    QTest::newRow("passes") << QStringList{"--copies", "2", "--passes", "--range", "1-2"}
                            << "1\t1\t1\t1\t1\t0\n1\t1\t2\t3\t1\t1\n1\t1\t3\t1\t2\t0\n1\t2\t1\t3\t2\t1\n";
    // Here the copies of a record stay together, and --down moves to the next row instead of the
    // next column: rows 1 to 4 of column 1.
    QTest::newRow("together, down")
        << QStringList{"--copies", "2", "--down", "--range", "1-2"}
        << "1\t1\t1\t1\t1\t0\n1\t2\t1\t1\t2\t0\n1\t3\t1\t3\t1\t1\n1\t4\t1\t3\t2\t1\n";
    // Cell 24 is the last of page 1, so the second copy of record 1 goes to page 2. Record 3 then
    // opens page 3 at cell 1, though page 2 has 23 cells left; the start cell counts for the first
    // page only.
    QTest::newRow("new page per record")
        << QStringList{"--copies", "2", "--new-page-per-record", "--range", "1-2", "--start", "24"}
        << "1\t8\t3\t1\t1\t0\n2\t1\t1\t1\t2\t0\n3\t1\t1\t3\t1\t1\n3\t1\t2\t3\t2\t1\n";
}

void TestBatchPrint::planOfALinkedDesign() {
    QFETCH(QStringList, options);
    QFETCH(QString, expected);
    const Outcome outcome =
        run(QStringList{"--print", path(QStringLiteral("linked.ald")), "--plan"} + options);
    QVERIFY2(!outcome.err.contains(QStringLiteral("drenvik:")), qPrintable(outcome.err)); // no message
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.out, expected);
}

// With nobody to ask, a question counts as answered no: exit code 1 and no plan at all. --yes lets
// the same command go on and gives one line for each of the seven marked records.
void TestBatchPrint::questionsAreAnsweredNoUnlessYes() {
    const QString design = path(QStringLiteral("missing.ald"));
    const Outcome no = run({"--print", design, "--plan"});
    QCOMPARE(no.exitCode, 1);
    QVERIFY(no.out.isEmpty());
    QVERIFY(no.err.contains(QStringLiteral(" '직위' 필드가 새로운 목록에는 존재하지 않습니다.")));
    const Outcome yes = run({"--print", design, "--plan", "--yes"});
    QCOMPARE(yes.exitCode, 0);
    QCOMPARE(yes.out.count(u'\n'), 7);
}

// 0 copies passes the command line check, unlike 40000, and is refused as a print job, hence code
// 1 rather than 2.
void TestBatchPrint::copiesBelowOnePrintNothing() {
    const QString pdf = path(QStringLiteral("zero.pdf"));
    const Outcome outcome =
        run({"--print", path(QStringLiteral("alone.ald")), "--copies", "0", "--pdf", pdf});
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY(outcome.err.contains(
        QStringLiteral("반복 인쇄 매수가 1 이상으로 설정되어 있어야 인쇄를 할 수 있습니다.")));
    QVERIFY(!QFile::exists(pdf));
}

void TestBatchPrint::noSelectedRecordPrintsNothing() {
    const QString pdf = path(QStringLiteral("none.pdf"));
    const Outcome outcome = run({"--print", path(QStringLiteral("none.ald")), "--pdf", pdf});
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY(outcome.err.contains(QStringLiteral("인쇄할 대상 데이타가 없습니다.")));
    QVERIFY(!QFile::exists(pdf));
}

// 50 copies on 24 cells take three pages: 24, 24 and 2. The page must come out as A4, 210 x 297
// mm, which is 595 x 842 points after rounding.
void TestBatchPrint::pdfWithoutADisplay() {
    const QString pdf = path(QStringLiteral("alone.pdf"));
    const Outcome outcome =
        run({"--print", path(QStringLiteral("alone.ald")), "--copies", "50", "--pdf", pdf}, false);
    QCOMPARE(outcome.exitCode, 0);
    const PdfInfo info = pdfInfo(pdf);
    QCOMPARE(info.pages, 3);
    QCOMPARE(qRound(info.pageSizePoints.width()), 595);
    QCOMPARE(qRound(info.pageSizePoints.height()), 842);
}

// A queue name can be checked only against the machine's printers, so this is a refused job with
// code 1, not a usage error.
void TestBatchPrint::unknownPrinter() {
    const Outcome outcome =
        run({"--print", path(QStringLiteral("alone.ald")), "--printer", "Tamion-no-such-queue"});
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY(outcome.err.contains(QStringLiteral("'Tamion-no-such-queue' 프린터를 찾을 수 없습니다.")));
}

// A shared design's ODBC link that names a library is refused with its reason; the library never loads.
void TestBatchPrint::designLinksNeverLoadCode() {
    MarkerLibrary marker;
    drenvik::DesignDocument design;
    design.stock = addressStock();
    design.Objects = {textObject(QStringLiteral("{#이름}"))};
    design.link = drenvik::DataLink{
        true, {}, QStringLiteral("ODBC;DRIVER=") + MarkerLibrary::path(), QStringLiteral("t"), {}, 19};
    const QString file = path(QStringLiteral("library.ald"));
    QVERIFY(drenvik::writeDesignFile(file, design));
    const QString pdf = path(QStringLiteral("library.pdf"));
    const Outcome outcome = run({"--print", file, "--pdf", pdf});
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.err.contains(QStringLiteral("'DRIVER=") + MarkerLibrary::path() +
                                  QStringLiteral("' 항목은 쓸 수 없어서 연결하지 않았습니다.")),
             qPrintable(outcome.err));
    QVERIFY(!marker.loaded());
    QVERIFY(!QFile::exists(pdf));
}

void TestBatchPrint::damagedDesignIsRefused() {
    const QString file = path(QStringLiteral("cut.ald"));
    writeDesign(file, {}, QList<drenvik::DesignObject>(400, textObject(QStringLiteral("잘린 디자인"))));
    QFile design(file);
    QVERIFY(design.resize(design.size() - 2048)); // its last pages lost
    const QString pdf = path(QStringLiteral("cut.pdf"));
    const Outcome outcome = run({"--print", file, "--pdf", pdf});
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.err.contains(
                 QStringLiteral("잘못된 타미온 디자인 파일입니다.  다른 파일을 선택해 주시기 바랍니다.")),
             qPrintable(outcome.err));
    QVERIFY(!QFile::exists(pdf));
}

// The values are wrong in different ways: zero, negative, far too large and not a number. NaN
// needs its own row because every ordering comparison with it is false, so a plain test for too
// small or too large lets it through.
void TestBatchPrint::stockThatMakesNoPageIsRefused_data() {
    QTest::addColumn<QString>("side");
    QTest::addColumn<double>("value");
    QTest::newRow("page width 0") << "page width" << 0.0;
    QTest::newRow("page width -210") << "page width" << -210.0;
    QTest::newRow("page height 1e30") << "page height" << 1e30;
    QTest::newRow("label height NaN") << "label height" << qQNaN();
    QTest::newRow("no column") << "columns" << 0.0;
}

void TestBatchPrint::stockThatMakesNoPageIsRefused() {
    QFETCH(QString, side);
    QFETCH(double, value);
    drenvik::DesignDocument design;
    design.stock = addressStock();
    design.Objects = {rectangleObject()};
    if (side == u"page width") design.stock.PageWidth = float(value);
    // 1e30 still fits a float, so the design really holds the oversized height and not infinity.
    if (side == u"page height") design.stock.PageHeight = float(value);
    if (side == u"label height") design.stock.Height = float(value);
    if (side == u"columns") design.stock.Cols = qint16(value);
    const QString file = path(QStringLiteral("stock.ald"));
    // The rows share one name, and writeDesignFile() returns true only for a file it creates, so
    // the file of the row before must go first.
    QFile::remove(file);
    QVERIFY(drenvik::writeDesignFile(file, design));
    const QString pdf = path(QStringLiteral("stock.pdf"));
    const Outcome outcome = run({"--print", file, "--pdf", pdf});
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.err.contains(QStringLiteral("디자인의 라벨 용지 크기가 잘못되어 인쇄할 수 없습니다.")),
             qPrintable(outcome.err));
    QVERIFY(!QFile::exists(pdf));
}

void TestBatchPrint::copyCountThatIsNoCountIsNamed_data() {
    QTest::addColumn<QString>("stored"); // as another tool wrote it into the list, in SQL
    QTest::addColumn<QString>("shown");
    QTest::newRow("-1") << "-1"
                        << "-1";
    QTest::newRow("past the column") << "32768"
                                     << "32768";
    QTest::newRow("text") << "'abc'"
                          << "abc";
    QTest::newRow("1e308") << "1e308"
                           << "1e+308";
    QTest::newRow("past the integer") << "99999999999"
                                      << "99999999999";
}

// Spoils the count of the second record only and expects the message to name that record and the
// value, so a user can find it in the list. Nothing may be printed, not even the first record,
// whose count is good.
void TestBatchPrint::copyCountThatIsNoCountIsNamed() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    const QString list = path(QStringLiteral("counts.adb"));
    QFile::remove(list);
    fixtures::makeListFile(list, {QStringLiteral("이름")},
                           {{true, {QStringLiteral("하나")}}, {true, {QStringLiteral("둘")}}});
    QProcess sql;
    // The first UPDATE gives both records 2 copies, then the second overwrites the count of 둘 with
    // the value under test. The shell goes round the program's own database classes, as another
    // tool would.
    sql.start(QStringLiteral("sqlcipher"),
              {list, QStringLiteral(
                         "UPDATE DATA1 SET 인쇄매수 = 2; UPDATE DATA1 SET 인쇄매수 = %1 WHERE 이름 = '둘';")
                         .arg(stored)});
    // A missing sqlcipher shell makes this false and fails the test; it isn't skipped.
    QVERIFY(sql.waitForFinished(30000));
    QCOMPARE(sql.exitCode(), 0);
    const QString design = path(QStringLiteral("counts.ald"));
    QFile::remove(design);
    writeDesign(design, list, {textObject(QStringLiteral("{#이름}"))});
    const QString pdf = path(QStringLiteral("counts.pdf"));
    const Outcome outcome = run({"--print", design, "--use-record-count", "--pdf", pdf});
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.err.contains(QStringLiteral("2번째 레코드의 인쇄매수 '%1'").arg(shown)),
             qPrintable(outcome.err));
    QVERIFY(!QFile::exists(pdf));
}

QTEST_GUILESS_MAIN(TestBatchPrint)
#include "tst_batch_print.moc"
