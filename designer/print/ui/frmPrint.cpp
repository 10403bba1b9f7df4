/*
 * Asks how a label design is to be printed and drives the run or its preview. The boxes are the
 * working state: edits that affect the run pass through wlUpdatePrintSummary, which builds a
 * provisional job from them, plans the run and refreshes the page count and summary line. Printing
 * and previewing first go through wlGetPrintOptions, which checks the boxes strictly and copies
 * them into the job shared with the caller by reference. Number boxes are reached by fixed slots
 * in text1_, and loading_ keeps their signals from planning a run while the window is being built.
 */
#include "print/ui/frmPrint.h"

#include "document/Geometry.h"
#include "document/session/AppState.h"
#include "lists/ListLink.h"
#include "print/PageDevice.h"
#include "print/PrintRecords.h"
#include "print/SessionPrint.h"
#include "print/ui/PrintProgress.h"
#include "print/ui/UpDown.h"
#include "print/ui/frmPreView.h"
#include "settings/Settings.h"
#include "stock/ui/SheetMapView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace drenvik {

using tamion::MsgIcon;

namespace {

const QString PrintSection = QStringLiteral("print");
const QString NotANumberMessage = QStringLiteral("올바른 숫자가 아닙니다.\n다시 입력하십시요");
const QString InputErrorTitle = QStringLiteral("입력 오류");

// Second half of checkedNumber's too-small and too-large messages; minimum fills %1 and maximum
// %2.
QString rangeMessage(int minimum, int maximum) {
    return QStringLiteral("입력 가능 범위는 %1부터 %2까지 입니다.\n다시 입력하십시요")
        .arg(minimum)
        .arg(maximum);
}

// Lenient reading for text that may be half typed: a fraction is cut off, so "12.7" gives 12, and
// an empty or unreadable box gives 0. checkedNumber is the strict counterpart and refuses both.
int looseNumber(const QLineEdit* box) {
    bool ok = false;
    const double value = box->text().trimmed().toDouble(&ok);
    return ok ? int(value) : 0;
}

} // namespace

// Margins stay text from the settings to the boxes and back, so no number formatting touches them.
// Without stored values the top and left start at 4, the bottom and right at 0.
PrinterMargins PrinterMargins::load() {
    using tamion::settingText;
    PrinterMargins margins;
    margins.top = settingText(PrintSection, QStringLiteral("topmargin"), QStringLiteral("4"));
    margins.left = settingText(PrintSection, QStringLiteral("leftmargin"), QStringLiteral("4"));
    margins.bottom = settingText(PrintSection, QStringLiteral("bottommargin"), QStringLiteral("0"));
    margins.right = settingText(PrintSection, QStringLiteral("rightmargin"), QStringLiteral("0"));
    // The flag is a word compared with case: "True" sets it, and other text, "true" included,
    // leaves it off. store() must go on writing exactly this spelling.
    margins.keepPrinterSettings = settingText(PrintSection, QStringLiteral("PrinterErr"),
                                              QStringLiteral("False")) == QLatin1String("True");
    return margins;
}

// Uses the same section and keys as load(); renaming a key in one of the two loses the stored
// value.
void PrinterMargins::store() const {
    using tamion::setSettingText;
    setSettingText(PrintSection, QStringLiteral("topmargin"), top);
    setSettingText(PrintSection, QStringLiteral("leftmargin"), left);
    setSettingText(PrintSection, QStringLiteral("bottommargin"), bottom);
    setSettingText(PrintSection, QStringLiteral("rightmargin"), right);
    setSettingText(PrintSection, QStringLiteral("PrinterErr"),
                   keepPrinterSettings ? QStringLiteral("True") : QStringLiteral("False"));
}

// Builds the widgets first, then fills them from the design, the settings and the job, all while
// loading_ is true. The setters below emit the same signals as a user's edit, and with loading_
// set the handlers skip the planning; one summary is computed at the end.
frmPrint::frmPrint(AppState& state, ListLink* list, tamion::Prompter& prompter, PrintJob& job,
                   QWidget* parent)
    : QDialog(parent), state_(state), list_(list), prompter_(prompter), job_(job) {
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("인쇄"));
    // Decided once, here, by whether the run context holds a recordset. linked_ then picks the
    // frame shown, the boxes that are checked and the way jobFromBoxes reads the counts.
    linked_ = printRunContext(state_, list_, prompter_).list.recordset != nullptr;
    stocked_ = !state_.doc.stock.Name.isEmpty();
    buildWindow();

    const LabelStock& stock = state_.doc.stock;
    if (stocked_) {
        // A new window starts at cell 1, whatever start position the design held, which agrees
        // with the "1" that box 6 is built with.
        state_.doc.stock.StartPos = 1;
        picLabel_->setStock(stock, 1);
        // The control was built with the range 1 to 1; a sheet of 3 columns and 8 rows makes it 1
        // to 24.
        upDowns_[6]->setMaximum(cellsPerSheet());
    }
    // Page 0 is the linked frame and page 1 the unlinked one, in the order buildGeneralTab adds
    // them.
    frames_->setCurrentIndex(linked_ ? 0 : 1);
    const PrinterMargins margins = PrinterMargins::load();
    // Slots 3, 4, 8 and 9 are the top, left, bottom and right margins; marginsFromBoxes and
    // wlGetPrintOptions count on the same numbers.
    text1_[3]->setText(margins.top);
    text1_[4]->setText(margins.left);
    text1_[8]->setText(margins.bottom);
    text1_[9]->setText(margins.right);
    chkKeepPrinter_->setChecked(margins.keepPrinterSettings);
    if (linked_) {
        // The range starts out covering the whole list: box 5 was built with 1 and box 7 gets the
        // record count.
        text1_[7]->setText(QString::number(recordCount()));
        optRecordCount_->setChecked(job_.UseRecordCount && optRecordCount_->isEnabled());
        wlCountPrintRecords(job_, printRunContext(state_, list_, prompter_));
    }
    chkDown_->setChecked(job_.DownColumns);
    // Called directly because a check box signals changes only: with DownColumns false the box
    // stays as built and emits nothing, which would leave the picture and the map's order unset.
    downChanged();
    // Must come before the call below, which returns at once while loading_ is true.
    loading_ = false;
    wlUpdatePrintSummary();
    if (!stocked_) {
        // Without a stock there is nothing to plan or print, so the tabs and both run buttons are
        // off, and the close button stays usable.
        sstPrint_->setEnabled(false);
        cmdPrint_->setEnabled(false);
        cmdPreview_->setEnabled(false);
        // Said once the window shows, over it.
        QTimer::singleShot(0, this, [this] { prompter_.message(NoStockToPrintMessage, MsgIcon::Error); });
    }
}

// The base class deletes the child widgets, when this object is no longer a frmPrint. findChildren
// searches the whole tree, so boxes deep inside the tabs are covered too.
frmPrint::~frmPrint() {
    // The boxes go after this window's members: the focus they lose then must not reach the summary.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// Makes an input box and records it in its text1_ slot, through which the rest of the window finds
// it. An index must be below 10 and used once, and the box has to exist before upDown() is called
// for it.
QLineEdit* frmPrint::numberBox(int index, const QString& text, QWidget* parent) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QStringLiteral("Text1_%1").arg(index));
    box->setMaximumWidth(70);
    box->setAlignment(Qt::AlignRight);
    text1_[size_t(index)] = box;
    return box;
}

// Takes the box from text1_ at the moment of the call, so numberBox(index) must have run;
// otherwise the control would get a null box. Boxes 5 and 7 have no such control, and their
// upDowns_ slots stay null.
UpDown* frmPrint::upDown(int index, int minimum, int maximum, QWidget* parent) {
    auto* control = new UpDown(text1_[size_t(index)], minimum, maximum, parent);
    control->setObjectName(QStringLiteral("UpDown_%1").arg(index));
    upDowns_[size_t(index)] = control;
    return control;
}

void frmPrint::buildWindow() {
    auto* layout = new QHBoxLayout(this);
    sstPrint_ = new QTabWidget(this);
    sstPrint_->setObjectName(QStringLiteral("sstPrint"));
    sstPrint_->addTab(buildGeneralTab(), QStringLiteral("일반"));
    sstPrint_->addTab(buildPageTab(), QStringLiteral("쪽 설정"));
    // Must stay the third tab: checkedMillimetres opens it by index 2.
    sstPrint_->addTab(buildMarginTab(), QStringLiteral("마진 설정"));
    layout->addWidget(sstPrint_, 1);

    auto* buttons = new QVBoxLayout;
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // QDialog makes its push buttons auto-default, in which case Enter in a number box would
        // press one of them. Switched off, Enter ends the edit without starting a print.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    cmdPrint_ = button("cmdPrint", QStringLiteral("인쇄(&P)"));
    cmdPreview_ = button("cmdPreview", QStringLiteral("미리보기(&V)"));
    QPushButton* cmdClose = button("cmdClose", QStringLiteral("닫기(&C)"));
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmPrint::cmdPrint);
    connect(cmdPreview_, &QPushButton::clicked, this, &frmPrint::cmdPreview);
    // reject() ends in done(), so closing this way still stores the margins.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* frmPrint::buildGeneralTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(new QLabel(QStringLiteral("프린터"), tab));
    printers_ = new PrinterChoice(state_.PrinterName, prompter_, tab);
    printerRow->addWidget(printers_->box(), 1);
    printerRow->addWidget(printers_->settingsButton());
    layout->addLayout(printerRow);

    frames_ = new QStackedWidget(tab);
    // The linked frame.
    auto* linkedFrame = new QGroupBox(QStringLiteral("인쇄 매수"), tab);
    linkedFrame->setObjectName(QStringLiteral("fraLinked"));
    auto* grid = new QGridLayout(linkedFrame);
    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(numberBox(2, QStringLiteral("1"), linkedFrame));
    // 32767 is the largest value that fits the job's 16-bit Copies.
    copiesRow->addWidget(upDown(2, 1, 32767, linkedFrame));
    copiesRow->addWidget(new QLabel(QStringLiteral("장씩"), linkedFrame));
    copiesRow->addStretch();
    grid->addLayout(copiesRow, 0, 0, 1, 2);
    optTogether_ = new QRadioButton(QStringLiteral("111, 222, 333...."), linkedFrame);
    optTogether_->setObjectName(QStringLiteral("optTogether"));
    optPasses_ = new QRadioButton(QStringLiteral("123, 123, 123...."), linkedFrame);
    optPasses_->setObjectName(QStringLiteral("optPasses"));
    optRecordCount_ = new QRadioButton(QStringLiteral("인쇄매수 이용"), linkedFrame);
    optRecordCount_->setObjectName(QStringLiteral("optRecordCount"));
    // Only a list file carries each record's own number of copies.
    optRecordCount_->setEnabled(recordFieldsOf(state_.doc.link.DBType).copies);
    auto* order = new QButtonGroup(linkedFrame);
    for (QRadioButton* option : {optTogether_, optPasses_, optRecordCount_}) {
        order->addButton(option);
        // A change of choice signals twice, from the button going off and from the one going on;
        // reacting to the second alone handles it once.
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on) orderChanged();
        });
    }
    optTogether_->setChecked(true);
    grid->addWidget(optTogether_, 1, 0);
    grid->addWidget(optPasses_, 2, 0);
    grid->addWidget(optRecordCount_, 3, 0);
    auto* summaryRow = new QHBoxLayout;
    summaryRow->addWidget(new QLabel(QStringLiteral("인쇄할 목록 갯수 :"), linkedFrame));
    lblSummary_ = new QLabel(linkedFrame);
    lblSummary_->setObjectName(QStringLiteral("lblSummary"));
    summaryRow->addWidget(lblSummary_, 1);
    grid->addLayout(summaryRow, 4, 0, 1, 2);
    chkNewPage_ = new QCheckBox(QStringLiteral("새쪽에서 다시 인쇄"), linkedFrame);
    chkNewPage_->setObjectName(QStringLiteral("chkNewPage"));
    grid->addWidget(chkNewPage_, 5, 0, 1, 2);
    chkRange_ = new QCheckBox(QStringLiteral("레코드 인쇄 범위 지정"), linkedFrame);
    chkRange_->setObjectName(QStringLiteral("chkRange"));
    grid->addWidget(chkRange_, 6, 0, 1, 2);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addSpacing(20);
    rangeRow->addWidget(numberBox(5, QStringLiteral("1"), linkedFrame));
    rangeRow->addWidget(new QLabel(QStringLiteral("-"), linkedFrame));
    rangeRow->addWidget(numberBox(7, QString(), linkedFrame));
    rangeRow->addStretch();
    grid->addLayout(rangeRow, 7, 0, 1, 2);
    // chkRange_ starts unchecked and so sends no signal that would switch the range boxes off.
    text1_[5]->setEnabled(false);
    text1_[7]->setEnabled(false);
    connect(chkNewPage_, &QCheckBox::toggled, this, &frmPrint::wlUpdatePrintSummary);
    connect(chkRange_, &QCheckBox::toggled, this, [this](bool on) {
        text1_[5]->setEnabled(on);
        text1_[7]->setEnabled(on);
        wlUpdatePrintSummary();
    });
    // Each keystroke refreshes the summary, while the range boxes are normalised when editing
    // finishes. Rewriting them at every key would change a number still being typed.
    for (int index : {2, 5, 7})
        connect(text1_[size_t(index)], &QLineEdit::textChanged, this, &frmPrint::wlUpdatePrintSummary);
    for (int index : {5, 7}) {
        text1_[size_t(index)]->installEventFilter(this);
        connect(text1_[size_t(index)], &QLineEdit::editingFinished, this, &frmPrint::wlCheckRange);
    }
    frames_->addWidget(linkedFrame);

    // The frame of a design without a link: a number of labels or of whole pages.
    auto* unlinkedFrame = new QGroupBox(QStringLiteral("인쇄 매수"), tab);
    unlinkedFrame->setObjectName(QStringLiteral("fraUnlinked"));
    auto* rows = new QGridLayout(unlinkedFrame);
    optLabels_ = new QRadioButton(QStringLiteral("라벨로"), unlinkedFrame);
    optLabels_->setObjectName(QStringLiteral("optLabels"));
    optPages_ = new QRadioButton(QStringLiteral("쪽으로"), unlinkedFrame);
    optPages_->setObjectName(QStringLiteral("optPages"));
    rows->addWidget(optLabels_, 0, 0);
    rows->addWidget(numberBox(0, QStringLiteral("1"), unlinkedFrame), 0, 1);
    rows->addWidget(upDown(0, 1, 32767, unlinkedFrame), 0, 2);
    rows->addWidget(new QLabel(QStringLiteral("매"), unlinkedFrame), 0, 3);
    rows->addWidget(optPages_, 1, 0);
    rows->addWidget(numberBox(1, QStringLiteral("1"), unlinkedFrame), 1, 1);
    rows->addWidget(upDown(1, 1, 32767, unlinkedFrame), 1, 2);
    rows->addWidget(new QLabel(QStringLiteral("매"), unlinkedFrame), 1, 3);
    rows->setColumnStretch(4, 1);
    rows->setRowStretch(2, 1);
    optPages_->setChecked(true);
    // The page count follows these too (the run's pages of a design without a link).
    for (int index : {0, 1})
        connect(text1_[size_t(index)], &QLineEdit::textChanged, this, &frmPrint::wlUpdatePrintSummary);
    // One button is enough: the two exclude each other, so either choice toggles optLabels_.
    connect(optLabels_, &QRadioButton::toggled, this, &frmPrint::wlUpdatePrintSummary);
    frames_->addWidget(unlinkedFrame);
    layout->addWidget(frames_, 1);
    return tab;
}

QWidget* frmPrint::buildPageTab() {
    auto* tab = new QWidget;
    auto* layout = new QHBoxLayout(tab);
    picLabel_ = new SheetMapView(tab);
    picLabel_->setClickable(true);
    picLabel_->setMinimumSize(180, 240);
    layout->addWidget(picLabel_, 1);
    // A click on the map writes the box, whose textChanged leads on to wlUpdatePrintSummary and
    // the new StartPos. Box 6 is made further down, which works because the lambda looks it up
    // when the signal arrives.
    connect(picLabel_, &SheetMapView::startPosChanged, this,
            [this](int start) { text1_[6]->setText(QString::number(start)); });

    auto* side = new QVBoxLayout;
    auto* startRow = new QHBoxLayout;
    startRow->addWidget(new QLabel(QStringLiteral("라벨 인쇄 시작"), tab));
    startRow->addWidget(numberBox(6, QStringLiteral("1"), tab));
    startRow->addWidget(upDown(6, 1, 1, tab));
    side->addLayout(startRow);
    connect(text1_[6], &QLineEdit::textChanged, this, &frmPrint::startBoxChanged);
    chkDown_ = new QCheckBox(QStringLiteral("세로 방향 인쇄"), tab);
    chkDown_->setObjectName(QStringLiteral("chkDown"));
    side->addWidget(chkDown_);
    imgPrintWay_ = new QLabel(tab);
    imgPrintWay_->setObjectName(QStringLiteral("imgPrintWay"));
    side->addWidget(imgPrintWay_);
    side->addStretch();
    layout->addLayout(side);
    connect(chkDown_, &QCheckBox::toggled, this, &frmPrint::downChanged);
    return tab;
}

QWidget* frmPrint::buildMarginTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(
        new QLabel(QStringLiteral("사용하는 프린터에 용지를 넣으시고,\n마진측정인쇄 버튼을 누르세요."), tab));
    auto* cmdMarginTest = new QPushButton(QStringLiteral("마진 측정 인쇄"), tab);
    cmdMarginTest->setObjectName(QStringLiteral("cmdMarginTest"));
    cmdMarginTest->setAutoDefault(false);
    connect(cmdMarginTest, &QPushButton::clicked, this, &frmPrint::wlPrintMarginTest);
    layout->addWidget(cmdMarginTest, 0, Qt::AlignLeft);
    auto* grid = new QGridLayout;
    // Lays out one margin in four grid cells (caption, box, up-down control, unit), so column 1
    // starts at grid column 4. The box goes in before its control, which needs it.
    const auto margin = [&](int index, const QString& caption, int row, int column) {
        grid->addWidget(new QLabel(caption, tab), row, column * 4);
        grid->addWidget(numberBox(index, QString(), tab), row, column * 4 + 1);
        grid->addWidget(upDown(index, 0, 50, tab), row, column * 4 + 2);
        grid->addWidget(new QLabel(QStringLiteral("단위(mm)"), tab), row, column * 4 + 3);
    };
    margin(3, QStringLiteral("위 마진"), 0, 0);
    margin(4, QStringLiteral("왼쪽 마진"), 0, 1);
    margin(8, QStringLiteral("아래 마진"), 1, 0);
    margin(9, QStringLiteral("오른쪽 마진"), 1, 1);
    layout->addLayout(grid);
    chkKeepPrinter_ = new QCheckBox(QStringLiteral("프린터 정보 변경 안함"), tab);
    chkKeepPrinter_->setObjectName(QStringLiteral("chkKeepPrinter"));
    layout->addWidget(chkKeepPrinter_);
    layout->addStretch();
    return tab;
}

// Installed on the two range boxes. The selection waits for the next turn of the event loop, since
// the mouse press that gave the focus would otherwise place the cursor and drop it. With the box
// as context the call lapses if the box is deleted first. The event is passed on, not consumed.
bool frmPrint::eventFilter(QObject* watched, QEvent* event) {
    // Entering a range box selects its whole text.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

// Records are counted again when the choice moves to or from the per-record copies; going between
// the 111 and 123 orders replans the summary and nothing more.
void frmPrint::orderChanged() {
    const bool useRecordCount = optRecordCount_->isChecked();
    if (useRecordCount != job_.UseRecordCount) {
        job_.UseRecordCount = useRecordCount;
        if (!loading_) wlCountPrintRecords(job_, printRunContext(state_, list_, prompter_));
    }
    wlUpdatePrintSummary();
}

// Writes the direction to the shared job at once, then gives the picture and the sheet map the
// same direction, so the three cannot drift apart.
void frmPrint::downChanged() {
    job_.DownColumns = chkDown_->isChecked();
    imgPrintWay_->setPixmap(
        QIcon(job_.DownColumns ? QStringLiteral(":/print/PrintV.svg") : QStringLiteral(":/print/PrintH.svg"))
            .pixmap(64, 64));
    picLabel_->setOrder(job_.DownColumns ? tamion::print::PrintOrder::Down
                                         : tamion::print::PrintOrder::Across);
    picLabel_->setStartPos(looseNumber(text1_[6]));
    wlUpdatePrintSummary();
}

void frmPrint::startBoxChanged() {
    wlUpdatePrintSummary();
}

// The lower bound of 1 protects the division in wlGetPrintOptions and keeps the start range valid
// for a stock without columns or rows.
int frmPrint::cellsPerSheet() const {
    return std::max(1, state_.doc.stock.Cols * state_.doc.stock.Rows);
}

// Gives 0 both without a recordset and when the database fails to count, so callers need no error
// handling of their own. Those that use it as an upper limit raise it to 1.
int frmPrint::recordCount() const {
    const PrintRunContext context = printRunContext(state_, list_, prompter_);
    if (!context.list.recordset) return 0;
    try {
        return context.list.recordset->recordCount();
    } catch (const tamion::db::DbError&) {
        return 0;
    }
}

// Works on a copy of the shared job, so fields without a box, such as LabelCount, keep their
// value. wlGetPrintOptions is the one that assigns the result to job_; the summary uses it for
// planning and drops it.
PrintJob frmPrint::jobFromBoxes() const {
    PrintJob job = job_;
    if (linked_) {
        // Clamped before narrowing: 40000 cast straight to 16 bits would become -25536, and here
        // it becomes 32767.
        job.Copies = qint16(std::clamp(looseNumber(text1_[2]), -32768, 32767));
        job.CopiesTogether = optTogether_->isChecked();
        job.UseRecordCount = optRecordCount_->isChecked();
        job.NewPagePerRecord = chkNewPage_->isChecked();
        job.RangeUsed = chkRange_->isChecked();
        if (job.RangeUsed) {
            // Copes with a reversed or too long range: 9 and 3 typed for 7 records give 3 to 7.
            // Each bound is at least 1, even when the list is empty.
            const int from = std::max(looseNumber(text1_[5]), 1);
            const int to = std::max(looseNumber(text1_[7]), 1);
            job.RangeFrom = std::min(from, to);
            job.RangeTo = std::min(std::max(from, to), std::max(recordCount(), 1));
        }
    } else {
        // The job counts labels, so whole pages are converted: 2 pages of 24 cells become 48
        // labels.
        const int labels =
            optLabels_->isChecked() ? looseNumber(text1_[0]) : looseNumber(text1_[1]) * cellsPerSheet();
        job.Copies = qint16(std::clamp(labels, -32768, 32767));
        job.CopiesTogether = false;
    }
    job.DownColumns = chkDown_->isChecked();
    return job;
}

// Has to cope with half-typed boxes, and it writes the start position into the design, not just
// into the display. It returns early without a stock and while the window is being built, when
// boxes it reads may not exist yet.
void frmPrint::wlUpdatePrintSummary() {
    if (loading_ || !stocked_) return;
    const int start = std::max(looseNumber(text1_[6]), 1);
    // The comparison ends the round trip between box and map. StartPos is set before the map is
    // told, so a signal coming back finds the same number.
    if (start != state_.doc.stock.StartPos) {
        state_.doc.stock.StartPos = qint16(std::min(start, 32767));
        picLabel_->setStartPos(start);
    }
    // The pages and labels come from the run's own plan, so what is shown is what the run produces.
    const PrintJob job = jobFromBoxes();
    const RunPlan plan = wlPlanRunLabels(printRunContext(state_, list_, prompter_), job);
    job_.PageCount = qint16(std::min(plan.pages(), 32767));
    // A design without a link has no summary line in its frame, but its PageCount has been updated
    // above.
    if (!linked_) return;
    // The first number comes from the shared job, the other two from the plan just made.
    summary_ = QStringLiteral("%1 개 / %2 매 (%3 장)")
                   .arg(job_.LabelCount)
                   .arg(plan.labels.size())
                   .arg(plan.pages());
    lblSummary_->setText(summary_);
}

QString frmPrint::summaryText() const {
    return summary_;
}

// Runs when editing of a range box finishes. With 7 records, 9 and 3 become 3 and 7.
void frmPrint::wlCheckRange() {
    const int records = std::max(recordCount(), 1);
    const int from = std::max(looseNumber(text1_[5]), 1);
    const int to = std::max(looseNumber(text1_[7]), 1);
    // Without the blockers each setText would plan the run again, the first time with one box new
    // and the other old. The call at the end covers both.
    const QSignalBlocker blockFrom(text1_[5]), blockTo(text1_[7]);
    text1_[5]->setText(QString::number(std::min(from, to)));
    text1_[7]->setText(QString::number(std::min(std::max(from, to), records)));
    wlUpdatePrintSummary();
}

// Surrounding spaces are allowed, but an empty box, a fraction or letters count as no number. Both
// limits are valid values. The user has been told of a failure by the time this returns, so
// callers just stop.
std::optional<int> frmPrint::checkedNumber(int index, int minimum, int maximum) {
    QLineEdit* box = text1_[size_t(index)];
    bool ok = false;
    const int value = box->text().trimmed().toInt(&ok);
    QString problem;
    if (!ok)
        problem = NotANumberMessage;
    else if (value < minimum)
        problem = QStringLiteral("숫자가 너무 작습니다.\n") + rangeMessage(minimum, maximum);
    else if (value > maximum)
        problem = QStringLiteral("숫자가 너무 큽니다.\n") + rangeMessage(minimum, maximum);
    if (problem.isEmpty()) return value;
    QWidget* tab = box->parentWidget();
    // Climbs from the box to the tab page that holds it, past the group box and the stacked widget
    // on the first tab. That page is opened first, because a box on a hidden tab could not show
    // the focus it gets below.
    while (tab && sstPrint_->indexOf(tab) < 0)
        tab = tab->parentWidget();
    if (tab) sstPrint_->setCurrentWidget(tab);
    prompter_.message(problem, MsgIcon::Warning, InputErrorTitle);
    box->setFocus();
    box->selectAll();
    return std::nullopt;
}

// Margins may have decimals, read with a point whatever the system's locale: "3.5" passes, "3,5"
// counts as no number, and "50.5" gets the range message.
std::optional<double> frmPrint::checkedMillimetres(int index) {
    QLineEdit* box = text1_[size_t(index)];
    bool ok = false;
    const double value = box->text().trimmed().toDouble(&ok);
    if (ok && value >= 0 && value <= 50) return value;
    sstPrint_->setCurrentIndex(2);
    prompter_.message(ok ? QStringLiteral("입력 가능 범위는 0부터 50까지 입니다.\n다시 입력하십시요")
                         : NotANumberMessage,
                      MsgIcon::Warning, InputErrorTitle);
    box->setFocus();
    box->selectAll();
    return std::nullopt;
}

// Stops at the first bad box, so the user gets one message at a time, and assigns the job after
// the last check has passed. Boxes of the frame not shown, and range boxes while the range is off,
// are not checked.
bool frmPrint::wlGetPrintOptions() {
    const int cells = cellsPerSheet();
    for (int index : {3, 4, 8, 9})
        if (!checkedMillimetres(index)) return false;
    const auto start = checkedNumber(6, 1, cells);
    if (!start) return false;
    if (linked_) {
        if (!checkedNumber(2, 1, 32767)) return false;
        if (chkRange_->isChecked()) {
            const int records = std::max(recordCount(), 1);
            const auto from = checkedNumber(5, 1, records);
            if (!from) return false;
            const auto to = checkedNumber(7, 1, records);
            if (!to) return false;
            // jobFromBoxes would quietly swap such a pair; here the user is asked to settle it.
            if (*from > *to) {
                prompter_.message(RangeReversedMessage, MsgIcon::Warning, InputErrorTitle);
                text1_[5]->setFocus();
                return false;
            }
        }
    } else if (optLabels_->isChecked()) {
        if (!checkedNumber(0, 1, 32767)) return false;
    } else if (!checkedNumber(1, 1, 32767 / cells)) {
        return false;
    }
    // Every box the job reads holds a valid number now, which the boxes' job takes as it is.
    job_ = jobFromBoxes();
    // jobFromBoxes does not read this check box, so the choice is added here.
    job_.KeepPrinterSettings = chkKeepPrinter_->isChecked();
    state_.doc.stock.StartPos = qint16(*start);
    marginsFromBoxes().store();
    // Refreshes job_.PageCount, which the assignment above carried over from the old job.
    wlUpdatePrintSummary();
    return true;
}

// Runs job_ as it stands, so wlGetPrintOptions must have succeeded first.
bool frmPrint::wlPrintPrinter() {
    PrintRunContext context = printRunContext(state_, list_, prompter_);
    // The proposed PDF takes the design's file name without its last suffix: "tag.v2.lbl" gives
    // "tag.v2.pdf".
    if (!printers_->available()) {
        // No printer on the system: the pages go to a PDF file.
        const std::optional<QString> path =
            printers_->askPdfFile(QFileInfo(state_.DesignPath).completeBaseName() + QStringLiteral(".pdf"));
        if (!path) return false;
        tamion::print::PdfDevice pdf(*path);
        return runWithProgress(context, job_, pdf, this).printed();
    }
    QPrinter* printer = printers_->chosen();
    if (!printer) {
        prompter_.message(PrinterMissingMessage, MsgIcon::Error, ProgramName);
        return false;
    }
    tamion::print::PrinterDevice device(*printer);
    const PrintRunResult result = runWithProgress(context, job_, device, this);
    // The state is read after the run, and only if the run counts as printed, so an unfinished one
    // brings no printer message here.
    if (result.printed() && printer->printerState() == QPrinter::Error) {
        prompter_.message(QStringLiteral("'%1' 프린터가 오류를 알렸습니다.").arg(printer->printerName()),
                          MsgIcon::Error, ProgramName);
        return false;
    }
    return result.printed();
}

// Paints directly on a printer object of its own, so neither the job nor the margins typed in the
// window shift the page. There is no PDF route here, as the page serves to measure real paper.
void frmPrint::wlPrintMarginTest() {
    const QPrinterInfo info = QPrinterInfo::printerInfo(state_.PrinterName);
    if (!printers_->available() || info.isNull()) {
        prompter_.message(PrinterMissingMessage, MsgIcon::Error, MarginTestErrorTitle);
        return;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(tamion::print::PrintDocumentName);
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer)) {
        prompter_.message(QStringLiteral("'%1' 프린터로 인쇄를 시작할 수 없습니다.").arg(info.printerName()),
                          MsgIcon::Error, MarginTestErrorTitle);
        return;
    }
    // Millimetres from the printable origin.
    const double dotsPerMm = printer.resolution() / 25.4;
    const auto at = [&](double x, double y) { return QPointF(x * dotsPerMm, y * dotsPerMm); };
    QFont font(QStringLiteral("굴림체"));
    font.setPointSizeF(9);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 0));
    // Measured for the printer, because metrics for the screen would not match dotsPerMm.
    const QFontMetricsF metrics(font, &printer);
    const double line = metrics.lineSpacing() / dotsPerMm;
    // drawText takes the baseline, so the ascent is added to make y the top of the line.
    const auto text = [&](double x, double y, const QString& s) {
        painter.drawText(at(x, y) + QPointF(0, metrics.ascent()), s);
    };
    text(20, 30, QStringLiteral("위의 선은 사용하시는 프린터의 인쇄 가능 시작부분을 나타냅니다."));
    text(20, 30 + line,
         QStringLiteral("종이의 끝에서 선까지의 길이(mm)를 자로 재신 후, 윗마진과 왼쪽마진에 설정하세요."));
    // Two 30 mm strokes from the printable origin; their distances from the paper's edges are the
    // top and left margins to type in.
    painter.drawLine(at(0, 0), at(30, 0));
    painter.drawLine(at(0, 0), at(0, 30));
    text(40, 200, QStringLiteral("아래의 선은 사용되는 프린터의 인쇄 비율을 계산하기 위한 것입니다."));
    text(30, 200 + line,
         QStringLiteral("기본적으로 0으로 세팅하고, 인쇄 위치가 정확하지 않은 경우만 지정합니다."));
    text(20, 200 + 2 * line,
         QStringLiteral(
             "종이의 끝에서 선까지의 길이(mm)를 자로 재신 후, 아래 마진과 오른쪽 마진에 설정하세요."));
    // The second corner, 180 mm across and 250 mm down, is measured for the bottom and right
    // margins.
    painter.drawLine(at(150, 250), at(180, 250));
    painter.drawLine(at(180, 220), at(180, 250));
    // Ends the print job, so that the state below is read after the whole page has been handed
    // over.
    painter.end();
    if (printer.printerState() == QPrinter::Error)
        prompter_.message(QStringLiteral("'%1' 프린터가 오류를 알렸습니다.").arg(info.printerName()),
                          MsgIcon::Error, MarginTestErrorTitle);
}

void frmPrint::wlPrinterProperties() {
    printers_->showSettings();
}

// The window closes after a successful print; after a refused box or a failed run it stays open
// for another try.
void frmPrint::cmdPrint() {
    if (!wlGetPrintOptions()) return;
    if (wlPrintPrinter()) accept();
}

void frmPrint::cmdPreview() {
    if (!wlGetPrintOptions()) return;
    frmPreView preview(state_, list_, prompter_, job_, PreviewOpening::FromPrintDialog, this);
    preview.exec();
}

// Filled in the field order of PrinterMargins: top, left, bottom, right. These four are all
// strings, so a changed order there would mix up the margins without a compile error.
PrinterMargins frmPrint::marginsFromBoxes() const {
    return {text1_[3]->text().trimmed(), text1_[4]->text().trimmed(), text1_[8]->text().trimmed(),
            text1_[9]->text().trimmed(), chkKeepPrinter_->isChecked()};
}

// accept() and reject() both end here, so the margins are stored whether or not anything was
// printed.
void frmPrint::done(int result) {
    marginsFromBoxes().store();
    QDialog::done(result);
}

} // namespace drenvik
