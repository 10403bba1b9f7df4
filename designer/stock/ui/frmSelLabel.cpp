/*
 * Runs one window in two modes: the catalogue, where confirming copies the shown stock into the
 * caller's design, and the templates, where it yields a file path. Selecting a row goes through
 * entrySelected to wlShowStock, which fills the figures, the preview and working_, the stock that
 * cmdOK hands over. Before the window is shown, setPSet and then preSetting prepare the catalogue,
 * or setTemplateMode prepares the templates. The context's shadow offset follows the stock on show
 * and is settled again when the window closes.
 */
#include "stock/ui/frmSelLabel.h"

#include "db/DbError.h"
#include "document/Geometry.h"
#include "document/session/AppState.h"
#include "prompt/Prompter.h"
#include "stock/TemplateFiles.h"
#include "stock/ui/SheetMapView.h"
#include "stock/ui/StockListDelegate.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace drenvik {

namespace {

// directionChanged compares the combo's text with this constant, so the combo has to be filled
// from the same two constants.
const QString Landscape = QStringLiteral("가로");
const QString Portrait = QStringLiteral("세로");

// Six significant digits: a single's noise (10.10001) stays out of the figures.
QString millimetres(float value) {
    return QString::number(static_cast<double>(value), 'g', 6);
}

QLabel* valueField(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(64);
    return label;
}

} // namespace

// An unknown shape gives an empty text, which leaves its field blank.
QString shapeName(qint16 shape) {
    switch (shape) {
    case 0:
        return QStringLiteral("사각형");
    case 1:
        return QStringLiteral("둥근사각형");
    case 2:
        return QStringLiteral("원형");
    default:
        return {};
    }
}

frmSelLabel::frmSelLabel(SelLabelContext& context) : QDialog(context.parent), context_(context) {
    setObjectName(QStringLiteral("frmSelLabel"));
    setWindowTitle(QStringLiteral("라벨용지 선택"));
    buildWindow();
}

frmSelLabel::~frmSelLabel() = default;

void frmSelLabel::buildWindow() {
    cboStyle = new QComboBox(this);
    cboStyle->setObjectName(QStringLiteral("cboStyle"));
    lstPset = new QListWidget(this);
    lstPset->setObjectName(QStringLiteral("lstPset"));
    // The view does not take ownership of its delegate, so the list is made its parent to have it
    // deleted.
    listDelegate = new StockListDelegate(lstPset);
    lstPset->setItemDelegate(listDelegate);
    lstPset->setMinimumWidth(320);
    picLabel = new SheetMapView(this);
    picLabel->setMinimumSize(210, 300);
    cboDirect = new QComboBox(this);
    cboDirect->setObjectName(QStringLiteral("cboDirect"));
    cboDirect->addItems({Portrait, Landscape});
    cboType = new QComboBox(this);
    cboType->setObjectName(QStringLiteral("cboType"));
    cboType->addItems({QStringLiteral("쉬트"), QStringLiteral("연속")});

    auto* choice = new QVBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("구분"), this));
    choice->addWidget(cboStyle);
    choice->addWidget(new QLabel(QStringLiteral("규격"), this));
    choice->addWidget(lstPset, 1);

    auto* preview = new QGroupBox(QStringLiteral("미리보기"), this);
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->addWidget(picLabel);

    auto* page = new QGroupBox(QStringLiteral("용지 정보"), this);
    auto* pageForm = new QFormLayout(page);
    lblPageWidth = valueField(page, QStringLiteral("lblPageWidth"));
    lblPageHeight = valueField(page, QStringLiteral("lblPageHeight"));
    lblTopMargin = valueField(page, QStringLiteral("lblTopMargin"));
    lblLeftMargin = valueField(page, QStringLiteral("lblLeftMargin"));
    pageForm->addRow(QStringLiteral("방향"), cboDirect);
    pageForm->addRow(QStringLiteral("형식"), cboType);
    pageForm->addRow(QStringLiteral("너비"), lblPageWidth);
    pageForm->addRow(QStringLiteral("높이"), lblPageHeight);
    pageForm->addRow(QStringLiteral("위쪽 여백"), lblTopMargin);
    pageForm->addRow(QStringLiteral("왼쪽 여백"), lblLeftMargin);

    auto* label = new QGroupBox(QStringLiteral("라벨 정보"), this);
    auto* labelForm = new QFormLayout(label);
    lblCols = valueField(label, QStringLiteral("lblCols"));
    lblRows = valueField(label, QStringLiteral("lblRows"));
    lblWidth = valueField(label, QStringLiteral("lblWidth"));
    lblHeight = valueField(label, QStringLiteral("lblHeight"));
    lblVPitch = valueField(label, QStringLiteral("lblVPitch"));
    lblHPitch = valueField(label, QStringLiteral("lblHPitch"));
    lblShape = valueField(label, QStringLiteral("lblShape"));
    labelForm->addRow(QStringLiteral("열 수"), lblCols);
    labelForm->addRow(QStringLiteral("행 수"), lblRows);
    labelForm->addRow(QStringLiteral("너비"), lblWidth);
    labelForm->addRow(QStringLiteral("높이"), lblHeight);
    labelForm->addRow(QStringLiteral("상하 간격"), lblVPitch);
    labelForm->addRow(QStringLiteral("좌우 간격"), lblHPitch);
    labelForm->addRow(QStringLiteral("모양"), lblShape);

    cmdOk = new QPushButton(QStringLiteral("확인"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOK"));
    cmdOk->setDefault(true);
    // Stays off until a stock is shown or template mode starts, so 확인 cannot hand over a stock
    // that was never filled.
    cmdOk->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("취소"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(cmdOk, QDialogButtonBox::AcceptRole);
    buttons->addButton(cmdCancel, QDialogButtonBox::RejectRole);

    auto* figures = new QVBoxLayout;
    figures->addWidget(page);
    figures->addWidget(label);
    figures->addWidget(new QLabel(QStringLiteral("단위(mm)"), this), 0, Qt::AlignRight);
    figures->addStretch(1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(choice, 3);
    columns->addWidget(preview, 3);
    columns->addLayout(figures, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);

    // Connected after the direction items are in, so filling them does not call directionChanged.
    // The category combo is still empty here; filling it later in setPSet is what starts the first
    // listing.
    connect(cboStyle, &QComboBox::currentIndexChanged, this, &frmSelLabel::categoryChanged);
    connect(lstPset, &QListWidget::currentRowChanged, this, &frmSelLabel::entrySelected);
    connect(cboDirect, &QComboBox::currentIndexChanged, this, &frmSelLabel::directionChanged);
    // The box's accepted signal is not used: cmdOK stores the result first and then accepts the
    // dialog itself.
    connect(cmdOk, &QPushButton::clicked, this, &frmSelLabel::cmdOK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmSelLabel::setPSet() {
    const QString path = catalogueFilePath(context_.appFolder);
    // Checked before opening, so a missing file gets the advice to reinstall instead of a database
    // error.
    if (!QFileInfo(path).isFile()) {
        context_.prompter.message(path + QStringLiteral(" 파일을 찾을 수 없습니다.") + u'\n' +
                                      QStringLiteral("프로그램을 다시 설치해야 합니다."),
                                  tamion::MsgIcon::Error);
        return false;
    }
    try {
        // Has to exist before the combo is filled: the first item added becomes current and calls
        // wlListStocks, which does nothing without a catalogue.
        catalogue_ = std::make_unique<StockCatalogue>(path);
        cboStyle->addItems(stockCategories()); // selects the first, which lists every stock
    } catch (const tamion::db::DbError& e) {
        // Listing errors are reported inside wlListStocks, so this one comes from opening the
        // file.
        context_.prompter.message(e.description(), tamion::MsgIcon::Error);
        catalogue_.reset();
        return false;
    }
    return true;
}

// A combo that is being emptied reports index -1, which is not a category.
void frmSelLabel::categoryChanged(int index) {
    if (!templateMode_ && index >= 0) wlListStocks(index);
}

void frmSelLabel::wlListStocks(int categoryIndex) {
    if (!catalogue_) return;
    QList<CatalogueEntry> entries;
    try {
        entries = catalogue_->wlListStocks(categoryIndex);
    } catch (const tamion::db::DbError& e) {
        // The entries stay empty after an error, so the list is cleared below and no longer shows
        // the previous category.
        context_.prompter.message(e.description(), tamion::MsgIcon::Error);
    }
    // Blocks the list's signals to the end of the method, so clearing and filling do not select
    // rows on the way. Setting the current row is silent too, which is why entrySelected is called
    // directly afterwards.
    const QSignalBlocker blocker(lstPset);
    lstPset->clear();
    const QFontMetrics metrics(lstPset->font());
    int nameWidth = 0;
    for (const CatalogueEntry& entry : entries) {
        auto* item = new QListWidgetItem(entry.text, lstPset);
        item->setData(Qt::UserRole, entry.code);
        if (entry.descriptionStart > 0) {
            item->setData(StockListDelegate::DescriptionStartRole, entry.descriptionStart);
            // Measured trimmed, as the delegate draws it, so the padding spaces do not widen the
            // column.
            nameWidth = std::max(
                nameWidth, metrics.horizontalAdvance(entry.text.left(entry.descriptionStart).trimmed()));
        }
    }
    // Two spaces separate the columns: with a widest name of 80 pixels and spaces of 4,
    // descriptions begin at 88.
    listDelegate->setNameColumnWidth(nameWidth + metrics.horizontalAdvance(QStringLiteral("  ")));
    if (lstPset->count() > 0) {
        lstPset->setCurrentRow(0);
        entrySelected(0);
    }
}

void frmSelLabel::entrySelected(int row) {
    const QListWidgetItem* item = row >= 0 ? lstPset->item(row) : nullptr;
    if (!item) return;
    if (templateMode_) {
        // In template mode the item's text is a bare file name.
        wlShowTemplate(templateFolder(context_.appFolder) + u'/' + item->text());
        return;
    }
    std::optional<CatalogueRow> found;
    try {
        found = catalogue_->find(item->data(Qt::UserRole).toInt());
    } catch (const tamion::db::DbError& e) {
        context_.prompter.message(e.description(), tamion::MsgIcon::Error);
    }
    // The whole list line, description included, becomes the name of the stock shown. A row that
    // is not found leaves the previous stock on show.
    if (found) wlShowStock(found->stored, found->stored.Landscape, item->text());
}

// Takes its arguments by value on purpose: directionChanged passes shownRow_ and working_.Name,
// and both are overwritten here. A reference to the name would read the row's own name after
// working_ is replaced.
void frmSelLabel::wlShowStock(LabelStock stored, bool landscape, QString name) {
    // Setting the direction combo below fires directionChanged, which would call back into this
    // method without this flag.
    busy_ = true;
    shownRow_ = stored;
    rowShown_ = true;
    // Only the working copy is turned; the fields below show the stored figures. In landscape a
    // stored 210 by 297 page still reads 210 and 297, while the preview and the result use 297 by
    // 210.
    working_ = orientedStock(stored, landscape);
    working_.Name = name;
    context_.shadowOffset = shadowOffset(working_, context_.pixelTwipsX);

    lblPageWidth->setText(millimetres(stored.PageWidth));
    lblPageHeight->setText(millimetres(stored.PageHeight));
    lblTopMargin->setText(millimetres(stored.TopMargin));
    lblLeftMargin->setText(millimetres(stored.LeftMargin));
    lblCols->setText(QString::number(stored.Cols));
    lblRows->setText(QString::number(stored.Rows));
    lblWidth->setText(millimetres(stored.Width));
    lblHeight->setText(millimetres(stored.Height));
    lblVPitch->setText(millimetres(stored.VPitch));
    lblHPitch->setText(millimetres(stored.HPitch));
    cboDirect->setCurrentText(landscape ? Landscape : Portrait);
    // Any form type other than 0 selects the second item.
    cboType->setCurrentIndex(stored.FormType != 0 ? 1 : 0);
    lblShape->setText(shapeName(stored.Shape));
    picLabel->setStock(working_, 1);
    cmdOk->setEnabled(true);
    busy_ = false;
}

// A file that cannot be read leaves the window as it was.
void frmSelLabel::wlShowTemplate(const QString& path) {
    if (const std::optional<LabelStock> stored = readDesignStock(path))
        wlShowStock(*stored, stored->Landscape, QFileInfo(path).fileName());
}

void frmSelLabel::directionChanged(int index) {
    if (busy_ || !rowShown_) return;
    // Starts from the stored row each time, so switching back and forth never swaps figures that
    // are already swapped. The name is kept from the stock on show.
    wlShowStock(shownRow_, cboDirect->itemText(index) == Landscape, working_.Name);
}

void frmSelLabel::preSetting() {
    const int count = lstPset->count();
    int row = 0;
    for (int i = 0; i < count; ++i) {
        if (lstPset->item(i)->text().startsWith(working_.Name)) {
            row = i;
            break;
        }
    }
    // Without a match the first row is taken; an empty list gets no selection.
    if (count > 0) lstPset->setCurrentRow(row);
    picLabel->setStock(working_, 1);
}

bool frmSelLabel::setTemplateMode(int kind) {
    // Set before the list is filled, so that the selection made at the end is handled as a
    // template and not looked up in the catalogue.
    templateMode_ = true;
    const QStringList files = templateFiles(context_.appFolder, kind);
    setWindowTitle(QStringLiteral("템플릿 선택"));
    // Template mode always lets 확인 through: the caller reports a path that names no file.
    cmdOk->setEnabled(true);
    if (files.isEmpty()) {
        context_.prompter.message(QStringLiteral("라벨 인쇄에 필요한 템플릿 파일을 찾을 수 없습니다."),
                                  tamion::MsgIcon::Error);
        return false;
    }
    {
        const QSignalBlocker blocker(cboStyle);
        cboStyle->clear();
        cboStyle->addItem(QStringLiteral("템플릿에서 선택"));
    }
    // Direction and form type come from the template's file, so these controls only display them.
    cboStyle->setEnabled(false);
    cboDirect->setEnabled(false);
    cboType->setEnabled(false);
    lstPset->addItems(files);
    // Signals are live here, so this selection shows the first template's stock.
    lstPset->setCurrentRow(0);
    return true;
}

void frmSelLabel::cmdOK() {
    if (templateMode_) {
        const QListWidgetItem* item = lstPset->currentItem();
        // Without a current item the path is just the folder and a slash.
        templateResult_ = templateFolder(context_.appFolder) + u'/' + (item ? item->text() : QString());
    } else {
        // Replaces the design's stock through the context's reference; cancelling never gets here,
        // so the design keeps its stock.
        context_.stock = working_;
        context_.stock.EWidth = 0;
        context_.stock.EHeight = 0;
        context_.stock.StartPos = 1;
        stockChosen_ = true;
    }
    accept();
}

// Reached by accepting and by rejecting. After 확인 the context already holds the new stock, because
// cmdOK stores it before accepting; after cancelling it still holds the old one, so the offset
// left by browsing is put back.
void frmSelLabel::done(int result) {
    context_.shadowOffset = shadowOffset(context_.stock, context_.pixelTwipsX);
    QDialog::done(result);
}

void frmSelLabel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Lets the arrow keys move through the list as soon as the window appears.
    lstPset->setFocus();
}

bool SelLabel(int /*vChange*/, SelLabelContext& context) {
    frmSelLabel form(context);
    // Without a catalogue the window is never shown; setPSet has already told the user why.
    if (!form.setPSet()) return false;
    form.preSetting();
    form.exec();
    return form.stockChosen();
}

QString SelTemplate(int kind, SelLabelContext& context) {
    frmSelLabel form(context);
    // The result is not needed: with no files the user gets the message and the window still
    // opens, with an empty list.
    form.setTemplateMode(kind);
    form.exec();
    return form.templateResult();
}

// The returned function keeps references to state and prompter and the parent's pointer, so all
// three must outlive it. The context is built anew on each call and therefore picks up the folder
// and the pixel size of that moment, while stock and shadow offset are changed directly in state.
std::function<bool(int)> selLabelChoice(AppState& state, tamion::Prompter& prompter, QWidget* parent) {
    return [&state, &prompter, parent](int vChange) {
        SelLabelContext context{state.AppFolder,   state.doc.stock, state.ShadowOffset,
                                state.PixelTwipsX, prompter,        parent};
        return SelLabel(vChange, context);
    };
}

} // namespace drenvik
