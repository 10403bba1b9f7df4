/*
 * Edits the alignment, rotation and font of text on three tabs, each with a preview that follows
 * its controls. The tabs are built first and then filled by setProperties; properties() reads them
 * back and also feeds the font sample. Two pieces of state live outside the controls: color_,
 * since the colour box cannot show every colour, and shown_, which records the tabs the user has
 * seen. wlFontStyleMod uses shown_ to decide which groups of values go back to the caller, and
 * returns the same record as a string.
 */
#include "editor/frmPropText.h"

#include "editor/DialogButtons.h"
#include "prompt/Prompter.h"
#include "render/LabelRenderer.h"
#include "render/RgbColor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

namespace drenvik {

namespace {

const QString Title = QStringLiteral("문자속성");
// The row number is bold + 2 * italic, so row 3 is both; setProperties and properties() compute
// with it.
const QStringList FontStyles{QStringLiteral("보통"), QStringLiteral("굵게"), QStringLiteral("비스듬히"),
                             QStringLiteral("굵고 비스듬히")};

struct NamedColor {
    const char* name;
    Rgb value;
};
// Red is in the lowest byte and blue in the highest: 0x0000FF is red and 0xFF0000 is blue. The
// order is also the order of the entries in the colour box.
const NamedColor NamedColors[] = {
    {"검정", 0x000000}, {"파랑", 0xFF0000}, {"초록", 0x00FF00}, {"청록", 0xFFFF00},
    {"빨강", 0x0000FF}, {"진홍", 0xFF00FF}, {"노랑", 0x00FFFF}, {"흰색", 0xFFFFFF},
};
// Index of the entry added after the named ones, 8 for the eight colours above.
constexpr int OtherColor = std::size(NamedColors); // "기타"

// The colour's entry in the colour box; -1 (an empty box) for a colour that has no name there.
int namedColorIndex(Rgb color) {
    const auto named = std::find_if(std::begin(NamedColors), std::end(NamedColors),
                                    [color](const NamedColor& c) { return c.value == color; });
    // Blue, 0xFF0000, gives 1; 0x123456 matches nothing and gives -1.
    return named == std::end(NamedColors) ? -1 : int(named - std::begin(NamedColors));
}

// A preview drawn by a function of the dialog's state.
class PreviewBox : public QWidget {
public:
    // The function is kept and runs at each repaint, so what it captures must live as long as this
    // widget.
    PreviewBox(std::function<void(QPainter&, const QRect&)> paint, QWidget* parent)
        : QWidget(parent), paint_(std::move(paint)) {
        setMinimumSize(240, 120);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(palette().color(QPalette::Mid));
        // drawRect paints its right and bottom lines one pixel beyond the given size; taking one
        // off keeps them inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        // The drawing gets the area left by a margin of 6 pixels on each side.
        paint_(painter, rect().adjusted(6, 6, -6, -6));
    }

private:
    std::function<void(QPainter&, const QRect&)> paint_;
};

// The id is the value the option stands for and is read back through checkedId(). The button is
// created without a parent; it gets one from the widget its layout belongs to.
QRadioButton* addOption(QButtonGroup* group, QLayout* layout, const QString& caption, int id) {
    auto* option = new QRadioButton(caption);
    group->addButton(option, id);
    layout->addWidget(option);
    return option;
}

// A read-only box above a list that shows the list's choice and hands the focus to the list.
QLineEdit* choiceBox(QListWidget* list, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setFocusProxy(list);
    // The box changes only through this signal, so it must be connected before setProperties
    // selects the rows.
    QObject::connect(list, &QListWidget::currentTextChanged, box, &QLineEdit::setText);
    return box;
}

// Selects the row with exactly this text and adds it at the end if there is none, so a font or
// size the lists lack is kept rather than replaced by another. Making it current also fills the
// box above the list.
void selectText(QListWidget* list, const QString& text) {
    QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty()) {
        list->addItem(text); // a face or size the lists lack
        found = {list->item(list->count() - 1)};
    }
    list->setCurrentItem(found.first());
}

} // namespace

frmPropText::frmPropText(int fontTab, const TextProperties& properties, const QStringList& fontNames,
                         const QStringList& sizes, tamion::Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter), tabs_(new QTabWidget(this)) {
    setObjectName(QStringLiteral("frmPropText"));
    setWindowTitle(Title);
    tabs_->addTab(alignmentTab(), QStringLiteral("정렬"));
    tabs_->addTab(rotationTab(), QStringLiteral("회전"));
    // The parameter fontTab hides the method of the same name, hence this->.
    tabs_->addTab(this->fontTab(fontNames, sizes), QStringLiteral("글꼴"));
    // All three tabs must exist by now: selecting a font row runs showSample, which reads the
    // controls of every tab through properties().
    setProperties(properties);

    QDialogButtonBox* buttons = okCancelButtons(this, QStringLiteral("확인(&O)"), QStringLiteral("취소(&C)"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(tabs_);
    column->addWidget(buttons);

    const int tab = std::clamp(fontTab, 0, 2);
    tabs_->setCurrentIndex(tab);
    // Marked by hand, because the signal is connected only below, and a first tab that is already
    // current would send none. The tab the dialog opens on therefore counts as seen.
    shown_[tab] = true;
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { shown_[index] = true; });
}

QWidget* frmPropText::alignmentTab() {
    auto* page = new QWidget;
    auto* across = new QGroupBox(QStringLiteral("수평 정렬"), page);
    auto* acrossColumn = new QVBoxLayout(across);
    horizontal_ = new QButtonGroup(page);
    addOption(horizontal_, acrossColumn, QStringLiteral("왼쪽으로 정렬"), 0);
    // The ids follow the stored digits, not the order on screen: 0 is left, 1 right and 2 centre.
    addOption(horizontal_, acrossColumn, QStringLiteral("가운데로 정렬"), 2);
    addOption(horizontal_, acrossColumn, QStringLiteral("오른쪽으로 정렬"), 1);
    auto* down = new QGroupBox(QStringLiteral("수직 정렬"), page);
    auto* downColumn = new QVBoxLayout(down);
    vertical_ = new QButtonGroup(page);
    addOption(vertical_, downColumn, QStringLiteral("위로 정렬"), 0);
    addOption(vertical_, downColumn, QStringLiteral("가운데로 정렬"), 1);
    addOption(vertical_, downColumn, QStringLiteral("아래로 정렬"), 2);
    addOption(vertical_, downColumn, QStringLiteral("양쪽으로 정렬"), 3);
    chkWrap_ = new QCheckBox(QStringLiteral("텍스트 줄넘김"), page);

    // Two short texts, side by side or on two lines, placed as the options say (spread counts as top).
    alignmentPreview_ = new PreviewBox(
        [this](QPainter& painter, const QRect& area) {
            // The sample wording depends on the wrap box, and the line break is put in by hand:
            // wrapped it is two lines, otherwise one.
            const QString first = QStringLiteral("이 문자열은 줄넘김이");
            const QString second =
                chkWrap_->isChecked() ? QStringLiteral("됩니다..") : QStringLiteral("되지 않습니다.");
            const QString text = chkWrap_->isChecked() ? first + u'\n' + second : first + u' ' + second;
            const int across = horizontal_->checkedId();
            const int down = vertical_->checkedId();
            Qt::Alignment alignment = across == 2   ? Qt::AlignHCenter
                                      : across == 1 ? Qt::AlignRight
                                                    : Qt::AlignLeft;
            alignment |= down == 1 ? Qt::AlignVCenter : down == 2 ? Qt::AlignBottom : Qt::AlignTop;
            painter.setPen(Qt::black);
            painter.drawText(area, int(alignment), text);
        },
        page);
    // idToggled also fires when code checks an option, so the preview follows setProperties as
    // well as clicks.
    for (QButtonGroup* group : {horizontal_, vertical_})
        connect(group, &QButtonGroup::idToggled, alignmentPreview_, qOverload<>(&QWidget::update));
    connect(chkWrap_, &QCheckBox::toggled, alignmentPreview_, qOverload<>(&QWidget::update));

    auto* grid = new QGridLayout(page);
    grid->addWidget(across, 0, 0);
    grid->addWidget(down, 0, 1);
    grid->addWidget(chkWrap_, 1, 0, 1, 2);
    grid->addWidget(alignmentPreview_, 2, 0, 1, 2);
    return page;
}

QWidget* frmPropText::rotationTab() {
    auto* page = new QWidget;
    auto* options = new QVBoxLayout;
    degrees_ = new QButtonGroup(page);
    // The id of each of these options is the angle itself, so a click can put it straight into the
    // number box.
    for (int angle : {0, 90, 180, 270})
        addOption(degrees_, options, QStringLiteral("%1 도").arg(angle), angle);
    addOption(degrees_, options, QStringLiteral("기타"), -1);
    udDegree_ = new QSpinBox(page);
    udDegree_->setObjectName(QStringLiteral("udDegree"));
    udDegree_->setRange(0, 9999); // 360 and above are answered with the range message
    options->addWidget(udDegree_);
    options->addStretch(1);
    // idClicked reacts to the user alone. Clicking 90 writes 90 into the box and locks it; an
    // option with a negative id unlocks the box and keeps its number, ready for editing.
    connect(degrees_, &QButtonGroup::idClicked, this, [this](int id) {
        udDegree_->setEnabled(id < 0);
        if (id >= 0) udDegree_->setValue(id);
    });
    connect(udDegree_, &QSpinBox::valueChanged, this, &frmPropText::checkDegree);

    // The renderer draws a sample text object at the chosen angle.
    rotationPreview_ = new PreviewBox(
        [this](QPainter& painter, const QRect& area) {
            constexpr float Twips = 15; // per screen pixel
            DesignDocument sample;
            sample.stock.Width = sample.stock.Height = 1000;
            DesignObject text;
            text.Type = otText;
            // Pixels are turned into document units at 15 each, and the object is inset by a tenth
            // on each side. With the area at 6 and 228 pixels wide, Left is (6 + 22.8) * 15 = 432
            // and Width is 0.8 * 228 * 15 = 2736.
            text.Left = float(area.left() + 0.1 * area.width()) * Twips;
            text.Top = float(area.top() + 0.1 * area.height()) * Twips;
            text.Width = float(0.8 * area.width()) * Twips;
            text.Height = float(0.8 * area.height()) * Twips;
            // While the box holds 360 or more the remainder is drawn: 450 looks like 90.
            text.Tag = qint16(udDegree_->value() % 360);
            text.Tag2 = -1;
            text.Cont = QStringLiteral("0{&굴림,15,bius,0}이 문자열은 회전이\r\n0 되는 문자열입니다.");
            sample.Objects = {text};
            RenderTarget target;
            target.painter = &painter;
            // Must be the same factor as in the conversion above, or the sample would not fit the
            // area.
            target.PixelTwipsX = target.PixelTwipsY = Twips;
            wlDrawLabel(target, sample, RenderData{}, -1, 0, 0);
        },
        page);
    rotationPreview_->setMinimumSize(240, 240);
    connect(udDegree_, &QSpinBox::valueChanged, rotationPreview_, qOverload<>(&QWidget::update));

    auto* row = new QHBoxLayout(page);
    row->addLayout(options);
    row->addWidget(rotationPreview_, 1);
    return page;
}

QWidget* frmPropText::fontTab(const QStringList& fontNames, const QStringList& sizes) {
    auto* page = new QWidget;
    lstFontName_ = new QListWidget(page);
    lstFontName_->setObjectName(QStringLiteral("lstFontName"));
    lstFontName_->addItems(fontNames);
    lstFontStyle_ = new QListWidget(page);
    lstFontStyle_->setObjectName(QStringLiteral("lstFontStyle"));
    lstFontStyle_->addItems(FontStyles);
    lstFontSize_ = new QListWidget(page);
    lstFontSize_->setObjectName(QStringLiteral("lstFontSize"));
    lstFontSize_->addItems(sizes);
    txtFontName_ = choiceBox(lstFontName_, page);
    txtFontStyle_ = choiceBox(lstFontStyle_, page);
    txtFontSize_ = choiceBox(lstFontSize_, page);

    auto* effects = new QGroupBox(QStringLiteral("효과"), page);
    auto* effectsColumn = new QVBoxLayout(effects);
    chkStrikeOut_ = new QCheckBox(QStringLiteral("취소선(&S)"), effects);
    chkUnderline_ = new QCheckBox(QStringLiteral("밑줄(&U)"), effects);
    effectsColumn->addWidget(chkStrikeOut_);
    effectsColumn->addWidget(chkUnderline_);
    cboColor_ = new QComboBox(effects);
    cboColor_->setObjectName(QStringLiteral("cboColor"));
    // Added in table order, so an index in the box is also an index in NamedColors, with the entry
    // for other colours following at OtherColor.
    for (const NamedColor& color : NamedColors)
        cboColor_->addItem(QString::fromUtf8(color.name));
    cboColor_->addItem(QStringLiteral("기타"));
    // activated is sent for a choice by the user, even of the entry already shown, and not for
    // setCurrentIndex. chooseColor can therefore set the index without calling itself again.
    connect(cboColor_, &QComboBox::activated, this, &frmPropText::chooseColor);
    effectsColumn->addWidget(new QLabel(QStringLiteral("색상"), effects));
    effectsColumn->addWidget(cboColor_);

    lblSample_ = new QLabel(QStringLiteral("글꼴 유형입니다."), page);
    lblSample_->setObjectName(QStringLiteral("lblSample"));
    lblSample_->setAlignment(Qt::AlignCenter);
    lblSample_->setMinimumHeight(60);
    lblSample_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // The label has to exist before these connections, since showSample writes to it.
    for (QListWidget* list : {lstFontName_, lstFontStyle_, lstFontSize_})
        connect(list, &QListWidget::currentRowChanged, this, &frmPropText::showSample);
    for (QCheckBox* box : {chkStrikeOut_, chkUnderline_})
        connect(box, &QCheckBox::toggled, this, &frmPropText::showSample);

    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("글꼴 이름"), page), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("글꼴 유형"), page), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("크기"), page), 0, 2);
    grid->addWidget(txtFontName_, 1, 0);
    grid->addWidget(txtFontStyle_, 1, 1);
    grid->addWidget(txtFontSize_, 1, 2);
    grid->addWidget(lstFontName_, 2, 0);
    grid->addWidget(lstFontStyle_, 2, 1);
    grid->addWidget(lstFontSize_, 2, 2);
    grid->addWidget(effects, 3, 0);
    grid->addWidget(lblSample_, 3, 1, 1, 2);
    grid->setColumnStretch(0, 2);
    return page;
}

void frmPropText::setProperties(const TextProperties& p) {
    // The character '1' is right and '2' is centre; anything else counts as left.
    horizontal_->button(p.alignment == u'1' ? 1 : p.alignment == u'2' ? 2 : 0)->setChecked(true);
    // The clamp keeps the id among the four existing options, since button() returns null for an
    // unknown one.
    vertical_->button(std::clamp(p.verticalAlignment, 0, 3))->setChecked(true);
    chkWrap_->setChecked(p.wrap);
    // Brings any angle into 0 to 359. The remainder of a negative number is negative in C++, so
    // 360 is added: -90 becomes 270, and 450 becomes 90.
    const int angle = ((p.angle % 360) + 360) % 360;
    QAbstractButton* option = degrees_->button(angle % 90 == 0 ? angle : -1);
    option->setChecked(true);
    udDegree_->setValue(angle);
    udDegree_->setEnabled(degrees_->checkedId() < 0);
    selectText(lstFontName_, p.font.fontName);
    // Bold alone selects row 1, italic alone row 2, both row 3.
    lstFontStyle_->setCurrentRow(int(p.font.bold) + 2 * int(p.font.italic));
    // The text has to match the list entries: 10 is looked up as "10" and 10.5 as "10.5".
    selectText(lstFontSize_, QString::number(p.font.size));
    chkStrikeOut_->setChecked(p.font.strikeOut);
    chkUnderline_->setChecked(p.font.underline);
    color_ = p.font.color;
    cboColor_->setCurrentIndex(namedColorIndex(color_));
    // The colour is set after the lists and sends no signal that reaches showSample, so the sample
    // is refreshed once more.
    showSample();
}

TextProperties frmPropText::properties() const {
    TextProperties p;
    // Id 2 becomes the character '2', the reverse of setProperties.
    p.alignment = QChar(u'0' + horizontal_->checkedId());
    p.verticalAlignment = vertical_->checkedId();
    p.wrap = chkWrap_->isChecked();
    p.angle = qint16(udDegree_->value() % 360);
    p.font.fontName = txtFontName_->text();
    // Without a selected row currentRow() is -1, which is taken as the normal style. The low bit
    // of the row is bold, the next one italic.
    const int style = std::max(0, lstFontStyle_->currentRow());
    p.font.bold = style & 1;
    p.font.italic = style & 2;
    p.font.size = txtFontSize_->text().toFloat();
    p.font.strikeOut = chkStrikeOut_->isChecked();
    p.font.underline = chkUnderline_->isChecked();
    // Taken from color_, because the colour box is empty for a colour without a name.
    p.font.color = color_;
    return p;
}

// One digit per tab in the order alignment, rotation, font. Opened on the font tab with a visit to
// rotation, it gives "011".
QString frmPropText::shownTabs() const {
    QString tabs;
    for (bool shown : shown_)
        tabs += shown ? u'1' : u'0';
    return tabs;
}

void frmPropText::checkDegree() {
    if (udDegree_->value() < 360) return;
    prompter_.message(QStringLiteral("숫자가 너무 큽니다.\r\n0 부터 359 사이의 숫자를 입력하십시요"),
                      tamion::MsgIcon::Error, QStringLiteral("범위 오류"));
    // Setting 0 sends valueChanged again and enters this method a second time; the test at the top
    // ends that call, so the message is not repeated.
    udDegree_->setValue(0);
}

void frmPropText::chooseColor(int index) {
    if (index < OtherColor) {
        color_ = NamedColors[index].value;
    } else {
        // The picker opens on the present colour.
        const QColor chosen = QColorDialog::getColor(colorFromRgb(color_), this, QStringLiteral("색상"));
        if (chosen.isValid()) color_ = rgbFromColor(chosen); // a cancel keeps the colour
        // Moves the box off the entry for other colours: to a name if the picked colour has one,
        // else to empty. The same happens after a cancel, for the colour that was kept.
        cboColor_->setCurrentIndex(namedColorIndex(color_));
    }
    showSample();
}

void frmPropText::showSample() {
    const TextProperties p = properties();
    QFont font(p.font.fontName);
    // setPointSizeF needs a size above zero, so 10 is used for a text that gives none.
    font.setPointSizeF(p.font.size > 0 ? p.font.size : 10);
    font.setBold(p.font.bold);
    font.setItalic(p.font.italic);
    font.setUnderline(p.font.underline);
    font.setStrikeOut(p.font.strikeOut);
    lblSample_->setFont(font);
    QPalette palette = lblSample_->palette();
    palette.setColor(QPalette::WindowText, colorFromRgb(p.font.color));
    lblSample_->setPalette(palette);
}

QString wlFontStyleMod(int fontTab, TextProperties& properties, const QStringList& fontNames,
                       const QStringList& sizes, tamion::Prompter& prompter, QWidget* parent) {
    frmPropText dialog(fontTab, properties, fontNames, sizes, prompter, parent);
    // A cancel reports no tab as seen and leaves the properties unchanged.
    if (dialog.exec() != QDialog::Accepted) return QStringLiteral("000");
    const TextProperties chosen = dialog.properties();
    const QString taken = dialog.shownTabs();
    // Copied whichever tabs were seen; if untouched, it is the value setProperties put in, held
    // within 0 to 3.
    properties.verticalAlignment = chosen.verticalAlignment;
    // The rest is copied only for tabs that were seen, so the font of a text stays exactly as it
    // was when only its rotation was looked at.
    if (taken[0] == u'1') {
        properties.alignment = chosen.alignment;
        properties.wrap = chosen.wrap;
    }
    if (taken[1] == u'1') properties.angle = chosen.angle;
    if (taken[2] == u'1') properties.font = chosen.font;
    return taken;
}

} // namespace drenvik
