/*
 * Builds the label printing surface and moves data between its parts. build() creates the panels
 * and wires their signals; start() then loads the label designs and the printers, so the first
 * stock selection already arrives through those connections. The chosen stock and its layout live
 * in stock_ and items_, which the preview, the editor and the print run read. Changes on the data
 * page or the print panel lead to refreshCount(), which recounts labels and sheets and redraws a
 * visible preview. Printing goes to the chosen printer or, without one, into a PDF file.
 */
#include "widgets/KestalControl.h"

#include "core/ControlFolder.h"
#include "core/DataFile.h"
#include "core/ImportFile.h"
#include "core/PrintOutput.h"
#include "print/FontAliases.h"
#include "prompt/WidgetPrompter.h"
#include "widgets/DataCommands.h"
#include "widgets/DataPage.h"
#include "widgets/FrmImport.h"
#include "widgets/LabelEditor.h"
#include "widgets/PreviewPage.h"
#include "widgets/PrintPanel.h"
#include "widgets/StockPanel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kestal {

namespace {

// The surface of the control, twips: 11580 × 6630.
constexpr int SurfaceWidthTwips = 11580;
constexpr int SurfaceHeightTwips = 6630;

// `parent` must not be null, because the icon comes from its style.
QToolButton* pictureButton(QStyle::StandardPixmap picture, const QString& name, const QString& tip,
                           QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setIconSize(QSize(28, 28));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// ownPrompter_ is declared before prompter_ in the class, so the object exists when the reference
// is bound to it. Swapping the two members would read the pointer before it is set.
KestalControl::KestalControl(QWidget* parent)
    : QWidget(parent), ownPrompter_(std::make_unique<tamion::WidgetPrompter>(this)),
      prompter_(*ownPrompter_) {
    build();
    start();
}

// ownPrompter_ stays null here: the caller owns the prompter and must keep it alive as long as the
// control, which also hands it on to the editor and the data commands.
KestalControl::KestalControl(tamion::Prompter& prompter, QWidget* parent)
    : QWidget(parent), prompter_(prompter) {
    build();
    start();
}

// Defined here because the header just forward declares Prompter and QPrinter, and the unique_ptr
// members need the complete types to delete them.
KestalControl::~KestalControl() = default;

void KestalControl::build() {
    // The layouts name the Windows Korean faces; once per process they draw in the installed ones.
    static const bool aliased = !tamion::print::installKoreanFontAliases().isEmpty();
    Q_UNUSED(aliased);
    setObjectName(QStringLiteral("uciKestal"));
    dataPage_ = new DataPage(this);
    stockPanel_ = new StockPanel(this);
    printPanel_ = new PrintPanel(this);

    previewPage_ = new PreviewPage(this);
    pages_ = new QStackedWidget(this);
    // The order of adding gives the index, 0 for data and 1 for preview. The button ids in
    // optPage_ are the same numbers, so showPage() uses one number for both.
    pages_->addWidget(dataPage_);
    pages_->addWidget(previewPage_);

    optPage_ = new QButtonGroup(this);
    auto* dataButton = pictureButton(QStyle::SP_FileDialogDetailedView, QStringLiteral("optPage0"),
                                     QStringLiteral("데이타"), this);
    auto* previewButton = pictureButton(QStyle::SP_FileDialogContentsView, QStringLiteral("optPage1"),
                                        QStringLiteral("미리보기"), this);
    cmdEdit_ = pictureButton(QStyle::SP_FileDialogInfoView, QStringLiteral("cmdEdit"),
                             QStringLiteral("라벨 편집"), this);
    for (QToolButton* button : {dataButton, previewButton})
        button->setCheckable(true);
    optPage_->addButton(dataButton, 0);
    optPage_->addButton(previewButton, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(dataButton);
    buttons->addWidget(previewButton);
    buttons->addSpacing(12);
    buttons->addWidget(cmdEdit_);
    buttons->addStretch(1);

    auto* side = new QVBoxLayout;
    side->addWidget(stockPanel_, 3);
    side->addWidget(printPanel_, 5);

    // The data page takes the width left of the panels, as on the original surface.
    auto* normal = new QWidget(this);
    auto* normalLayout = new QHBoxLayout(normal);
    normalLayout->setContentsMargins(4, 4, 4, 4);
    normalLayout->addLayout(buttons);
    normalLayout->addWidget(pages_, 62);
    normalLayout->addLayout(side, 38);

    // The label editor takes the place of everything else while it is open.
    editor_ = new LabelEditor(prompter_, this);
    surface_ = new QStackedWidget(this);
    // The normal page goes in first, since closeEditor() returns to index 0.
    surface_->addWidget(normal);
    surface_->addWidget(editor_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface_);

    // Rows of lstLabel match the indexes of templates_.sections, so the row is passed on
    // unchanged; chooseStock() ignores the -1 of an empty selection.
    connect(stockPanel_->lstLabel, &QListWidget::currentRowChanged, this, &KestalControl::chooseStock);
    dataCommands_ = new DataCommands(
        *dataPage_, prompter_, [this] { return wlNewDataDlg(); }, this);
    connect(dataPage_, &DataPage::selectionChanged, this, &KestalControl::refreshCount);
    connect(dataCommands_, &DataCommands::listChanged, this, &KestalControl::refreshCount);
    connect(dataCommands_, &DataCommands::importRequested, this, &KestalControl::importFile);
    connect(printPanel_, &PrintPanel::settingsChanged, this, &KestalControl::refreshCount);
    connect(printPanel_->cboPrinter, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        // While start() fills the printer box, printer_ is still null and the change is ignored
        // here; start() sets the name itself afterwards.
        if (printer_ && printPanel_->hasPrinter()) printer_->setPrinterName(name);
    });
    connect(printPanel_->cmdPrinterSetup, &QPushButton::clicked, this, &KestalControl::wlPrinterSetup);
    connect(printPanel_->cmdPrint, &QPushButton::clicked, this, &KestalControl::printLabels);
    connect(printPanel_->cmdMarginPage, &QPushButton::clicked, this, &KestalControl::printMarginPage);
    connect(cmdEdit_, &QToolButton::clicked, this, &KestalControl::openEditor);
    // idClicked comes from clicks and not from setChecked(), so showPage() can check a button
    // without being called again.
    connect(optPage_, &QButtonGroup::idClicked, this, &KestalControl::showPage);
    connect(editor_, &LabelEditor::accepted, this, [this](const QList<TemplateItem>& items) {
        // The layout must be taken over before showPage(1), which draws the preview from items_.
        items_ = items;
        closeEditor();
        showPage(1);
    });
    connect(editor_, &LabelEditor::cancelled, this, &KestalControl::closeEditor);
    connect(editor_, &LabelEditor::saveRequested, this, &KestalControl::saveLayout);
}

// Does nothing without a chosen stock, which gives the label its size. The editor works on its own
// elements; items_ changes when a layout comes back through accepted or saveRequested.
void KestalControl::openEditor() {
    if (stockPanel_->lstLabel->currentRow() < 0) return;
    surface_->setCurrentWidget(editor_);
    editor_->load(stock_, items_);
}

void KestalControl::closeEditor() {
    surface_->setCurrentIndex(0);
}

// `page` must be 0 or 1, as the button found for it is used without a check. The preview is drawn
// on arrival because refreshCount() leaves it alone while it is hidden.
void KestalControl::showPage(int page) {
    optPage_->button(page)->setChecked(true);
    pages_->setCurrentIndex(page);
    if (page == 1) redrawPreview();
}

// The editor covers the pages without changing pages_, so both stacks have to be asked.
bool KestalControl::previewShown() const {
    return !editorOpen() && pages_->currentWidget() == previewPage_;
}

// The margins keep the defaults of RunSettings here; printLabels() sets them when the output needs
// them.
RunSettings KestalControl::runSettings() const {
    RunSettings settings;
    settings.startPos = printPanel_->startPos();
    settings.copies = printPanel_->copies();
    settings.order = printPanel_->order();
    return settings;
}

void KestalControl::redrawPreview() {
    previewPage_->showRun(stock_, items_, dataPage_->entries(), runSettings());
}

void KestalControl::saveLayout(const QList<TemplateItem>& items) {
    // The layout becomes the current one before the file is written, so it stays in use even if
    // writing fails or the editor is cancelled afterwards.
    items_ = items;
    const int row = stockPanel_->lstLabel->currentRow();
    if (row < 0) return;
    QString error;
    if (!saveTemplateSection(templatePath_, templates_, templates_.sections.at(row).name, items, error)) {
        prompter_.message(error, tamion::MsgIcon::Error, QStringLiteral("라벨 디자인 파일 저장 오류"));
        return;
    }
    prompter_.message(QStringLiteral("라벨 디자인 파일에 저장했습니다."), tamion::MsgIcon::Information,
                      QStringLiteral("라벨 디자인 파일"));
}

// The minimum size is taken after the printer names are filled in, since they can widen the
// layout. printer_ comes later still, because it needs the name chosen in the panel.
void KestalControl::start() {
    optPage_->button(0)->setChecked(true);
    readTemplates();
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    printPanel_->fillPrinters(printers, QPrinterInfo::defaultPrinterName());
    // The control's surface, or more when its contents (a long printer name) need it.
    const double twipsPerPixel = 1440.0 / logicalDpiX();
    // At 96 dpi a pixel is 1440 / 96 = 15 twips, which makes the surface 11580 / 15 = 772 by 6630
    // / 15 = 442 pixels.
    setMinimumSize(QSize(int(SurfaceWidthTwips / twipsPerPixel), int(SurfaceHeightTwips / twipsPerPixel))
                       .expandedTo(layout()->minimumSize()));
    // From here on a null printer_ means that there is no printer: openOutput() then asks for a
    // PDF file and wlPrinterSetup() shows a message.
    if (printPanel_->hasPrinter()) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPrinterName(printPanel_->printerName());
    }
    refreshCount();
}

// When the file can't be read the stock list stays empty. With no current row, openEditor()
// returns at once and refreshCount() keeps the print button off.
void KestalControl::readTemplates() {
    templatePath_ = installTemplateFile(controlFolder());
    const auto file = readTemplateFile(templatePath_);
    if (!file) {
        prompter_.message(QStringLiteral("라벨 디자인 파일을 찾을 수 없습니다."), tamion::MsgIcon::None);
        return;
    }
    templates_ = *file;
    if (!templates_.problems.isEmpty())
        prompter_.message(
            QStringLiteral("라벨 디자인 파일(%1)에서 읽을 수 없는 용지를 빼고 읽었습니다.\n\n%2")
                .arg(QDir::toNativeSeparators(templatePath_), templates_.problems.join(u'\n')),
            tamion::MsgIcon::Warning, QStringLiteral("라벨 디자인 파일"));
    for (const TemplateSection& section : templates_.sections)
        stockPanel_->lstLabel->addItem(section.name);
    // Selecting the first row runs chooseStock(0) through the connection made in build(), which
    // fills stock_ and items_.
    if (!templates_.sections.isEmpty()) stockPanel_->lstLabel->setCurrentRow(0);
}

void KestalControl::chooseStock(int index) {
    if (index < 0 || index >= templates_.sections.size()) return;
    cmdEdit_->setEnabled(true);
    const TemplateSection& section = templates_.sections.at(index);
    // stock_ and items_ are copies of the section, so choosing a stock replaces the layout that
    // was in use before.
    stock_ = section.stock;
    items_ = section.items;
    printPanel_->setStock(stock_);
    refreshCount();
}

void KestalControl::refreshCount() {
    // The start position comes from the panel and is written into stock_, so that the sheet count
    // and the preview follow what the user set there.
    stock_.startPos = printPanel_->startPos();
    const qint64 labels = labelCount(tickedCount(dataPage_->entries()), printPanel_->copies());
    printPanel_->showCount(labels, sheetCount(labels, stock_.startPos, stock_));
    printPanel_->cmdPrint->setEnabled(labels > 0 && stockPanel_->lstLabel->currentRow() >= 0);
    if (previewShown()) redrawPreview();
}

std::unique_ptr<PrintOutput> KestalControl::openOutput() {
    if (printer_) return PrintOutput::toPrinter(*printer_);
    // Without a printer the pages go into a PDF file.
    tamion::FileRequest request;
    request.title = QStringLiteral("PDF 파일로 인쇄");
    request.folder = QDir::homePath();
    request.filter = QStringLiteral("PDF 파일(*.pdf)|*.pdf|");
    request.defaultSuffix = QStringLiteral("pdf");
    request.overwritePrompt = true;
    const auto answer = prompter_.saveFile(request);
    if (!answer) return nullptr;
    return PrintOutput::toPdf(answer->path);
}

void KestalControl::printLabels() {
    // The plan is made before an output is opened, so the user isn't asked for a PDF name when
    // there is nothing to print.
    const RunPlan plan(stock_, dataPage_->entries(), runSettings());
    if (plan.labelCount() == 0) return;
    const auto output = openOutput();
    if (!output) return;
    RunSettings settings = runSettings();
    // The margins of the panel go in just for an output whose origin is not the paper corner;
    // otherwise the defaults from runSettings() stay.
    if (!output->originIsPaperCorner()) {
        settings.marginTop = printPanel_->marginTop();
        settings.marginLeft = printPanel_->marginLeft();
    }
    QString error;
    const qint64 printed = output->printLabels(
        stock_, items_, plan, settings,
        [this](qint64 done) {
            // Every label counts; the window repaints now and then so the line moves.
            if (done % 20 != 0) return;
            printPanel_->showProgress(QStringLiteral("%1개 라벨을 인쇄중").arg(done));
            // Runs at 20, 40, 60 labels and so on. User input is held back, so that no click can
            // start a second run or change the list in the middle of this one.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        },
        error);
    // A negative result marks a failure. The progress line is emptied first, then refreshCount()
    // shows the counts again.
    if (printed < 0) {
        printPanel_->showProgress(QString());
        prompter_.message(error, tamion::MsgIcon::Error, QStringLiteral("인쇄 오류"));
        refreshCount();
        return;
    }
    printPanel_->showProgress(QStringLiteral("인쇄를 마쳤습니다"));
}

void KestalControl::printMarginPage() {
    const auto output = openOutput();
    if (!output) return;
    QString error;
    if (!output->printMarginPage(error))
        prompter_.message(error, tamion::MsgIcon::Error, QStringLiteral("인쇄 오류"));
}

bool KestalControl::editorOpen() const {
    return surface_->currentWidget() == editor_;
}

// Null for an index without a button, since qobject_cast passes a null pointer through.
QToolButton* KestalControl::pageButton(int index) const {
    return qobject_cast<QToolButton*>(optPage_->button(index));
}

QString KestalControl::dataFolder() const {
    return controlFolder() + QStringLiteral("/DATA");
}

QString KestalControl::wlOpenDataDlg(int& vDBType) {
    QDir().mkpath(dataFolder());
    tamion::FileRequest request;
    request.title = QStringLiteral("목록 파일 열기");
    request.folder = dataFolder();
    request.filter = importFilter();
    request.defaultSuffix = QStringLiteral("mdb");
    const auto answer = prompter_.openFile(request);
    if (!answer) return {};
    // filterIndex counts from 1 and the file type from 0, so the third filter gives 2. vDBType is
    // left untouched when the dialog is cancelled.
    vDBType = answer->filterIndex - 1;
    return answer->path;
}

QString KestalControl::wlNewDataDlg() {
    QDir().mkpath(dataFolder());
    tamion::FileRequest request;
    request.title = QStringLiteral("새 목록 파일 만들기");
    request.folder = dataFolder();
    request.filter = QStringLiteral("케스탈 데이타 파일(*.kdb)|*.kdb|");
    request.defaultSuffix = QStringLiteral("kdb");
    for (;;) {
        const auto answer = prompter_.saveFile(request);
        if (!answer) return {};
        // A name not yet in use is returned at once. For an existing file, Yes returns it, No
        // opens the dialog again and any other answer gives an empty path.
        if (!QFileInfo::exists(answer->path)) return answer->path;
        switch (prompter_.message(QStringLiteral("기존의 파일을 덮어 씁니다."), tamion::MsgIcon::Error,
                                  QStringLiteral("새 데이타 파일 만들기 확인"),
                                  tamion::MsgButtons::YesNoCancel)) {
        case tamion::MsgResult::Yes:
            return answer->path;
        case tamion::MsgResult::No:
            continue;
        default:
            return {};
        }
    }
}

void KestalControl::wlPrinterSetup() {
    if (!printer_) {
        prompter_.message(QStringLiteral("설치된 프린터가 없습니다."), tamion::MsgIcon::Error,
                          QStringLiteral("프린터 설정 오류"));
        return;
    }
    // The dialog works on printer_ itself, so the settings accepted there hold for later print
    // runs.
    QPageSetupDialog dialog(printer_.get(), this);
    dialog.exec();
}

// Indexes from 200 up name the texts of the layout, counted in items_ order with fields and
// pictures skipped; vListIndex plays no part. For a field, text A, a picture and text B, 200 gives
// A and 201 gives B. Lower indexes read a value from data row vListIndex. A missing text or row
// gives an empty string.
QString KestalControl::lblGetField(int vFieldIndex, int vListIndex) const {
    if (vFieldIndex >= 200) {
        int number = 200;
        for (const TemplateItem& item : items_) {
            if (item.kind != ItemKind::Text) continue;
            if (number++ == vFieldIndex) return item.text;
        }
        return {};
    }
    const QList<DataLine> entries = dataPage_->entries();
    if (vListIndex < 0 || vListIndex >= entries.size()) return {};
    return entries.at(vListIndex).value(vFieldIndex);
}

void KestalControl::importFile() {
    int kind = 0;
    const QString path = wlOpenDataDlg(kind);
    if (path.isEmpty()) return;
    QComboBox* address = dataPage_->cboURL;
    // The exact, case-sensitive search keeps a path from being listed twice, while paths that
    // differ in case stay separate entries.
    if (address->findText(path, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) address->addItem(path);
    address->setEditText(path);
    FrmImport window(prompter_, this);
    if (window.MapField(path, kind) <= 0) return;
    // The window is hidden but still alive, because it owns the records that are appended next.
    window.hide();
    dataPage_->setStatus(QStringLiteral("데이타를 가져오고 있습니다."));
    dataPage_->appendEntries(window.records());
    dataPage_->setStatus(QStringLiteral("%1개의 데이타를 가져왔습니다.").arg(dataPage_->entryCount()));
}

// Returns the number of lines read from this file, while the status line shows the page's own
// entry count. A failure gives 0 after a message; an empty file gives 0 without one.
int KestalControl::loadDataFile(const QString& path) {
    QString error;
    const auto lines = readDataFile(path, controlDataPassword(), error);
    if (!lines) {
        prompter_.message(error, tamion::MsgIcon::Error, QStringLiteral("데이타 파일 읽어오기 오류"));
        return 0;
    }
    dataPage_->appendEntries(*lines);
    dataPage_->setStatus(QStringLiteral("%1개의 데이타를 가져왔습니다.").arg(dataPage_->entryCount()));
    return int(lines->size());
}

} // namespace kestal
