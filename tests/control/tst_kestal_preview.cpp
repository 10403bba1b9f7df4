// The preview page and printing from the control's window, with no printer installed (so into PDF files):
// paging, zoom, what each sheet shows, the print button and the margin measurement page.

#include "KdbFixture.h"
#include "core/LabelRun.h"
#include "prompt/ScriptedPrompter.h"
#include "widgets/DataPage.h"
#include "widgets/KestalControl.h"
#include "widgets/PreviewPage.h"
#include "widgets/PrintPanel.h"
#include "widgets/StockPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kestal;

namespace {

QString tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pageCount(const QString& pdf) {
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(tool("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Pixels darker than mid grey inside `area` of `image`.
int darkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    return dark;
}

} // namespace

class KestalPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // No printing system to talk to: the control has no printer and prints into PDF files.
        qputenv("CUPS_SERVER", "127.0.0.1:9");
        qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toUtf8());
        qputenv("KESTAL_HOME", dir_.filePath(QStringLiteral("kestal")).toUtf8());
        QList<test::Entry> ten;
        for (int i = 1; i <= 10; ++i)
            ten.append(
                {{QStringLiteral("상호%1").arg(i), QStringLiteral("업종"), QStringLiteral("02-000-%1").arg(i),
                  QStringLiteral("서울시"), QString(), QString()}});
        ten_ = dir_.filePath(QStringLiteral("ten.kdb"));
        test::writeKdb(ten_, ten);
    }

    void init() {
        prompter_.clear();
        control_ = std::make_unique<KestalControl>(prompter_);
        control_->resize(1100, 700);
        control_->show();
        QVERIFY(QTest::qWaitForWindowExposed(control_.get()));
    }
    void cleanup() { control_.reset(); }

    void noPrinterInstalled() {
        PrintPanel* panel = control_->printPanel();
        QCOMPARE(panel->cboPrinter->currentText(), QStringLiteral("'설치된 프린터없음'"));
        QVERIFY(!panel->cboPrinter->isEnabled());
        QVERIFY(!panel->cmdPrinterSetup->isEnabled());
        QVERIFY(!panel->cmdPrint->isEnabled()); // nothing to print yet
    }

    // The disabled printer box shows its whole entry even at the control's smallest size.
    void noPrinterEntryIsNotClipped() {
        KestalControl control(prompter_);
        control.resize(control.minimumSize());
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        const QComboBox* box = control.printPanel()->cboPrinter;
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.currentText = box->currentText();
        const QRect text =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        QVERIFY2(text.width() >= box->fontMetrics().horizontalAdvance(box->currentText()),
                 qPrintable(QStringLiteral("%1 < %2")
                                .arg(text.width())
                                .arg(box->fontMetrics().horizontalAdvance(box->currentText()))));
    }

    // 10 entries × 2 copies on 3 × 8 from label 6: 19 labels on the first sheet, one on the second.
    void pagingThroughTheRun() {
        control_->stockPanel()->lstLabel->setCurrentRow(1);
        QCOMPARE(control_->loadDataFile(ten_), 10);
        PrintPanel* panel = control_->printPanel();
        panel->txtPrnNum->setValue(2);
        panel->txtStarPos->setValue(6);
        QTest::mouseClick(control_->pageButton(1), Qt::LeftButton);
        QVERIFY(control_->previewShown());
        PreviewPage* preview = control_->previewPage();
        // The buttons that would stay on the page shown are off: first/previous on page 1, next/last on P.
        const auto enabledButtons = [preview] {
            QString state;
            for (const QToolButton* button : preview->cmdPreView)
                state += button->isEnabled() ? u'1' : u'0';
            return state;
        };
        QCOMPARE(preview->txtPageNum->text(), QStringLiteral("1 / 2"));
        QCOMPARE(enabledButtons(), QStringLiteral("0011"));
        QTest::mouseClick(preview->cmdPreView.at(2), Qt::LeftButton);
        QCOMPARE(preview->txtPageNum->text(), QStringLiteral("2 / 2"));
        QCOMPARE(enabledButtons(), QStringLiteral("1100"));
        QTest::mouseClick(preview->cmdPreView.at(2), Qt::LeftButton);
        QCOMPARE(preview->txtPageNum->text(), QStringLiteral("2 / 2"));

        // Page 2 shows one label, in the first cell.
        const TemplateStock& stock = control_->currentStock();
        const double tpp = 1440.0 / preview->logicalDpiX();
        const CellGrid grid = cellGrid(stock, preview->zoom());
        const auto cellPixels = [&](int slot) {
            const QPoint corner = cellCorner(grid, stock, slot, PrintOrder::Across);
            return QRect(qRound(corner.x() / tpp) + 2, qRound(corner.y() / tpp) + 2,
                         qRound(grid.width / tpp) - 4, qRound(grid.height / tpp) - 4);
        };
        QImage page = preview->sheet()->grab().toImage();
        QVERIFY(darkPixels(page, cellPixels(0)) > 20);
        QCOMPARE(darkPixels(page, cellPixels(1)), 0);

        QTest::mouseClick(preview->cmdPreView.at(0), Qt::LeftButton);
        QCOMPARE(preview->txtPageNum->text(), QStringLiteral("1 / 2"));
        page = preview->sheet()->grab().toImage();
        QCOMPARE(darkPixels(page, cellPixels(4)), 0);
        QVERIFY(darkPixels(page, cellPixels(5)) > 20);
        QVERIFY(darkPixels(page, cellPixels(23)) > 20);

        // Start 5: the run fits one sheet, and a shown preview follows at once.
        panel->txtStarPos->setValue(5);
        QCOMPARE(preview->txtPageNum->text(), QStringLiteral("1 / 1"));
        QCOMPARE(enabledButtons(), QStringLiteral("0000"));
        QTest::mouseClick(preview->cmdPreView.at(3), Qt::LeftButton);
        QCOMPARE(preview->txtPageNum->text(), QStringLiteral("1 / 1"));
    }

    // "확대" off fits the whole A4 page into the view; on, the page is at actual size and drags within
    // bounds.
    void zoomAndDrag() {
        QCOMPARE(control_->loadDataFile(ten_), 10);
        QTest::mouseClick(control_->pageButton(1), Qt::LeftButton);
        PreviewPage* preview = control_->previewPage();
        QWidget* view = preview->view();
        QWidget* sheet = preview->sheet();
        QVERIFY(preview->zoom() < 1);
        QVERIFY(sheet->width() <= view->width() && sheet->height() <= view->height());
        QVERIFY(sheet->width() == view->width() || sheet->height() == view->height());

        QTest::mouseClick(preview->chkPreview, Qt::LeftButton);
        QCOMPARE(preview->chkPreview->text(), QStringLiteral("축소"));
        QCOMPARE(preview->zoom(), 1.0);
        QCOMPARE(sheet->width(), qRound(2100 * 5.67 / (1440.0 / sheet->logicalDpiX())));
        QCOMPARE(sheet->pos().y(), 0);

        // The point taken stays under the mouse at every step: positions are the page's own, which moves.
        QTest::mousePress(sheet, Qt::LeftButton, {}, QPoint(200, 300));
        QTest::mouseMove(sheet, QPoint(200, 100)); // 200 up
        QCOMPARE(sheet->pos().y(), -200);
        QTest::mouseMove(sheet, QPoint(200, 350)); // 50 down again
        QCOMPARE(sheet->pos().y(), -150);
        QTest::mouseMove(sheet, QPoint(200, 500)); // past the press point: a gap opens above the page
        QCOMPARE(sheet->pos().y(), 50);
        QTest::mouseRelease(sheet, Qt::LeftButton, {}, QPoint(200, 250));
        QCOMPARE(sheet->pos().y(), 0); // pulled back: no gap above the page

        QTest::mouseClick(preview->chkPreview, Qt::LeftButton);
        QCOMPARE(preview->chkPreview->text(), QStringLiteral("확대"));
        QVERIFY(preview->zoom() < 1);
    }

    void printButtonWritesThePdf() {
        QCOMPARE(control_->loadDataFile(ten_), 10);
        PrintPanel* panel = control_->printPanel();
        control_->dataPage()->lstData->item(9)->setCheckState(Qt::Unchecked);
        QVERIFY(panel->cmdPrint->isEnabled());
        const QString pdf = dir_.filePath(QStringLiteral("window.pdf"));
        prompter_.queueFile(pdf);
        QTest::mouseClick(panel->cmdPrint, Qt::LeftButton);
        QCOMPARE(prompter_.fileRequests().last().filter, QStringLiteral("PDF 파일(*.pdf)|*.pdf|"));
        QCOMPARE(panel->lblPrintInfo->text(), QStringLiteral("인쇄를 마쳤습니다"));
        QCOMPARE(pageCount(pdf), 1);
        const QString text = tool("pdftotext", {pdf, "-"});
        QVERIFY(text.contains(QStringLiteral("상호9")));
        QVERIFY(!text.contains(QStringLiteral("상호10")));

        // Cancelling the file dialog prints nothing.
        const QString skipped = dir_.filePath(QStringLiteral("skipped.pdf"));
        prompter_.queueFile(std::nullopt);
        QTest::mouseClick(panel->cmdPrint, Qt::LeftButton);
        QVERIFY(!QFile::exists(skipped));

        for (int i = 0; i < 10; ++i)
            control_->dataPage()->lstData->item(i)->setCheckState(Qt::Unchecked);
        QVERIFY(!panel->cmdPrint->isEnabled());
    }

    void marginMeasurementPage() {
        const QString pdf = dir_.filePath(QStringLiteral("margins.pdf"));
        prompter_.queueFile(pdf);
        QTest::mouseClick(control_->printPanel()->cmdMarginPage, Qt::LeftButton);
        QCOMPARE(pageCount(pdf), 1);
        const QString text = tool("pdftotext", {pdf, "-"});
        for (const QString& word :
             {QStringLiteral("프린터의"), QStringLiteral("시작부분을"), QStringLiteral("나타냅니다."),
              QStringLiteral("길이(mm)를"), QStringLiteral("윗마진과"), QStringLiteral("설정하세요.")})
            QVERIFY2(text.contains(word), qPrintable(text));
    }

private:
    QTemporaryDir dir_;
    QString ten_;
    tamion::ScriptedPrompter prompter_;
    std::unique_ptr<KestalControl> control_;
};

QTEST_MAIN(KestalPreviewTest)
#include "tst_kestal_preview.moc"
