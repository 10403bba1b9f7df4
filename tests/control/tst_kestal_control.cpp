// The control as a user meets it: start-up with its template file, the stock list, the count line, the sheet
// map, the file dialogs and the data list, answered through a scripted prompter.

#include "KdbFixture.h"
#include "core/TemplateFile.h"
#include "prompt/ScriptedPrompter.h"
#include "text/KoreanText.h"
#include "widgets/DataPage.h"
#include "widgets/KestalControl.h"
#include "widgets/PrintPanel.h"
#include "widgets/SheetMapView.h"
#include "widgets/StockPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kestal;

// Each test builds a fresh control on a folder of its own. The prompter is declared before the
// control and so destroyed after it; it supplies queued answers and records what was shown, so no
// real dialog waits for a user.
class KestalControlTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test. The variables must be set before a control is built, as
    // it finds its template file under KESTAL_HOME. The kestal folder itself is not made here,
    // which leaves its creation to the control.
    void init() {
        home_ = std::make_unique<QTemporaryDir>();
        qputenv("KESTAL_HOME", home_->filePath(QStringLiteral("kestal")).toUtf8());
        qputenv("XDG_CONFIG_HOME", home_->filePath(QStringLiteral("config")).toUtf8());
    }

    // The shipped file is installed and its stocks listed in file order; the first one is chosen.
    void startsWithTheShippedStocks() {
        tamion::ScriptedPrompter prompter;
        KestalControl control(prompter);
        // A start that succeeds shows no message.
        QVERIFY(prompter.shown().isEmpty());
        QVERIFY(QFile::exists(home_->filePath(QStringLiteral("kestal/kestal.alt"))));
        QListWidget* stocks = control.stockPanel()->lstLabel;
        QVERIFY(stocks->count() >= 8);
        QCOMPARE(stocks->item(0)->text(), QStringLiteral("L7160 주소 21칸"));
        QCOMPARE(stocks->currentRow(), 0);
        QCOMPARE(control.currentStock().columns, 3);
        QCOMPARE(control.currentStock().rows, 7);
        // The highest start position is the number of labels on a sheet, 3 columns × 7 rows = 21.
        QCOMPARE(control.printPanel()->txtStarPos->maximum(), 21);
        QCOMPARE(control.printPanel()->lblPrintInfo->text(),
                 QStringLiteral("인쇄할 데이타 갯수 : 0(인쇄매수:0매)"));
        QVERIFY(control.pageButton(0)->isChecked());
    }

    void missingTemplateFileLeavesNoStocks() {
        // The control's folder cannot be made: a file stands where a folder should be.
        QFile blocker(home_->filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("KESTAL_HOME", home_->filePath(QStringLiteral("blocker/kestal")).toUtf8());
        tamion::ScriptedPrompter prompter;
        KestalControl control(prompter);
        // The missing file costs one message, and the control stays usable with an empty stock
        // list.
        QCOMPARE(prompter.shownTexts(), QStringList{QStringLiteral("라벨 디자인 파일을 찾을 수 없습니다.")});
        QCOMPARE(prompter.shown().at(0).icon, tamion::MsgIcon::None);
        QCOMPARE(control.stockPanel()->lstLabel->count(), 0);
        QCOMPARE(control.printPanel()->lblPrintInfo->text(),
                 QStringLiteral("인쇄할 데이타 갯수 : 0(인쇄매수:0매)"));
    }

    // A damaged section is named once, in one message; the others are offered.
    void damagedSectionIsNamedAndSkipped() {
        const QChar bel(7);
        // The fields of a line are joined by character 7, which is why the text is built from
        // lists.
        const QString stock =
            QStringList{"A", "B", "2", "7", "4.63", "15.15", "99.1", "38.1", "2.54", "0"}.join(bel);
        const QString item =
            QStringList{"1",     "100",   "100",   "3000",  "210", QStringLiteral("굴림체"),    "9",
                        "False", "False", "False", "False", "0",   QStringLiteral("상호(이름)")}
                .join(bel);
        // A section is a bracketed name, a stock line and an item line, with an empty line between
        // sections. The middle one is damaged by cutting its stock line to 10 characters, which
        // leaves A, B, 2, 7 and "4." of the ten fields.
        const QStringList lines{QStringLiteral("[좋은 용지]"),    stock,          item, QString(),
                                QStringLiteral("[망가진 용지]"),  stock.left(10), item, QString(),
                                QStringLiteral("[또 좋은 용지]"), stock,          item};
        // The file has to be in place before the control is built, so that the control reads this
        // one and does not install the shipped one.
        QVERIFY(QDir().mkpath(home_->filePath(QStringLiteral("kestal"))));
        QFile file(home_->filePath(QStringLiteral("kestal/kestal.alt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(tamion::encodeCodePage949(lines.join(QStringLiteral("\r\n"))));
        file.close();

        tamion::ScriptedPrompter prompter;
        KestalControl control(prompter);
        QCOMPARE(prompter.shown().size(), 1);
        QVERIFY(prompter.shown().at(0).text.contains(QStringLiteral("[망가진 용지]")));
        QVERIFY(!prompter.shown().at(0).text.contains(QStringLiteral("[좋은 용지]")));
        QCOMPARE(control.stockPanel()->lstLabel->count(), 2);
        // The skipped section leaves no gap: the third one in the file becomes item 1.
        QCOMPARE(control.stockPanel()->lstLabel->item(1)->text(), QStringLiteral("또 좋은 용지"));
    }

    // Ticked entries × copies and the sheets they take, after every change of the list, copies, start or
    // stock.
    void countLineFollowsEveryChange() {
        const QString kdb = home_->filePath(QStringLiteral("three.kdb"));
        test::writeKdb(kdb, test::threeEntries(true));
        tamion::ScriptedPrompter prompter;
        KestalControl control(prompter);
        PrintPanel* panel = control.printPanel();
        // The return value counts all entries read, ticked or not, while the count line below
        // starts from the 2 ticked ones.
        QCOMPARE(control.loadDataFile(kdb), 3);
        QCOMPARE(control.dataPage()->lblDataCount->text(), QStringLiteral("3개의 데이타를 가져왔습니다."));
        QCOMPARE(panel->lblPrintInfo->text(), QStringLiteral("인쇄할 데이타 갯수 : 2(인쇄매수:1매)"));

        // 2 ticked entries × 11 copies make 22 labels, one more than a sheet of 21 holds, so a
        // second sheet is needed.
        panel->txtPrnNum->setValue(11);
        QCOMPARE(panel->lblPrintInfo->text(), QStringLiteral("인쇄할 데이타 갯수 : 22(인쇄매수:2매)"));

        // Ticking the second entry by its box.
        QListWidget* list = control.dataPage()->lstData;
        // Now 3 × 11 = 33 labels, which still fit on two sheets with 42 places.
        list->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(panel->lblPrintInfo->text(), QStringLiteral("인쇄할 데이타 갯수 : 33(인쇄매수:2매)"));

        // Starting at 21 leaves one place on the first sheet. The other 32 labels take two more
        // sheets, 3 in all.
        panel->txtStarPos->setValue(21);
        QCOMPARE(panel->lblPrintInfo->text(), QStringLiteral("인쇄할 데이타 갯수 : 33(인쇄매수:3매)"));

        // Another stock starts over at position 1 with its own maximum.
        control.stockPanel()->lstLabel->setCurrentRow(1);
        QCOMPARE(panel->txtStarPos->value(), 1);
        QCOMPARE(panel->txtStarPos->maximum(), 24);
        // The copies and ticks survive the change of stock: still 33 labels, now on sheets of 24
        // from position 1, so 2 sheets.
        QCOMPARE(panel->lblPrintInfo->text(), QStringLiteral("인쇄할 데이타 갯수 : 33(인쇄매수:2매)"));

        // Fields count from 1 and entries from 0. An empty value, field 7 and entry 3, which is
        // past the end, all give an empty string instead of an error. Number 200 gives the fixed
        // word 귀하, whichever data field values the entry has.
        QCOMPARE(control.lblGetField(1, 0), QStringLiteral("가나상회"));
        QCOMPARE(control.lblGetField(6, 1), QStringLiteral("600-041"));
        QCOMPARE(control.lblGetField(5, 1), QString());
        QCOMPARE(control.lblGetField(7, 0), QString());
        QCOMPARE(control.lblGetField(1, 3), QString());
        QCOMPARE(control.lblGetField(200, 0), QStringLiteral("귀하"));
        QCOMPARE(control.lblGetField(201, 0), QString());
    }

    void unreadableDataFileIsReported() {
        const QString kdb = home_->filePath(QStringLiteral("other.kdb"));
        // The file gets a password other than the fixture's default. loadDataFile takes only a
        // path, so it can't be told the difference and has to fail on opening.
        test::writeKdb(kdb, test::threeEntries(), QStringLiteral("다른암호"));
        tamion::ScriptedPrompter prompter;
        KestalControl control(prompter);
        // A failure is reported through the prompter and returns 0; the list stays empty and no
        // exception reaches the caller.
        QCOMPARE(control.loadDataFile(kdb), 0);
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().at(0).title, QStringLiteral("데이타 파일 읽어오기 오류"));
        QCOMPARE(control.dataPage()->entryCount(), 0);
    }

    // A click on the sheet map picks the cell under it; the down order numbers cells down the columns.
    void sheetMapClickSetsTheStart() {
        tamion::ScriptedPrompter prompter;
        KestalControl control(prompter);
        control.resize(1200, 800);
        control.show();
        // The layout below is computed from the map's surface, so the window must have its real
        // size before the cells are measured.
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        PrintPanel* panel = control.printPanel();
        SheetMapView* map = panel->picLabel;
        const auto sheet = sheetGeometry(control.currentStock());
        const auto layout = tamion::print::sheetMapLayout(sheet, map->surface());
        const auto cells = tamion::print::sheetMapCells(sheet, layout, 1, PrintOrder::Across);
        // Cells are measured in twips, while a mouse click needs widget pixels, so the centre is
        // divided by the twips per pixel.
        const auto pixel = [&](const tamion::print::SheetMapCell& cell) {
            return (QPointF(cell.twips.center()) / map->twipsPerPixel()).toPoint();
        };
        // The cells are listed in across order from position 1, so index 4 is position 5: past the
        // three cells of row 1, the second in row 2.
        QTest::mouseClick(map, Qt::LeftButton, {}, pixel(cells.at(4)));
        QCOMPARE(panel->txtStarPos->value(), 5);
        panel->chkVerticalWay->setChecked(true);
        // The same cell is clicked again. Counting down, the 7 cells of the first column come
        // first, so row 2 of column 2 is 7 + 2 = 9.
        QTest::mouseClick(map, Qt::LeftButton, {}, pixel(cells.at(4))); // row 2, column 2
        QCOMPARE(panel->txtStarPos->value(), 9);
        // A click in the very corner of the map takes the start from 9 back to 1.
        QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(panel->txtStarPos->value(), 1);
    }

    void noPrinterState() {
        PrintPanel panel;
        panel.fillPrinters({}, {});
        // The placeholder text is an entry of the list, so a count of 1 does not mean that there
        // is a printer; hasPrinter() tells the two apart.
        QCOMPARE(panel.cboPrinter->count(), 1);
        QCOMPARE(panel.cboPrinter->itemText(0), QStringLiteral("'설치된 프린터없음'"));
        QVERIFY(!panel.cboPrinter->isEnabled());
        QVERIFY(!panel.cmdPrinterSetup->isEnabled());
        QVERIFY(!panel.hasPrinter());
        // Filling again must undo the empty state: the preferred printer is chosen and the setup
        // button works again.
        panel.fillPrinters({"a", "b", "c"}, "b");
        QCOMPARE(panel.printerName(), QStringLiteral("b"));
        QVERIFY(panel.cmdPrinterSetup->isEnabled());
    }

    void newDataFileDialogAsksBeforeOverwriting() {
        tamion::ScriptedPrompter prompter;
        KestalControl control(prompter);
        const QString existing = home_->filePath(QStringLiteral("old.kdb"));
        // Opening for writing creates an empty file, and the temporary QFile closes it at once.
        // That the file exists is enough to bring up the question.
        QFile(existing).open(QIODevice::WriteOnly);

        // A file request answered with nullopt is a cancelled dialog, which gives an empty path.
        prompter.queueFile(std::nullopt);
        QCOMPARE(control.wlNewDataDlg(), QString());
        QCOMPARE(prompter.fileRequests().at(0).title, QStringLiteral("새 목록 파일 만들기"));
        QCOMPARE(prompter.fileRequests().at(0).filter, QStringLiteral("케스탈 데이타 파일(*.kdb)|*.kdb|"));
        QCOMPARE(prompter.fileRequests().at(0).folder, home_->filePath(QStringLiteral("kestal/DATA")));

        // No asks again, then Yes takes the path.
        prompter.queueFile(existing);
        prompter.queueAnswer(tamion::MsgResult::No);
        prompter.queueFile(existing);
        prompter.queueAnswer(tamion::MsgResult::Yes);
        QCOMPARE(control.wlNewDataDlg(), existing);
        // One question for each of the two times the existing file was chosen.
        QCOMPARE(prompter.shownTexts(), QStringList(2, QStringLiteral("기존의 파일을 덮어 씁니다.")));
        QCOMPARE(prompter.shown().at(0).title, QStringLiteral("새 데이타 파일 만들기 확인"));
        QCOMPARE(prompter.shown().at(0).buttons, tamion::MsgButtons::YesNoCancel);

        // Unlike No, Cancel gives up altogether: just one file is queued, and the result is empty.
        prompter.queueFile(existing);
        prompter.queueAnswer(tamion::MsgResult::Cancel);
        QCOMPARE(control.wlNewDataDlg(), QString());

        // No file stands at this path, so it is returned without a question and no answer is
        // queued.
        const QString fresh = home_->filePath(QStringLiteral("new.kdb"));
        prompter.queueFile(fresh);
        QCOMPARE(control.wlNewDataDlg(), fresh);
    }

    void openDataDialogReportsTheKind() {
        tamion::ScriptedPrompter prompter;
        KestalControl control(prompter);
        int kind = -1;
        // The queued filter number 5 comes back as kind 4, one less.
        prompter.queueFile(QStringLiteral("/tmp/x.csv"), 5);
        QCOMPARE(control.wlOpenDataDlg(kind), QStringLiteral("/tmp/x.csv"));
        QCOMPARE(kind, 4);
        const tamion::FileRequest& request = prompter.fileRequests().at(0);
        QCOMPARE(request.title, QStringLiteral("목록 파일 열기"));
        QVERIFY(request.filter.startsWith(
            QStringLiteral("케스탈 데이타 파일(*.kdb)|*.kdb|Microsoft 엑세스(*.mdb)|")));
        QVERIFY(request.filter.endsWith(QStringLiteral("타미온 데이타 파일(*.adb)|*.adb|")));
        prompter.queueFile(std::nullopt);
        // Resetting the value shows that a cancelled dialog leaves the caller's variable
        // untouched, rather than still holding 4 from before.
        kind = -1;
        QCOMPARE(control.wlOpenDataDlg(kind), QString());
        QCOMPARE(kind, -1);
    }

private:
    // Owns the current test's folder; replacing or destroying it deletes the folder and its files.
    std::unique_ptr<QTemporaryDir> home_;
};

// These tests create widgets, so they need the QApplication that this macro sets up.
QTEST_MAIN(KestalControlTest)
#include "tst_kestal_control.moc"
