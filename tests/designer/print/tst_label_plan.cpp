/*
 * Feeds print jobs, label stocks and in-memory records to planLabels and compares the placements
 * it hands back with expected cells, so page filling, copy order, ranges and record selection are
 * checked without drawing anything. A test sets up a PrintJob, calls plan(), which builds the
 * PlanInput and gathers each placement into a Run, and then checks the labels directly or as text
 * made by planText or cellText. The tests share no state: each one makes its own job and records.
 * Placements count rows and columns from 0, while the text forms and the start position count from
 * 1.
 */
#include "VectorRecords.h"
#include "db/DbError.h"
#include "print/LabelPlan.h"

#include <QTest>

using namespace drenvik;

Q_DECLARE_METATYPE(drenvik::PlanEnd)

namespace {

// The labels of a run as "page:row:col:record:copy:serial" (row and column from 1), joined by blanks.
QString planText(const QList<LabelPlacement>& labels) {
    QStringList parts;
    for (const LabelPlacement& label : labels)
        parts << QStringLiteral("%1:%2:%3:%4:%5:%6")
                     .arg(label.page)
                     .arg(label.row + 1)
                     .arg(label.col + 1)
                     .arg(label.recordPosition)
                     .arg(label.copy)
                     .arg(label.serial);
    return parts.join(u' ');
}

// Cells only, "page:row:col".
QString cellText(const QList<LabelPlacement>& labels) {
    QStringList parts;
    for (const LabelPlacement& label : labels)
        parts << QStringLiteral("%1:%2:%3").arg(label.page).arg(label.row + 1).arg(label.col + 1);
    return parts.join(u' ');
}

// The start position counts cells from 1, row by row in the default order: stockOf(3, 8, 5) has 24
// cells and puts the first label at row 1, column 1 counted from 0. Width and height are fixed
// because the expected values are cells, not measurements.
LabelStock stockOf(int cols, int rows, int startPos) {
    LabelStock stock;
    stock.Cols = qint16(cols);
    stock.Rows = qint16(rows);
    stock.StartPos = qint16(startPos);
    stock.Width = 60;
    stock.Height = 30;
    return stock;
}

// Each record is selected and has a copy count of 1, so a test that needs unselected records
// clears the flag afterwards.
QList<TestRecord> selectedRecords(int count) {
    return QList<TestRecord>(count, TestRecord{true, 1});
}

struct Run {
    QList<LabelPlacement> labels;
    PlanEnd end;
};

// A null records pointer plans an unlinked design. dbType picks through recordFieldsOf which
// record fields count: here 0 uses selection and copy counts, 1 uses selection, and 17 prints
// records whatever their selection flag says. With the default stopAfterPage of -1 a run goes on
// to its natural end.
Run plan(const PrintJob& job, const LabelStock& stock, VectorRecords* records, qint16 dbType = 0,
         int stopAfterPage = -1) {
    PlanInput input{job, stock};
    input.linked = records != nullptr;
    input.fields = recordFieldsOf(dbType);
    input.records = records;
    input.stopAfterPage = stopAfterPage;
    Run run;
    // The callback returns true for each label, so it never cuts a run short and run.end reports
    // how the planner itself finished. An exception from planLabels passes through to the caller,
    // which copiesPerRecord relies on.
    run.end = planLabels(input, [&](const LabelPlacement& label) {
        run.labels << label;
        return true;
    });
    return run;
}

} // namespace

class TestLabelPlan : public QObject {
    Q_OBJECT
private slots:
    void unlinkedLabelsFromAStartCell();
    void copyOrders_data();
    void copyOrders();
    void copiesPerRecord();
    void newPagePerRecord_data();
    void newPagePerRecord();
    void downColumns();
    void previewStopsAfterItsPage();
    void ranges_data();
    void ranges();
    void noSelectedRecord();
    void recordCopiesReadsNumbers_data();
    void recordCopiesReadsNumbers();
    void eachRecordIsVisitedOnce();
};

void TestLabelPlan::unlinkedLabelsFromAStartCell() {
    PrintJob job;
    job.Copies = 30;
    const Run run = plan(job, stockOf(3, 8, 5), nullptr);
    QCOMPARE(run.end, PlanEnd::Completed);
    QCOMPARE(run.labels.size(), 30);
    // Page 1: cells 5 to 24; page 2: cells 1 to 10.
    for (int i = 0; i < 30; ++i) {
        const LabelPlacement& label = run.labels[i];
        // Cell index from 0: label 0 gives 4 (row 1, column 1), label 19 gives 23, the last cell
        // of page 1, and label 20 gives 0 on page 2.
        const int cell = i < 20 ? i + 4 : i - 20;
        QCOMPARE(label.page, i < 20 ? 1 : 2);
        QCOMPARE(label.row, cell / 3);
        QCOMPARE(label.col, cell % 3);
        // Without a list there is no record, so the position stays 0, and the serial rises with
        // each label instead of with each record.
        QCOMPARE(label.recordPosition, 0);
        QCOMPARE(label.copy, i + 1);
        QCOMPARE(label.serial, i);
    }
}

// Both rows plan three records with two copies each. With copies together the serial belongs to
// the record, so both copies of record 2 carry serial 1; in passes the order is records 1, 2, 3
// and then 1, 2, 3 again.
void TestLabelPlan::copyOrders_data() {
    QTest::addColumn<bool>("together");
    QTest::addColumn<QString>("expected");
    QTest::newRow("111, 222, 333")
        << true << "1:1:1:1:1:0 1:1:2:1:2:0 1:1:3:2:1:1 1:2:1:2:2:1 1:2:2:3:1:2 1:2:3:3:2:2";
    // Each pass starts its serial numbers again; the copy is the pass.
    QTest::newRow("123, 123, 123")
        << false << "1:1:1:1:1:0 1:1:2:2:1:1 1:1:3:3:1:2 1:2:1:1:2:0 1:2:2:2:2:1 1:2:3:3:2:2";
}

void TestLabelPlan::copyOrders() {
    QFETCH(bool, together);
    QFETCH(QString, expected);
    PrintJob job;
    job.Copies = 2;
    job.CopiesTogether = together;
    VectorRecords records(selectedRecords(3));
    QCOMPARE(planText(plan(job, stockOf(3, 8, 1), &records).labels), expected);
}

void TestLabelPlan::copiesPerRecord() {
    PrintJob job;
    job.Copies = 7; // not used: each record's own count holds, and the copies go together
    job.CopiesTogether = false;
    job.UseRecordCount = true;
    // The counts 2, 0, 3 and null give five labels. Record 2 prints nothing yet still uses up
    // serial 1, which is why record 3 carries serial 2.
    VectorRecords records({{true, 2}, {true, 0}, {true, 3}, {true, QVariant()}});
    const Run run = plan(job, stockOf(3, 8, 1), &records);
    QCOMPARE(planText(run.labels), "1:1:1:1:1:0 1:1:2:1:2:0 1:1:3:3:1:2 1:2:1:3:2:2 1:2:2:3:3:2");

    // A count that is no count (only another tool writes one) stops the run, naming its record.
    VectorRecords negative({{true, 2}, {true, 0}, {true, 3}, {true, QVariant()}, {true, -1}});
    // QFAIL leaves the test when no exception comes, so the message is compared only for a run
    // that really stopped. The record is named by its position from 1.
    try {
        plan(job, stockOf(3, 8, 1), &negative);
        QFAIL("a negative count was taken");
    } catch (const tamion::db::DbError& error) {
        QCOMPARE(error.description(), badCopyCountMessage(5, -1));
    }

    // Only list files count copies per record.
    VectorRecords text(selectedRecords(2));
    job.CopiesTogether = true;
    job.Copies = 2;
    // UseRecordCount is still on, but type 17 ignores it: two records times job.Copies of 2 make 4
    // labels, where the records' own counts of 1 would make 2.
    QCOMPARE(plan(job, stockOf(3, 8, 1), &text, 17).labels.size(), 4);
}

void TestLabelPlan::newPagePerRecord_data() {
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("together");
    QTest::addColumn<QString>("expected");
    // A 2 x 5 stock: 10 cells.
    QTest::newRow("5 each, together") << 5 << true
                                      << "1:1:1 1:1:2 1:2:1 1:2:2 1:3:1 "
                                         "2:1:1 2:1:2 2:2:1 2:2:2 2:3:1 "
                                         "3:1:1 3:1:2 3:2:1 3:2:2 3:3:1";
    // A record that ends exactly at the end of a sheet makes no empty page.
    QTest::newRow("10 each, together") << 10 << true
                                       << "1:1:1 1:1:2 1:2:1 1:2:2 1:3:1 1:3:2 1:4:1 1:4:2 1:5:1 1:5:2 "
                                          "2:1:1 2:1:2 2:2:1 2:2:2 2:3:1 2:3:2 2:4:1 2:4:2 2:5:1 2:5:2 "
                                          "3:1:1 3:1:2 3:2:1 3:2:2 3:3:1 3:3:2 3:4:1 3:4:2 3:5:1 3:5:2";
    // In passes each pass starts a sheet.
    QTest::newRow("2 passes") << 2 << false << "1:1:1 1:1:2 1:2:1 2:1:1 2:1:2 2:2:1";
}

void TestLabelPlan::newPagePerRecord() {
    QFETCH(int, copies);
    QFETCH(bool, together);
    QFETCH(QString, expected);
    PrintJob job;
    job.Copies = qint16(copies);
    job.CopiesTogether = together;
    job.NewPagePerRecord = true;
    VectorRecords records(selectedRecords(3));
    QCOMPARE(cellText(plan(job, stockOf(2, 5, 1), &records).labels), expected);
}

// On two columns by three rows the first column fills before the second, and the seventh label
// opens page 2.
void TestLabelPlan::downColumns() {
    PrintJob job;
    job.Copies = 7;
    job.DownColumns = true;
    QCOMPARE(cellText(plan(job, stockOf(2, 3, 1), nullptr).labels),
             "1:1:1 1:2:1 1:3:1 1:1:2 1:2:2 1:3:2 2:1:1");
}

void TestLabelPlan::previewStopsAfterItsPage() {
    PrintJob job;
    job.Copies = 100;
    // The start cell leaves 20 labels on page 1 and page 2 takes 24, so the run ends with PageDone
    // while 56 of the 100 copies are still unplanned.
    const Run run = plan(job, stockOf(3, 8, 5), nullptr, 0, 2);
    QCOMPARE(run.end, PlanEnd::PageDone);
    QCOMPARE(run.labels.size(), 20 + 24);
    // Page 2 starts at cell 1 although the run started at cell 5.
    QCOMPARE(run.labels[20].page, 2);
    QCOMPARE(run.labels[20].row, 0);
    QCOMPARE(run.labels[20].col, 0);
    // The serial runs on across the page break.
    QCOMPARE(run.labels[20].serial, 20);
    QCOMPARE(run.labels.last().page, 2);
}

void TestLabelPlan::ranges_data() {
    QTest::addColumn<int>("dbType");
    QTest::addColumn<QString>("expected");
    // Records 1..8; 2, 4 and 7 are not selected.
    QTest::newRow("list file: third to fifth selected") << 0 << "5 6 8";
    QTest::newRow("avery: third to fifth selected") << 1 << "5 6 8";
    // Here the range counts records, so unselected record 4 prints too. In the rows above it
    // counts selected records only: those are 1, 3, 5, 6 and 8, and the third to fifth of them are
    // 5, 6 and 8.
    QTest::newRow("text list: records 3 to 5") << 17 << "3 4 5";
}

void TestLabelPlan::ranges() {
    QFETCH(int, dbType);
    QFETCH(QString, expected);
    PrintJob job;
    job.RangeUsed = true;
    job.RangeFrom = 3;
    job.RangeTo = 5;
    QList<TestRecord> list = selectedRecords(8);
    // List indexes start at 0, so these are records 2, 4 and 7.
    list[1].selected = list[3].selected = list[6].selected = false;
    VectorRecords records(list);
    QStringList positions;
    for (const LabelPlacement& label : plan(job, stockOf(3, 8, 1), &records, qint16(dbType)).labels)
        positions << QString::number(label.recordPosition);
    QCOMPARE(positions.join(u' '), expected);
}

void TestLabelPlan::noSelectedRecord() {
    PrintJob job;
    VectorRecords none({{false, 1}, {false, 1}});
    const Run run = plan(job, stockOf(3, 8, 1), &none);
    QCOMPARE(run.end, PlanEnd::NoSelectedRecord);
    QVERIFY(run.labels.isEmpty());
    // A range past the selected records finds none either.
    job.RangeUsed = true;
    job.RangeFrom = 3;
    job.RangeTo = 4;
    VectorRecords two(selectedRecords(2));
    QCOMPARE(plan(job, stockOf(3, 8, 1), &two).end, PlanEnd::NoSelectedRecord);
    VectorRecords text(selectedRecords(2));
    QCOMPARE(plan(job, stockOf(3, 8, 1), &text, 17).end, PlanEnd::NoSelectedRecord);
}

void TestLabelPlan::recordCopiesReadsNumbers_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("copies");
    QTest::newRow("number") << QVariant(3) << 3;
    // A null count means no labels for the record, not an error; copiesPerRecord depends on this
    // for its fourth record.
    QTest::newRow("null") << QVariant() << 0;
    QTest::newRow("empty text") << QVariant(QString()) << 0;
    QTest::newRow("text") << QVariant(QStringLiteral(" 4 ")) << 4;
    QTest::newRow("the most") << QVariant(32767) << 32767;
    // No copy count: only another tool writes one, and the run stops there (-1).
    QTest::newRow("not a number") << QVariant(QStringLiteral("many")) << -1;
    QTest::newRow("negative") << QVariant(-2) << -1;
    QTest::newRow("fraction") << QVariant(2.5) << -1;
    QTest::newRow("1e308") << QVariant(1e308) << -1;
    QTest::newRow("beyond the column") << QVariant(32768) << -1;
    // Too large for a 32-bit int, so the limit has to be checked before the value is narrowed.
    QTest::newRow("beyond the integer") << QVariant(Q_INT64_C(99999999999)) << -1;
}

void TestLabelPlan::recordCopiesReadsNumbers() {
    QFETCH(QVariant, value);
    QFETCH(int, copies);
    // The -1 in the data rows stands for an empty optional, which keeps a refused value apart from
    // a valid count of 0.
    QCOMPARE(recordCopies(value), copies < 0 ? std::nullopt : std::optional<int>(copies));
}

void TestLabelPlan::eachRecordIsVisitedOnce() {
    PrintJob job;
    job.Copies = 1;
    QList<TestRecord> list = selectedRecords(5000);
    // Clears indexes 0, 3, up to 4998, which is 1667 records and leaves 3333 labels.
    for (int i = 0; i < list.size(); i += 3)
        list[i].selected = false;
    VectorRecords records(list);
    const Run run = plan(job, stockOf(3, 8, 1), &records);
    QCOMPARE(run.labels.size(), 5000 - 1667);
    // The list is long so that extra walking shows: a second pass, or going back to the start for
    // each label, would push the count of moves past 5000.
    QCOMPARE(records.moves, 5000); // one step per record, plus the step past the last
}

// Planning needs no fonts, windows or display, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestLabelPlan)
#include "tst_label_plan.moc"
