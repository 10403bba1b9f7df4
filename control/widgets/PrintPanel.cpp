/*
 * Builds the print settings panel and offers its values to the owner: printer, start label, fill
 * order, margins and copies. The widgets themselves hold the values, and the getters read them at
 * the moment of the call; only the stock is kept separately, for the sheet map. A change of start
 * label or order redraws the map and then emits settingsChanged, while a change of copies just
 * emits it. The margin boxes and the push buttons are not connected here. setStock must run before
 * a start label above 1 can be chosen.
 */
#include "widgets/PrintPanel.h"

#include "print/Units.h"
#include "widgets/SheetMapView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>

namespace kestal {

namespace {

// "PrintH" or "PrintV": four small cells numbered in the order labels fill them.
QPixmap orderPicture(PrintOrder order, const QFont& font) {
    QPixmap picture(44, 34);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont small = font;
    small.setPixelSize(10);
    painter.setFont(small);
    for (int slot = 0; slot < 4; ++slot) {
        // The second label (slot 1) goes to the right of the first when filling across, and below
        // it when filling down.
        const int column = order == PrintOrder::Across ? slot % 2 : slot / 2;
        const int row = order == PrintOrder::Across ? slot / 2 : slot % 2;
        const QRect cell(2 + column * 21, 2 + row * 16, 19, 14);
        painter.drawRect(cell);
        painter.drawText(cell, Qt::AlignCenter, QString::number(slot + 1));
    }
    return picture;
}

// Reads millimetres with a decimal point whatever the system locale is, and returns tenths: "4.5"
// gives 45. Empty or unreadable text counts as 0, with no message to the user.
int tenthsOfMm(const QLineEdit* box) {
    bool ok = false;
    const double millimetres = QLocale::c().toDouble(box->text().trimmed(), &ok);
    return ok ? tamion::print::roundHalfEven(millimetres * 10) : 0;
}

} // namespace

PrintPanel::PrintPanel(QWidget* parent)
    : QGroupBox(QStringLiteral(" 인쇄"), parent), cboPrinter(new QComboBox(this)),
      cmdPrinterSetup(new QPushButton(QStringLiteral("설정"), this)), txtStarPos(new QSpinBox(this)),
      chkVerticalWay(new QCheckBox(QStringLiteral("세로 방향 인쇄"), this)), imgPrintWay(new QLabel(this)),
      picLabel(new SheetMapView(this)),
      cmdMarginPage(new QPushButton(QStringLiteral("마진 측정 인쇄"), this)),
      txtMarginTop(new QLineEdit(QStringLiteral("4"), this)),
      txtMarginLeft(new QLineEdit(QStringLiteral("4"), this)), txtPrnNum(new QSpinBox(this)),
      lblPrintInfo(new QLabel(QStringLiteral("인쇄할 데이타 갯수 :"), this)),
      cmdPrint(new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("인쇄"),
                               this)) {
    setObjectName(QStringLiteral("fraSection2"));
    cboPrinter->setObjectName(QStringLiteral("cboPrinter"));
    cboPrinter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmdPrinterSetup->setObjectName(QStringLiteral("cmdPrinter0"));
    txtStarPos->setObjectName(QStringLiteral("txtStarPos"));
    // One position until setStock knows how many labels a sheet has.
    txtStarPos->setRange(1, 1);
    chkVerticalWay->setObjectName(QStringLiteral("chkVerticalWay"));
    imgPrintWay->setObjectName(QStringLiteral("imgPrintWay"));
    cmdMarginPage->setObjectName(QStringLiteral("cmdPrinter1"));
    txtMarginTop->setObjectName(QStringLiteral("txtMargin0"));
    txtMarginLeft->setObjectName(QStringLiteral("txtMargin1"));
    txtPrnNum->setObjectName(QStringLiteral("txtPrnNum"));
    txtPrnNum->setRange(1, 9999);
    lblPrintInfo->setObjectName(QStringLiteral("lblPrintInfo4"));
    cmdPrint->setObjectName(QStringLiteral("cmdPrint0"));
    // Room for five characters such as "00.00", plus 12 pixels for the frame and padding.
    const int marginWidth = txtMarginTop->fontMetrics().horizontalAdvance(QStringLiteral("00.00")) + 12;
    txtMarginTop->setFixedWidth(marginWidth);
    txtMarginLeft->setFixedWidth(marginWidth);

    auto* printer = new QHBoxLayout;
    printer->addWidget(new QLabel(QStringLiteral("프린터"), this));
    printer->addWidget(cboPrinter, 1);
    printer->addWidget(cmdPrinterSetup);

    auto* start = new QGridLayout;
    start->addWidget(new QLabel(QStringLiteral("인쇄 시작"), this), 0, 0);
    start->addWidget(txtStarPos, 0, 1);
    start->addWidget(chkVerticalWay, 1, 0, 1, 2);
    start->addWidget(imgPrintWay, 2, 0, 1, 2, Qt::AlignLeft);
    start->addWidget(new QLabel(QStringLiteral("위 마진"), this), 3, 0);
    start->addWidget(txtMarginTop, 3, 1);
    start->addWidget(new QLabel(QStringLiteral("왼쪽 마진"), this), 4, 0);
    start->addWidget(txtMarginLeft, 4, 1);
    start->addWidget(cmdMarginPage, 5, 0, 1, 2);
    start->setRowStretch(6, 1);

    auto* sheet = new QHBoxLayout;
    sheet->addLayout(start);
    sheet->addWidget(picLabel, 1);

    auto* copies = new QHBoxLayout;
    copies->addWidget(new QLabel(QStringLiteral("인쇄수량"), this));
    copies->addWidget(txtPrnNum);
    copies->addWidget(new QLabel(QStringLiteral("매씩"), this));
    copies->addStretch(1);
    copies->addWidget(cmdPrint);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(printer);
    layout->addLayout(sheet, 1);
    layout->addLayout(copies);
    layout->addWidget(lblPrintInfo);

    // Draws the first picture by hand, since the toggled signal comes only with a later change.
    showOrderPicture();
    connect(txtStarPos, &QSpinBox::valueChanged, this, [this] {
        redrawMap();
        emit settingsChanged();
    });
    connect(txtPrnNum, &QSpinBox::valueChanged, this, &PrintPanel::settingsChanged);
    connect(chkVerticalWay, &QCheckBox::toggled, this, [this] {
        showOrderPicture();
        redrawMap();
        emit settingsChanged();
    });
    // A click on the map goes through the spin box, so it takes the same path as typing: the value
    // is held within the range, and the redraw and settingsChanged follow from valueChanged.
    // Choosing the current position again does nothing.
    connect(picLabel, &SheetMapView::startChosen, this, &PrintPanel::setStartPos);
}

void PrintPanel::fillPrinters(const QStringList& printers, const QString& defaultPrinter) {
    cboPrinter->clear();
    const bool none = printers.isEmpty();
    if (none) {
        // The placeholder is an ordinary entry of the box; it is the disabled state that tells
        // hasPrinter there is nothing to print on.
        cboPrinter->addItem(NoPrinterEntry);
    } else {
        cboPrinter->addItems(printers);
        // indexOf gives -1 when the default printer is not in the list, and the first entry is
        // then chosen.
        cboPrinter->setCurrentIndex(std::max<int>(0, printers.indexOf(defaultPrinter)));
    }
    cboPrinter->setEnabled(!none);
    cmdPrinterSetup->setEnabled(!none);
    // The entries arrive after the panel is laid out: keep room for the longest, so none shows cut off.
    cboPrinter->setMinimumWidth(cboPrinter->sizeHint().width());
}

// Relies on the enabled state set by fillPrinters. Qt also reports a child as disabled while its
// parent is, so disabling the whole panel makes this false and printerName() empty.
bool PrintPanel::hasPrinter() const {
    return cboPrinter->isEnabled();
}

QString PrintPanel::printerName() const {
    return hasPrinter() ? cboPrinter->currentText() : QString();
}

void PrintPanel::setStock(const TemplateStock& stock) {
    stock_ = stock;
    // Narrowing the range can itself change the value, so signals are blocked for both calls. The
    // map is therefore redrawn by hand below, and settingsChanged is not emitted: the caller has
    // to refresh whatever depends on the start position.
    const QSignalBlocker quiet(txtStarPos);
    // A stock that reports zero labels still gets the valid range 1 to 1.
    txtStarPos->setRange(1, std::max(1, stock.labelsPerSheet()));
    txtStarPos->setValue(1);
    redrawMap();
}

int PrintPanel::startPos() const {
    return txtStarPos->value();
}

void PrintPanel::setStartPos(int startPos) {
    txtStarPos->setValue(startPos);
}

int PrintPanel::copies() const {
    return txtPrnNum->value();
}

PrintOrder PrintPanel::order() const {
    return chkVerticalWay->isChecked() ? PrintOrder::Down : PrintOrder::Across;
}

int PrintPanel::marginTop() const {
    return tenthsOfMm(txtMarginTop);
}

int PrintPanel::marginLeft() const {
    return tenthsOfMm(txtMarginLeft);
}

void PrintPanel::showCount(qint64 labels, qint64 sheets) {
    lblPrintInfo->setText(QStringLiteral("인쇄할 데이타 갯수 : %1(인쇄매수:%2매)").arg(labels).arg(sheets));
}

// Writes to the same label as showCount, so the count is gone until showCount is called again.
void PrintPanel::showProgress(const QString& text) {
    lblPrintInfo->setText(text);
}

// Reads the start position and order back from the widgets, so they must already hold their new
// values when this runs.
void PrintPanel::redrawMap() {
    picLabel->showStock(stock_, startPos(), order());
}

void PrintPanel::showOrderPicture() {
    imgPrintWay->setPixmap(orderPicture(order(), font()));
}

} // namespace kestal
