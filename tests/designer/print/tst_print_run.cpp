/*
 * Runs whole label jobs from design to output and checks what comes out: PDF pages, label counts,
 * messages and the job's state afterwards. A Harness owns the design state, the list link, the
 * scripted answers and the job; its helpers build a context and pass it with the job to the print,
 * plan or preview run. initTestCase first writes the shared list files, which the tests then link
 * by name through linkList. The test that deletes a record makes its own list, because the shared
 * ones must keep their contents for the other tests. Many expected numbers follow from a stock of
 * 24 cells per sheet and from fifty.adb having 47 of its 50 records marked.
 */
#include "../lists/ListFixtures.h"
#include "../lists/ScriptedListChooser.h"
#include "PdfRaster.h"
#include "PrintFixtures.h"
#include "db/Recordset.h"
#include "document/Geometry.h"
#include "document/session/AppState.h"
#include "lists/ListLink.h"
#include "lists/SourceKinds.h"
#include "print/FontAliases.h"
#include "print/PageDevice.h"
#include "print/PrintRecords.h"
#include "print/PrintRun.h"
#include "print/SessionPrint.h"
#include "prompt/ScriptedPrompter.h"

#include <QBuffer>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <numeric>

using namespace drenvik;
using namespace printfixtures;
using tamion::MsgButtons;
using tamion::MsgIcon;
using tamion::MsgResult;
using tamion::ScriptedPrompter;

namespace {

// Name and Address are the column names of the generated lists, so they must stay equal to the
// field names in texts such as {#이름}.
const QString Name = QStringLiteral("이름");
const QString Address = QStringLiteral("주소");

// A design with its shared state, its live link and scripted answers, as the design window holds them.
struct Harness {
    AppState state;
    ScriptedPrompter prompter;
    ScriptedListChooser chooser;
    // The link is built from the document's link, the prompter and the chooser, so it must be
    // declared after them: members are constructed in declaration order.
    ListLink list{state.doc.link, prompter, chooser};
    PrintJob job;
    QStringList helpTexts;

    // The connection captures this, so a Harness has to stay at its address while its session can
    // emit. The help texts are collected because some refusals are reported there and not through
    // the prompter.
    Harness() {
        state.doc.stock = addressStock();
        QObject::connect(&state.session(), &Session::helpTextChanged,
                         [this](const QString& text) { helpTexts << text; });
    }
    // Each call builds a new context from the current state. A test that wants to see what a run
    // changed in the context must therefore keep the one it passed in.
    PrintRunContext context() { return printRunContext(state, &list, prompter); }
    // The device is local, so it is destroyed before the caller looks at the file. Tests can read
    // the PDF, or check that it is missing, as soon as this returns.
    PrintRunResult printPdf(const QString& path) {
        tamion::print::PdfDevice pdf(path);
        PrintRunContext run = context();
        return wlPrintRun(run, job, pdf);
    }
    // Plans the run without a device and returns the record position of each label in print order,
    // joined by spaces. Positions count from 1, and a record with two copies appears twice, as in
    // "1 1 3 3 3".
    QString plan() {
        QStringList positions;
        PrintRunContext run = context();
        wlPlanRun(run, job,
                  [&](const LabelPlacement& label) { positions << QString::number(label.recordPosition); });
        return positions.join(u' ');
    }
};

// Records "사람1" .. "사람<count>"; those whose number is in `unselected` are not marked for printing, and
// record i gets copies[i] when given.
void makeList(const QString& path, int count, const QList<int>& unselected = {},
              const QVariantList& copies = {}) {
    QList<fixtures::ListRow> rows;
    // Numbering starts at 1 so that a record's number, its name and its position in the list
    // agree. With `unselected` {2, 4, 7}, the rows 사람2, 사람4 and 사람7 get a false mark.
    for (int i = 1; i <= count; ++i)
        rows << fixtures::ListRow{!unselected.contains(i),
                                  {QStringLiteral("사람%1").arg(i), QStringLiteral("서울 %1번지").arg(i)}};
    fixtures::makeListFile(path, {Name, Address}, rows);
    if (copies.isEmpty()) return;
    auto database = tamion::db::Database::open(path);
    auto table = database->openTable(QStringLiteral("DATA1"));
    // The counts are written by walking the table from its first record, one record per value.
    // Leaving out moveNext would put them all on the same record.
    for (const QVariant& value : copies) {
        table->edit();
        table->setValue(QStringLiteral("인쇄매수"), value);
        table->update();
        table->moveNext();
    }
}

} // namespace

// Qt Test calls initTestCase before the other slots and runs a slot once for each row of the _data
// slot with the same name. A new test has to be a private slot to be called.
class TestPrintRun : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void unlinkedRunMakesPagesOfTheStock();
    void linkedRunPrintsEverySelectedRecord();
    void storedPictureIsDecodedOnce();
    void printerMarginsAreTakenIntoAccount();
    void orientationGoesThroughThePrinter_data();
    void orientationGoesThroughThePrinter();
    void missingFieldQuestion_data();
    void missingFieldQuestion();
    void unlinkedDesignWithFieldsAsks();
    void fiveDigitCodesPrintWithoutBarcode();
    void copiesBelowOneDrawNothing();
    void noSelectedRecordPrintsNothing();
    void unwritableOutputIsReported();
    void errorDuringTheRunLeavesNoFile();
    void openingAListSwitchesTheRangeOff();
    void rangesOnRealLists_data();
    void rangesOnRealLists();
    void copiesPerRecordFromTheList();
    void countsLabels_data();
    void countsLabels();
    void previewDrawsOnePageWithOutlines();
    void previewOutlinesFollowTheShape_data();
    void previewOutlinesFollowTheShape();
    void quickPreviewDefaults();

private:
    QString path(const QString& name) const { return dir_.filePath(name); }
    void linkList(Harness& harness, const QString& file, qint16 kind = dbListFile);
    // Holds the lists and the PDFs of the whole test object and is deleted with it. Tests that
    // check for a missing file need a name that no other test writes.
    QTemporaryDir dir_;
    QTemporaryDir settings_;
};

void TestPrintRun::initTestCase() {
    QVERIFY(dir_.isValid());
    // Configuration paths resolved through this variable now lead to a temporary folder, which
    // keeps the user's own settings out of the results.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings_.path()));
    // Done once here, before a test draws Korean text.
    tamion::print::installKoreanFontAliases();
    // Three marks are missing, which leaves 47 records to print, the count that many tests expect.
    makeList(path(QStringLiteral("fifty.adb")), 50, {2, 4, 7});
    makeList(path(QStringLiteral("none.adb")), 3, {1, 2, 3});
    // Record 4 asks for 5 copies but is not marked, so a run that uses the counts makes 2 + 0 + 3
    // = 5 labels. This tells apart a count of zero and a missing mark.
    makeList(path(QStringLiteral("counts.adb")), 4, {4}, {2, 0, 3, 5});
    // One line of names and eight records, in UTF-8. The file is closed when this function ends,
    // so its buffered text is on disk before a test opens it.
    QFile text(path(QStringLiteral("people.csv")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("이름,주소\n");
    for (int i = 1; i <= 8; ++i)
        text.write(QStringLiteral("사람%1,부산 %1번지\n").arg(i).toUtf8());
}

// Opens a file of the test folder as the harness's list; the messages shown so far become the
// failure text. A failing QVERIFY returns from this function but not from the calling test, so a
// caller that must not go on without a list checks QTest::currentTestFailed() afterwards.
void TestPrintRun::linkList(Harness& harness, const QString& file, qint16 kind) {
    QVERIFY2(harness.list.wlOpenDataSource(path(file), kind, TextFormat{TextFormat::Comma, QString(), true}),
             qPrintable(harness.prompter.shownTexts().join(u'|')));
    QVERIFY(harness.state.doc.link.DataUsed);
}

void TestPrintRun::unlinkedRunMakesPagesOfTheStock() {
    Harness harness;
    harness.state.doc.Objects << rectangleObject() << textObject(QStringLiteral("번호 {$0,,1,,1,3}"));
    // Starting at cell 5 leaves 24 - 4 = 20 cells on the first sheet, so 30 copies need a second
    // sheet with 10 labels.
    harness.state.doc.stock.StartPos = 5;
    harness.job.Copies = 30;
    const QString pdf = path(QStringLiteral("unlinked.pdf"));
    const PrintRunResult result = harness.printPdf(pdf);
    QCOMPARE(result.labels, 30);
    QCOMPARE(result.pages, 2);
    QVERIFY(result.printed());
    const PdfInfo info = pdfInfo(pdf);
    QCOMPARE(info.pages, 2);
    QCOMPARE(qRound(info.pageSizePoints.width()), 595); // A4 in points
    QCOMPARE(qRound(info.pageSizePoints.height()), 842);
    // Serial codes count the labels: 1 to 20 on the first page, 21 to 30 on the second.
    const auto serials = [&](int page) {
        QList<int> numbers;
        static const QRegularExpression serial(QStringLiteral("번호\\s+(\\d+)"));
        // The words are joined first because the label text and its number can come out of the PDF
        // as separate words; the pattern then allows any white space between them.
        for (const QRegularExpressionMatch& match : serial.globalMatch(pdfWords(pdf, page).join(u' ')))
            numbers << match.captured(1).toInt();
        // Words need not come out of the PDF in label order. Sorting makes the check one of which
        // numbers are on the page, while a doubled or missing number still shows.
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    };
    QList<int> first(20), second(10);
    std::iota(first.begin(), first.end(), 1);
    std::iota(second.begin(), second.end(), 21);
    QCOMPARE(serials(1), first);
    QCOMPARE(serials(2), second);
    QVERIFY(harness.prompter.shown().isEmpty());
    // The job outlives the run, so the run has to clear its own flags in it, or the next run would
    // start with leftovers.
    QVERIFY(!harness.job.RunActive);
    QVERIFY(!harness.job.ToPrinter);
    QCOMPARE(harness.job.PreviewPage, -1);
}

void TestPrintRun::linkedRunPrintsEverySelectedRecord() {
    Harness harness;
    linkList(harness, QStringLiteral("fifty.adb"));
    harness.state.doc.Objects << textObject(QStringLiteral("{#이름}"))
                              << textObject(QStringLiteral("{#주소}"), 500);
    harness.job.Copies = 1;
    const QString pdf = path(QStringLiteral("linked.pdf"));
    const PrintRunResult result = harness.printPdf(pdf);
    QCOMPARE(result.labels, 47);
    QCOMPARE(pdfInfo(pdf).pages, 2);
    // Each label shows its record: the unmarked records 2, 4 and 7 are left out, record 28 opens page 2.
    const QStringList firstPage = pdfWords(pdf, 1), secondPage = pdfWords(pdf, 2);
    QVERIFY(firstPage.contains(QStringLiteral("사람1")));
    // contains() compares whole words, so 사람20 to 사람27, which belong on this page, do not count as
    // 사람2.
    QVERIFY(!firstPage.contains(QStringLiteral("사람2")));
    QVERIFY(!firstPage.contains(QStringLiteral("사람7")));
    QVERIFY(firstPage.contains(QStringLiteral("사람27")));
    QVERIFY(!firstPage.contains(QStringLiteral("사람28")));
    QVERIFY(secondPage.contains(QStringLiteral("사람28")));
    QVERIFY(secondPage.contains(QStringLiteral("사람50")));
    // At the end the list is back on its first record and the run state is cleared.
    QCOMPARE(harness.list.ListRecordset()->absolutePosition(), 0);
    QCOMPARE(harness.job.SerialCounter, 0);
    QVERIFY(!harness.job.RunActive);
}

void TestPrintRun::storedPictureIsDecodedOnce() {
    // The pixels vary in all three channels, and the largest factors stay in range: 119 * 2 = 238
    // for red and 79 * 3 = 237 for green. Blue is wrapped at 256.
    QImage noise(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) % 256));
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(noise.save(&buffer, "PNG"));
    DesignObject picture;
    picture.Type = otPicture;
    picture.Left = picture.Top = 100;
    picture.Width = 1800;
    picture.Height = 1200;
    // The object carries the encoded PNG bytes, so the run itself has to decode them.
    picture.Pic.bytes = png;

    Harness harness;
    harness.state.doc.Objects << picture;
    // Two full sheets of 24, so the picture must be shared across pages and not just within one.
    harness.job.Copies = 48;
    const QString pdf = path(QStringLiteral("pictures.pdf"));
    QCOMPARE(harness.printPdf(pdf).pages, 2);
    // pdfimages lists every placement of an image with the object it draws: one object for 48 labels.
    QProcess list;
    // Needs the pdfimages program on the path; without it the wait below fails and so does the
    // test.
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    QVERIFY(list.waitForFinished(30000));
    QSet<QString> objects;
    int placements = 0;
    for (const QString& line : QString::fromUtf8(list.readAllStandardOutput()).split(u'\n')) {
        const QStringList columns = line.simplified().split(u' ');
        // The type is the third column and the object number the eleventh. The heading has "type"
        // in the third column and the dashed line has too few columns, so both are skipped.
        if (columns.size() < 12 || columns[2] != u"image") continue;
        ++placements;
        objects.insert(columns[10]);
    }
    QCOMPARE(placements, 48);
    QCOMPARE(objects.size(), 1);
}

void TestPrintRun::printerMarginsAreTakenIntoAccount() {
    // A printer whose painter starts at its printable area, 12 mm from the left and 9 mm from the top edge:
    // the labels must still land where a device without margins puts them.
    Harness harness;
    harness.state.doc.Objects << rectangleObject();
    harness.state.doc.stock.StartPos = 5;
    // Both outputs use the same harness, so design, stock and job are equal and the device is the
    // one difference between them.
    harness.job.Copies = 2;
    const QString direct = path(QStringLiteral("no-margins.pdf"));
    QCOMPARE(harness.printPdf(direct).labels, 2);

    const QString printed = path(QStringLiteral("margins.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Without full-page mode, Qt puts the painter's origin at the corner of the printable area.
    // The device has to shift by these margins, or the labels would land 12 mm too far right and 9
    // mm too low.
    printer.setPageMargins(QMarginsF(12, 9, 0, 0), QPageLayout::Millimeter);
    tamion::print::PrinterDevice device(printer);
    PrintRunContext context = harness.context();
    QCOMPARE(wlPrintRun(context, harness.job, device).labels, 2);

    const QList<QImage> a = pdfPages(printed, 50), b = pdfPages(direct, 50);
    QCOMPARE(a.size(), 1);
    QCOMPARE(b.size(), 1);
    const QRect inkA = inkBox(a.first()), inkB = inkBox(b.first());
    // Two blank pages would have equal ink boxes, so the comparison below means something only
    // when there is ink.
    QVERIFY(!inkA.isEmpty());
    // Comparing both corners covers position and size. manhattanLength adds the horizontal and
    // vertical differences, so the allowance is two pixels in total for each corner, enough for
    // rounding.
    QVERIFY2((inkA.topLeft() - inkB.topLeft()).manhattanLength() <= 2 &&
                 (inkA.bottomRight() - inkB.bottomRight()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2 %3x%4 against %5,%6 %7x%8")
                            .arg(inkA.x())
                            .arg(inkA.y())
                            .arg(inkA.width())
                            .arg(inkA.height())
                            .arg(inkB.x())
                            .arg(inkB.y())
                            .arg(inkB.width())
                            .arg(inkB.height())));
    // Orientation goes through the printer.
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
    // The test never sets a document name, so this one was set during the run.
    QCOMPARE(printer.docName(), QStringLiteral("타미온"));
}

void TestPrintRun::orientationGoesThroughThePrinter_data() {
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("expected");
    QTest::newRow("landscape stock") << true << false << int(QPageLayout::Landscape);
    QTest::newRow("portrait stock on a landscape printer") << false << false << int(QPageLayout::Portrait);
    QTest::newRow("printer settings kept") << true << true << int(QPageLayout::Portrait);
}

void TestPrintRun::orientationGoesThroughThePrinter() {
    QFETCH(bool, landscape);
    QFETCH(bool, keep);
    QFETCH(int, expected);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The printer starts with the opposite orientation, so a setUp that did nothing would fail the
    // first two rows. In the third row, keep is true and the printer's portrait setting must win
    // over the landscape stock.
    printer.setPageOrientation(landscape ? QPageLayout::Portrait : QPageLayout::Landscape);
    LabelStock stock = addressStock();
    stock.Landscape = landscape;
    // The device is a temporary, but it works on the printer passed to it, so the result is read
    // from the printer afterwards.
    tamion::print::PrinterDevice(printer).setUp(tamion::print::sheetPageLayout(sheetGeometry(stock)), keep);
    QCOMPARE(int(printer.pageLayout().orientation()), expected);
}

void TestPrintRun::missingFieldQuestion_data() {
    QTest::addColumn<MsgResult>("answer");
    QTest::addColumn<int>("labels");
    QTest::newRow("no ends the run") << MsgResult::No << 0;
    QTest::newRow("yes prints") << MsgResult::Yes << 47;
}

void TestPrintRun::missingFieldQuestion() {
    QFETCH(MsgResult, answer);
    QFETCH(int, labels);
    Harness harness;
    linkList(harness, QStringLiteral("fifty.adb"));
    // The list has 이름 but no 부서, so the question must name just the second field.
    harness.state.doc.Objects << textObject(QStringLiteral("{#이름} {#부서}"));
    harness.prompter.queueAnswer(answer);
    // The expected count is part of the name, giving missing-0.pdf and missing-47.pdf. The check
    // for a missing file therefore cannot meet the output of the other row.
    const QString pdf = path(QStringLiteral("missing-%1.pdf").arg(labels));
    QCOMPARE(harness.printPdf(pdf).labels, labels);
    QCOMPARE(harness.prompter.shown().size(), 1);
    const auto& question = harness.prompter.shown().first();
    QCOMPARE(question.text, QStringLiteral(" '부서' 필드가 새로운 목록에는 존재하지 않습니다.\n"
                                           "출력시에 존재하지 않는 필드는 출력시에 '데이타 없음'이라고 표시 "
                                           "됩니다.\n출력하시겠습니까?"));
    QCOMPARE(question.icon, MsgIcon::Warning);
    QCOMPARE(question.title, QStringLiteral("목록 파일 오류"));
    QCOMPARE(question.buttons, MsgButtons::YesNo);
    QCOMPARE(QFile::exists(pdf), labels > 0);
}

void TestPrintRun::unlinkedDesignWithFieldsAsks() {
    Harness harness;
    harness.state.doc.Objects << textObject(QStringLiteral("{#이름}"));
    harness.job.Copies = 3;
    harness.prompter.queueAnswer(MsgResult::Cancel);
    const QString pdf = path(QStringLiteral("unlinked-fields.pdf"));
    // Cancelling must leave no file behind. The same path is used again below, where the answer Ok
    // lets all three labels through, so the order of the two runs matters.
    QVERIFY(harness.printPdf(pdf).cancelled);
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(harness.prompter.shown().size(), 1);
    QCOMPARE(
        harness.prompter.shown().first().text,
        QStringLiteral("디자인에는 필드가 포함되어 있으나, 목록 연결이 되어 있지 않습니다.\n인쇄를 진행하면 "
                       "필드 이름이 인쇄됩니다.\n진행하시겠습니까?"));
    QCOMPARE(harness.prompter.shown().first().buttons, MsgButtons::OkCancel);
    QCOMPARE(harness.prompter.shown().first().title, ProgramName);

    harness.prompter.queueAnswer(MsgResult::Ok);
    QCOMPARE(harness.printPdf(pdf).labels, 3);
}

// Today's five-digit codes print as text; their barcode is left out, and the run says so once.
void TestPrintRun::fiveDigitCodesPrintWithoutBarcode() {
    const QString code = QStringLiteral("우편번호");
    // Two of the three records have five-digit codes, which shows that the message comes once for
    // the run and not once for each such record.
    fixtures::makeListFile(path(QStringLiteral("codes.adb")), {Name, code},
                           {fixtures::ListRow{true, {QStringLiteral("사람1"), QStringLiteral("06236")}},
                            fixtures::ListRow{true, {QStringLiteral("사람2"), QStringLiteral("135-806")}},
                            fixtures::ListRow{true, {QStringLiteral("사람3"), QStringLiteral("13494")}}});
    Harness harness;
    linkList(harness, QStringLiteral("codes.adb"));
    DesignObject barcode;
    barcode.Type = otPostalBarcode;
    barcode.Left = 100;
    barcode.Top = 700;
    barcode.Cont = QStringLiteral("{#우편번호");
    harness.state.doc.Objects << textObject(QStringLiteral("{#우편번호}")) << barcode;
    harness.job.Copies = 1;
    const QString pdf = path(QStringLiteral("codes.pdf"));
    QCOMPARE(harness.printPdf(pdf).labels, 3);
    QCOMPARE(harness.prompter.shownTexts(), QStringList{FiveDigitBarcodeMessage});
    QCOMPARE(harness.prompter.shown().front().icon, MsgIcon::Information);
    const QStringList words = pdfWords(pdf, 1);
    QVERIFY(words.contains(QStringLiteral("06236")));
    QVERIFY(words.contains(QStringLiteral("13494")));

    // A run of six-digit codes only has nothing to say.
    Harness six;
    linkList(six, QStringLiteral("fifty.adb"));
    // A fixed six-digit code now replaces the field, so all 47 labels get the same barcode content
    // and no message is due.
    barcode.Cont = QStringLiteral("135-806");
    six.state.doc.Objects << barcode;
    six.job.Copies = 1;
    QCOMPARE(six.printPdf(path(QStringLiteral("six.pdf"))).labels, 47);
    QVERIFY(six.prompter.shown().isEmpty());
}

void TestPrintRun::copiesBelowOneDrawNothing() {
    // Zero and a negative number take the same way out. Each pass makes a new harness, so the help
    // texts hold exactly one message, and nothing is asked through the prompter.
    for (const qint16 copies : {qint16(0), qint16(-5)}) {
        Harness harness;
        harness.state.doc.Objects << rectangleObject();
        harness.job.Copies = copies;
        const QString pdf = path(QStringLiteral("no-copies.pdf"));
        const PrintRunResult result = harness.printPdf(pdf);
        QVERIFY(result.cancelled);
        QCOMPARE(result.labels, 0);
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(harness.helpTexts,
                 QStringList{
                     QStringLiteral("반복 인쇄 매수가 1 이상으로 설정되어 있어야 인쇄를 할 수 있습니다.")});
        QVERIFY(harness.prompter.shown().isEmpty());
        QVERIFY(!harness.job.RunActive);
    }
}

void TestPrintRun::noSelectedRecordPrintsNothing() {
    Harness harness;
    linkList(harness, QStringLiteral("none.adb"));
    harness.state.doc.Objects << textObject(QStringLiteral("{#이름}"));
    const QString pdf = path(QStringLiteral("none.pdf"));
    const PrintRunResult result = harness.printPdf(pdf);
    // The link itself is fine and the list has three records, but none is marked. The run ends
    // with its own reason and an error message, and creates no file.
    QCOMPARE(result.end, PlanEnd::NoSelectedRecord);
    QVERIFY(!result.printed());
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(harness.prompter.shownTexts(), QStringList{QStringLiteral("인쇄할 대상 데이타가 없습니다.")});
    QCOMPARE(harness.prompter.shown().first().icon, MsgIcon::Error);
}

void TestPrintRun::openingAListSwitchesTheRangeOff() {
    Harness harness;
    // Must come before the list is opened, since it is this opening that resets the range.
    followListOpens(harness.list, harness.job);
    harness.job.RangeUsed = true;
    harness.job.RangeFrom = 3;
    harness.job.RangeTo = 9;
    harness.job.Copies = 4;
    linkList(harness, QStringLiteral("fifty.adb"));
    QVERIFY(!harness.job.RangeUsed);
    QCOMPARE(harness.job.RangeFrom, 0);
    QCOMPARE(harness.job.RangeTo, 0);
    QCOMPARE(harness.job.Copies, qint16(4)); // the rest of the job stays
}

void TestPrintRun::unwritableOutputIsReported() {
    Harness harness;
    harness.state.doc.Objects << rectangleObject();
    harness.job.Copies = 3;
    // The parent folder does not exist, so the file cannot be created. The failure has to reach
    // the user with the full path and still clear the run state.
    const QString pdf = path(QStringLiteral("no-such-folder/labels.pdf"));
    const PrintRunResult result = harness.printPdf(pdf);
    QVERIFY(result.failed);
    QVERIFY(!result.printed());
    QCOMPARE(result.labels, 0);
    QCOMPARE(harness.prompter.shownTexts(),
             QStringList{QStringLiteral("'%1' 파일을 쓸 수 없습니다.").arg(pdf)});
    QCOMPARE(harness.prompter.shown().first().icon, MsgIcon::Error);
    QVERIFY(!harness.job.RunActive);
}

void TestPrintRun::errorDuringTheRunLeavesNoFile() {
    const QString list = path(QStringLiteral("shrinking.adb"));
    // All 40 records are marked: 24 fill the first sheet and 16 are left for the second. Record 30
    // would be the sixth label there, so the error comes after a whole page has been drawn.
    makeList(list, 40);
    Harness harness;
    linkList(harness, QStringLiteral("shrinking.adb"));
    harness.state.doc.Objects << textObject(QStringLiteral("{#이름}"));
    // Another program deletes a record after the list was opened: the run meets it on its second page.
    tamion::db::Database::open(list)->execute(QStringLiteral("DELETE * FROM DATA1 WHERE [일련번호] = 30"));
    const QString pdf = path(QStringLiteral("shrinking.pdf"));
    const PrintRunResult result = harness.printPdf(pdf);
    QVERIFY(result.failed);
    // The labels of the first page do not count: a failed run reports zero, keeps no partial file
    // and puts the list back on its first record.
    QCOMPARE(result.labels, 0);
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(harness.prompter.shown().size(), 1);
    QCOMPARE(harness.prompter.shown().first().icon, MsgIcon::Error);
    QVERIFY(!harness.job.RunActive);
    QCOMPARE(harness.list.ListRecordset()->absolutePosition(), 0);
}

void TestPrintRun::rangesOnRealLists_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    // Records 2, 4 and 7 of the list file are not marked: the third to fifth marked ones are 5, 6 and 8.
    QTest::newRow("list file") << "fifty.adb" << int(dbListFile) << "5 6 8";
    // A text list has no marks, so the range 3 to 5 selects exactly the records 3, 4 and 5.
    QTest::newRow("text list") << "people.csv" << int(dbText) << "3 4 5";
}

void TestPrintRun::rangesOnRealLists() {
    QFETCH(QString, file);
    QFETCH(int, kind);
    QFETCH(QString, expected);
    Harness harness;
    linkList(harness, file, qint16(kind));
    if (QTest::currentTestFailed()) return;
    harness.job.RangeUsed = true;
    harness.job.RangeFrom = 3;
    harness.job.RangeTo = 5;
    QCOMPARE(harness.plan(), expected);
}

void TestPrintRun::copiesPerRecordFromTheList() {
    Harness harness;
    linkList(harness, QStringLiteral("counts.adb"));
    harness.job.UseRecordCount = true;
    // Set to false on purpose, so that the check at the end shows that the run changed it.
    harness.job.CopiesTogether = false;
    // Record 1 has two copies, record 2 none and record 3 three; record 4 is not marked.
    QCOMPARE(harness.plan(), QStringLiteral("1 1 3 3 3"));
    QVERIFY(harness.job.CopiesTogether); // the run made the copies go together
}

void TestPrintRun::countsLabels_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("useRecordCount");
    QTest::addColumn<int>("rangeFrom");
    QTest::addColumn<int>("rangeTo");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("stillUsesRecordCount");
    QTest::newRow("selected records") << "fifty.adb" << int(dbListFile) << false << 0 << 0 << 47 << false;
    // For the count, the range means record positions: among records 1 to 8, the marked ones are
    // 1, 3, 5, 6 and 8. In the plan of rangesOnRealLists it counts marked records instead.
    QTest::newRow("selected in range") << "fifty.adb" << int(dbListFile) << false << 1 << 8 << 5 << false;
    // The end lies past the last record, so records 48, 49 and 50 remain.
    QTest::newRow("range past the end") << "fifty.adb" << int(dbListFile) << false << 48 << 60 << 3 << false;
    QTest::newRow("copies per record") << "counts.adb" << int(dbListFile) << true << 0 << 0 << 5 << true;
    // A text list has no copies column, so the count switches the option off and takes one label
    // for each of the 8 records.
    QTest::newRow("text list") << "people.csv" << int(dbText) << true << 0 << 0 << 8 << false;
    QTest::newRow("text list range") << "people.csv" << int(dbText) << false << 2 << 4 << 3 << false;
}

void TestPrintRun::countsLabels() {
    QFETCH(QString, file);
    QFETCH(int, kind);
    QFETCH(bool, useRecordCount);
    QFETCH(int, rangeFrom);
    QFETCH(int, rangeTo);
    QFETCH(int, count);
    QFETCH(bool, stillUsesRecordCount);
    Harness harness;
    linkList(harness, file, qint16(kind));
    if (QTest::currentTestFailed()) return;
    harness.job.UseRecordCount = useRecordCount;
    // A start of 0 in the table means a row without a range.
    harness.job.RangeUsed = rangeFrom > 0;
    harness.job.RangeFrom = rangeFrom;
    harness.job.RangeTo = rangeTo;
    // Counting walks through the list, so the record set is first moved off its start. The check
    // below then proves that the position is restored and not just reset to 0.
    harness.list.ListRecordset()->setAbsolutePosition(2);
    wlCountPrintRecords(harness.job, harness.context());
    QCOMPARE(harness.job.LabelCount, count);
    QCOMPARE(harness.job.UseRecordCount, stillUsesRecordCount);
    QCOMPARE(harness.list.ListRecordset()->absolutePosition(), 2);

    Harness unlinked;
    // Without a link there is nothing to count, and the result is 0 even though a run would print
    // copies of the design.
    wlCountPrintRecords(unlinked.job, unlinked.context());
    QCOMPARE(unlinked.job.LabelCount, 0);
}

void TestPrintRun::previewDrawsOnePageWithOutlines() {
    Harness harness;
    LabelStock& stock = harness.state.doc.stock;
    stock.StartPos = 5;
    stock.Width = 66; // gaps between the cells keep their outlines apart
    stock.HPitch = 4;
    stock.Height = 34;
    stock.VPitch = 3;
    harness.job.Copies = 30;
    // The first page takes 20 of the 30 labels from cell 5 on, which leaves 10 for the page shown
    // here. The design has no objects, so black pixels can come only from outlines.
    harness.job.PreviewPage = 2;
    PrintRunContext context = harness.context();
    const PreviewResult preview = wlPreviewRun(context, harness.job, false, 15);
    // 210 x 297 mm at 15 twips per pixel.
    QCOMPARE(preview.page.size(), QSize(794, 1123));
    QCOMPARE(preview.run.labels, 10);
    const auto pixel = [](double mm) { return roundHalfEven(mm * TwipsPerMm / 15); };
    // Page 2 starts at cell 1: cells 1 to 10 have outlines, cell 11 (row 4, column 2) has none.
    const auto outlined = [&](int row, int col) {
        // Cells are 66 + 4 = 70 mm apart across and 34 + 3 = 37 mm down. The two samples are the
        // middles of the top and left edges, which the gaps keep away from the outlines of
        // neighbouring cells.
        const double left = stock.LeftMargin + col * (stock.Width + stock.HPitch);
        const double top = stock.TopMargin + row * (stock.Height + stock.VPitch);
        return preview.page.pixelColor(pixel(left + stock.Width / 2), pixel(top)) == Qt::black &&
               preview.page.pixelColor(pixel(left), pixel(top + stock.Height / 2)) == Qt::black;
    };
    QVERIFY(outlined(0, 0));
    QVERIFY(outlined(3, 0));  // cell 10
    QVERIFY(!outlined(3, 1)); // cell 11
    QVERIFY(!outlined(7, 2));
    QVERIFY(!harness.job.RunActive);
}

void TestPrintRun::previewOutlinesFollowTheShape_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("cornerDrawn");
    QTest::addColumn<bool>("edgeMiddleDrawn");
    QTest::newRow("rectangle") << 0 << true << true;
    QTest::newRow("rounded") << 1 << false << true;
    QTest::newRow("circle") << 2 << false << true;
}

void TestPrintRun::previewOutlinesFollowTheShape() {
    QFETCH(int, shape);
    QFETCH(bool, cornerDrawn);
    QFETCH(bool, edgeMiddleDrawn);
    Harness harness;
    LabelStock& stock = harness.state.doc.stock;
    stock.Shape = qint16(shape);
    // The single cell runs from 10 to 50 mm both ways: its corner is at (10, 10), the middle of
    // its top edge at (30, 10) and its centre at (30, 30). A circle touches the top edge at that
    // middle point but stays clear of the corner.
    stock.Width = stock.Height = 40;
    stock.LeftMargin = stock.TopMargin = 10;
    stock.Cols = stock.Rows = 1;
    harness.job.Copies = 1;
    harness.job.PreviewPage = 1;
    PrintRunContext context = harness.context();
    const QImage page = wlPreviewRun(context, harness.job, false, 15).page;
    // The same rounding as for the drawn page matters here, because a one-pixel line is missed
    // when the sample is one pixel off.
    const auto px = [](double mm) { return roundHalfEven(mm * TwipsPerMm / 15); };
    QCOMPARE(page.pixelColor(px(10), px(10)) == Qt::black, cornerDrawn);
    QCOMPARE(page.pixelColor(px(30), px(10)) == Qt::black, edgeMiddleDrawn);
    QVERIFY(page.pixelColor(px(30), px(30)) != Qt::black); // the centre stays empty
}

void TestPrintRun::quickPreviewDefaults() {
    Harness harness;
    harness.state.ViewScale = 1.5f;
    // The values set here all differ from what the quick preview needs, so each check below shows
    // a change made by the run.
    harness.job.Copies = 2;
    harness.job.NewPagePerRecord = true;
    harness.job.PreviewPage = 1;
    PrintRunContext context = harness.context();
    const PreviewResult preview = wlPreviewRun(context, harness.job, true, 15);
    // The run overwrites the scale in the context, so the earlier one is handed back in the
    // result.
    QCOMPARE(preview.previousViewScale, 1.5f);
    QCOMPARE(context.display.viewScale, 1.0f); // the quick preview draws at 100%
    QCOMPARE(harness.job.Copies, qint16(24));  // one full sheet
    QVERIFY(!harness.job.CopiesTogether);
    QVERIFY(!harness.job.NewPagePerRecord);
    QCOMPARE(preview.run.labels, 24);

    Harness linked;
    linkList(linked, QStringLiteral("fifty.adb"));
    linked.job.Copies = 3;
    linked.job.CopiesTogether = false;
    linked.job.PreviewPage = 1;
    PrintRunContext linkedContext = linked.context();
    // With a list, one copy of each record is shown, and the first page holds 24 of the 47 marked
    // records. LabelCount still gives the whole list, not the page.
    QCOMPARE(wlPreviewRun(linkedContext, linked.job, true, 15).run.labels, 24);
    QCOMPARE(linked.job.Copies, qint16(1));
    QVERIFY(linked.job.CopiesTogether);
    QCOMPARE(linked.job.LabelCount, 47);
}

// Defines main() with the application object that painting and fonts need. The .moc file is
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestPrintRun)
#include "tst_print_run.moc"
