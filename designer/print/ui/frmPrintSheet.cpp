/*
 * Asks for printer, range, margins and orientation, then prints a list as a table. A change of
 * printer, margins or orientation goes through the member wlSheetLayout, which places the table on
 * the page and shows the resulting last page in txtTo_. wlPrintSheet places it afresh through the
 * same placeTable, fits the columns, resolves the range, opens a device and runs printListSheet
 * under a progress window. The list is fetched through the sheet_ callback whenever it is needed,
 * so the window keeps no copy of it.
 */
#include "print/ui/frmPrintSheet.h"

#include "db/AbstractRecordset.h"
#include "db/DbError.h"
#include "document/ProgramName.h"
#include "print/PageDevice.h"
#include "print/ui/PrintProgress.h"
#include "print/ui/PrinterChoice.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drenvik {

using tamion::MsgIcon;

namespace {

// A PDF file's page when the system has no printer; the resolution PdfDevice writes at.
constexpr int PdfResolution = 600;

// A sheet without records and a failing database both count as 0, so the page count can still be
// worked out.
int recordCount(const ListSheet& sheet) {
    try {
        return sheet.records ? sheet.records->recordCount() : 0;
    } catch (const tamion::db::DbError&) {
        return 0;
    }
}

} // namespace

// The sheet callback is called during construction and again for each layout and print, so
// whatever it refers to must live as long as the window. The same holds for currentPrinter, which
// is kept by reference.
frmPrintSheet::frmPrintSheet(QString& currentPrinter, tamion::Prompter& prompter,
                             std::function<ListSheet()> sheet, QWidget* parent)
    : QDialog(parent), currentPrinter_(currentPrinter), prompter_(prompter), sheet_(std::move(sheet)) {
    setObjectName(QStringLiteral("frmPrintSheet"));
    setWindowTitle(ListPrintTitle);
    buildWindow();
    // A negative selectionField means the choice of selected records cannot be offered.
    optSelected_->setEnabled(sheet_().selectionField >= 0);
    // The portrait button was checked before its signal was connected, so this call makes the
    // first picture and page count.
    orientationChanged();
}

frmPrintSheet::~frmPrintSheet() {
    // The boxes go after this window's members: what they signal then must not reach it.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void frmPrintSheet::buildWindow() {
    auto* layout = new QGridLayout(this);
    const auto box = [this](const char* name, const QString& text, QWidget* parent) {
        auto* edit = new QLineEdit(text, parent);
        edit->setObjectName(QLatin1String(name));
        edit->setMaximumWidth(60);
        edit->setAlignment(Qt::AlignRight);
        return edit;
    };
    const auto option = [](const char* name, const QString& caption, QWidget* parent) {
        auto* button = new QRadioButton(caption, parent);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    // Puts a caption and its box side by side in two grid columns. The buddy lets the caption's
    // Alt key move the focus to the box.
    const auto labelled = [](const QString& caption, QLineEdit* edit, QGridLayout* grid, int row,
                             int column) {
        auto* label = new QLabel(caption, edit->parentWidget());
        label->setBuddy(edit);
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1);
    };

    auto* printerFrame = new QGroupBox(QStringLiteral("프린터"), this);
    auto* printerRow = new QHBoxLayout(printerFrame);
    printers_ = new PrinterChoice(currentPrinter_, prompter_, printerFrame);
    printerRow->addWidget(printers_->box(), 1);
    printerRow->addWidget(printers_->settingsButton());
    layout->addWidget(printerFrame, 0, 0, 1, 2);
    // Another printer can bring another page and resolution, so the table is placed again, without
    // a message if that fails.
    connect(printers_, &PrinterChoice::changed, this, [this] { wlSheetLayout(false); });

    auto* rangeFrame = new QGroupBox(QStringLiteral("인쇄범위"), this);
    auto* range = new QGridLayout(rangeFrame);
    optAll_ = option("optAll", QStringLiteral("모두(&A)"), rangeFrame);
    optPages_ = option("optPages", QStringLiteral("인쇄할 쪽(&G)"), rangeFrame);
    optSelected_ = option("optSelected", QStringLiteral("선택한 레코드(&S)"), rangeFrame);
    txtFrom_ = box("txtFrom", QStringLiteral("1"), rangeFrame);
    txtTo_ = box("txtTo", QString(), rangeFrame);
    // Spans the five columns that the page row fills: its button, two captions and two boxes.
    range->addWidget(optAll_, 0, 0, 1, 5, Qt::AlignLeft);
    range->addWidget(optPages_, 1, 0);
    labelled(QStringLiteral("부터(&F)"), txtFrom_, range, 1, 1);
    labelled(QStringLiteral("까지(&O)"), txtTo_, range, 1, 3);
    range->addWidget(optSelected_, 2, 0, 1, 5, Qt::AlignLeft);
    auto* rangeGroup = new QButtonGroup(rangeFrame);
    for (QRadioButton* button : {optAll_, optPages_, optSelected_})
        rangeGroup->addButton(button);
    optAll_->setChecked(true);
    // optAll_ was checked before the connection below exists, so the page boxes are disabled by
    // hand to match.
    txtFrom_->setEnabled(false);
    txtTo_->setEnabled(false);
    connect(optPages_, &QRadioButton::toggled, this, [this](bool on) {
        txtFrom_->setEnabled(on);
        txtTo_->setEnabled(on);
    });
    layout->addWidget(rangeFrame, 1, 0);

    auto* marginFrame = new QGroupBox(QStringLiteral("여백(mm 단위)"), this);
    auto* marginGrid = new QGridLayout(marginFrame);
    txtTop_ = box("txtTop", QStringLiteral("15"), marginFrame);
    txtBottom_ = box("txtBottom", QStringLiteral("10"), marginFrame);
    txtLeft_ = box("txtLeft", QStringLiteral("15"), marginFrame);
    txtRight_ = box("txtRight", QStringLiteral("15"), marginFrame);
    labelled(QStringLiteral("위쪽(&T)"), txtTop_, marginGrid, 0, 0);
    labelled(QStringLiteral("아래쪽(&B)"), txtBottom_, marginGrid, 0, 2);
    labelled(QStringLiteral("왼쪽(&L)"), txtLeft_, marginGrid, 1, 0);
    labelled(QStringLiteral("오른쪽(&R)"), txtRight_, marginGrid, 1, 2);
    // The page count follows the margins as they are typed; a wrong one is told when printing.
    for (QLineEdit* edit : {txtTop_, txtBottom_, txtLeft_, txtRight_})
        connect(edit, &QLineEdit::textEdited, this, [this] { wlSheetLayout(false); });
    layout->addWidget(marginFrame, 1, 1);

    auto* orientationFrame = new QGroupBox(QStringLiteral("인쇄 방향"), this);
    auto* orientation = new QHBoxLayout(orientationFrame);
    auto* choices = new QVBoxLayout;
    optPortrait_ = option("optPortrait", QStringLiteral("세로(&P)"), orientationFrame);
    optLandscape_ = option("optLandscape", QStringLiteral("가로(&N)"), orientationFrame);
    choices->addWidget(optPortrait_);
    choices->addWidget(optLandscape_);
    orientation->addLayout(choices);
    picOrientation_ = new QLabel(orientationFrame);
    picOrientation_->setObjectName(QStringLiteral("picOrientation"));
    orientation->addWidget(picOrientation_);
    orientation->addStretch();
    auto* orientationGroup = new QButtonGroup(orientationFrame);
    orientationGroup->addButton(optPortrait_);
    orientationGroup->addButton(optLandscape_);
    optPortrait_->setChecked(true);
    // Either choice toggles the portrait button, so one connection serves both.
    connect(optPortrait_, &QRadioButton::toggled, this, &frmPrintSheet::orientationChanged);
    layout->addWidget(orientationFrame, 2, 0);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* print = new QPushButton(QStringLiteral("인쇄(&P)"), this);
    print->setObjectName(QStringLiteral("cmdPrint"));
    // Enter in one of the boxes therefore starts the print.
    print->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("닫기(&C)"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(false);
    buttons->addWidget(print);
    buttons->addWidget(close);
    layout->addLayout(buttons, 2, 1, Qt::AlignBottom);
    // The result is not used: the window stays open after a print until the user closes it.
    connect(print, &QPushButton::clicked, this, [this] { wlPrintSheet(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

// Unlike typing in a margin box, turning the page tells the user when no layout can be made.
void frmPrintSheet::orientationChanged() {
    picOrientation_->setPixmap(
        QIcon(portrait() ? QStringLiteral(":/print/PrintP.svg") : QStringLiteral(":/print/PrintL.svg"))
            .pixmap(48, 48));
    wlSheetLayout(true);
}

bool frmPrintSheet::portrait() const {
    return optPortrait_->isChecked();
}

SheetRangeKind frmPrintSheet::rangeKind() const {
    if (optPages_->isChecked()) return SheetRangeKind::Pages;
    if (optSelected_->isChecked()) return SheetRangeKind::Selected;
    return SheetRangeKind::All;
}

// Gives all four margins or none: a single box that is empty, unreadable, negative or above 1000
// leaves the result empty. Zero is allowed.
std::optional<SheetMargins> frmPrintSheet::margins() const {
    const auto millimetres = [](const QLineEdit* edit) -> std::optional<double> {
        bool ok = false;
        const double value = edit->text().trimmed().toDouble(&ok);
        if (!ok || value < 0 || value > 1000) return std::nullopt;
        return value;
    };
    const auto top = millimetres(txtTop_), bottom = millimetres(txtBottom_);
    const auto left = millimetres(txtLeft_), right = millimetres(txtRight_);
    if (!top || !bottom || !left || !right) return std::nullopt;
    return SheetMargins{*top, *bottom, *left, *right};
}

// Has a side effect: a chosen printer is turned to the window's orientation first, so that the
// layout read back is already rotated. Without a printer the page is A4 with no margins of its
// own.
QPageLayout frmPrintSheet::pageLayout() {
    const auto orientation = portrait() ? QPageLayout::Portrait : QPageLayout::Landscape;
    if (QPrinter* printer = printers_->chosen()) {
        printer->setPageOrientation(orientation);
        return printer->pageLayout();
    }
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0));
}

// Shared by the page count and the print, so that both work from the same page. The result is
// empty when there is no usable layout; tell decides whether the user hears of it, which would
// disturb while a margin is half typed.
std::optional<SheetLayout> frmPrintSheet::placeTable(const ListSheet& sheet, bool tell) {
    std::optional<SheetLayout> layout;
    if (const std::optional<SheetMargins> typed = margins()) {
        QPrinter* printer = printers_->chosen();
        const SheetPage page = sheetPageOf(pageLayout(), printer ? printer->resolution() : PdfResolution);
        // The qualifier is needed: inside the class the plain name finds the member wlSheetLayout,
        // which hides the free function.
        layout = drenvik::wlSheetLayout(page, *typed, portrait(), sheet.rowHeight);
    }
    if (!layout && tell) prompter_.message(BadMarginsMessage, MsgIcon::Error, ListPrintTitle);
    return layout;
}

// Overwrites the last-page box with the page count of the whole list; without a layout the old
// number stays. wlPrintSheet therefore calls placeTable directly, so that a last page typed by the
// user survives until it is read.
std::optional<SheetLayout> frmPrintSheet::wlSheetLayout(bool tell) {
    const ListSheet sheet = sheet_();
    const std::optional<SheetLayout> layout = placeTable(sheet, tell);
    if (layout) txtTo_->setText(QString::number(layout->pageCount(recordCount(sheet))));
    return layout;
}

// Each check that can stop the print comes before a device is made. One sheet object serves
// throughout, so layout, range and rows belong together. The result is true when the run ended
// without a cancel, a failure or a printer error.
bool frmPrintSheet::wlPrintSheet() {
    const ListSheet sheet = sheet_();
    const std::optional<SheetLayout> layout = placeTable(sheet, true);
    if (!layout) return false;
    const SheetColumns columns = wlSheetColumns(sheet.columns, *layout);
    // Yes ends the print here; another answer goes on with the columns as wlSheetColumns returned
    // them.
    if (columns.cut && prompter_.message(TableTooWideQuestion, MsgIcon::Question, ListPrintTitle,
                                         tamion::MsgButtons::YesNo) == tamion::MsgResult::Yes)
        return false;
    QString problem;
    // The page boxes go in as raw text, and their reading is left to sheetRange. Without a range,
    // problem is what the user is shown.
    const std::optional<SheetRange> range = sheetRange(rangeKind(), txtFrom_->text(), txtTo_->text(),
                                                       layout->rowsPerPage, recordCount(sheet), problem);
    if (!range) {
        prompter_.message(problem, MsgIcon::Error, ListPrintTitle);
        return false;
    }

    std::unique_ptr<tamion::print::PageDevice> device;
    // Stays null on the PDF route, which the state check at the end relies on.
    QPrinter* printer = printers_->chosen();
    if (printer) {
        device = std::make_unique<tamion::print::PrinterDevice>(*printer, ListPrintTitle); // the job's name
    } else if (printers_->available()) {
        prompter_.message(PrinterMissingMessage, MsgIcon::Error, ListPrintTitle); // gone since it was chosen
        return false;
    } else {
        // The part before the first " | " is treated as a file name and loses its last suffix:
        // "list.v2.xls | Sheet1" proposes "list.v2.pdf". A name without the separator is used
        // whole.
        const QString name = QFileInfo(sheet.name.section(QStringLiteral(" | "), 0, 0)).completeBaseName();
        const std::optional<QString> path = printers_->askPdfFile(name + QStringLiteral(".pdf"));
        if (!path) return false;
        device = std::make_unique<tamion::print::PdfDevice>(*path, ListPrintTitle);
    }
    // pageLayout() is asked again with the same choices that placed the table, so the device's
    // page matches the layout.
    device->setUp(pageLayout(), false);
    PrintProgress progress(ListPrintTitle, range->positions(), this);
    // The callback hands the progress window's answer back to printListSheet. A cancelled run
    // returns below without a message, while a failure is shown with its own text.
    const ListSheetResult result = printListSheet(sheet, *layout, columns, *range, *device,
                                                  [&](int done) { return progress.step(done); });
    if (result.cancelled) return false;
    if (!result.failure.isEmpty()) {
        prompter_.message(result.failure, MsgIcon::Error, ListPrintTitle);
        return false;
    }
    // A PDF file has no printer to ask, so the pointer is tested first.
    if (printer && printer->printerState() == QPrinter::Error) {
        prompter_.message(QStringLiteral("'%1' 프린터가 오류를 알렸습니다.").arg(printer->printerName()),
                          MsgIcon::Error, ListPrintTitle);
        return false;
    }
    return true;
}

} // namespace drenvik
