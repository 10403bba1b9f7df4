/*
 * Lets the user arrange fields, texts and pictures on a drawing of one label. load() turns the
 * layout items into LabelElement widgets on surface_, and store() turns them back into items for
 * the accepted and saveRequested signals. The elements are kept in elements_ by number, whose
 * range tells data fields, texts and pictures apart; selected_ holds such a number, or 0 for none.
 * A data field is either on the label or in the list beside it, so placing and deleting move it
 * between the two. Format changes go through changeSelected(), and refreshCommands() then matches
 * the buttons to the state.
 */
#include "widgets/LabelEditor.h"

#include "core/DataLine.h"
#include "prompt/Prompter.h"
#include "widgets/ColorPalette.h"
#include "widgets/LabelElement.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kestal {

namespace {

// Place and size of a new element in twips. The height fits the 9 point size the editor starts
// with: 9 * 20 + 30 = 210, the same rule that applySize uses.
constexpr float NewLeft = 65;
constexpr float NewTop = 65;
constexpr float NewWidth = 2880;
constexpr float NewHeight = 210;

const QString PictureFilter = QStringLiteral(
    "비트맵 파일(*.BMP)|*.bmp;*.BMP|JPEG 파일(*.JPG)|*.jpg;*.JPG;*.jpeg|GIF 파일(*.GIF)|*.gif;*.GIF|"
    "PNG 파일(*.PNG)|*.png;*.PNG|");

// The font faces the control's labels name, first in the font box, then every face of the screen.
QStringList fontChoices() {
    QStringList faces{QStringLiteral("굴림체"), QStringLiteral("굴림"),   QStringLiteral("돋움체"),
                      QStringLiteral("돋움"),   QStringLiteral("바탕체"), QStringLiteral("바탕"),
                      QStringLiteral("궁서체"), QStringLiteral("궁서")};
    // The contains() check keeps a face that is installed under one of the names above from
    // showing up twice.
    for (const QString& family : QFontDatabase::families())
        if (!faces.contains(family)) faces.append(family);
    return faces;
}

QString toggleStyle(bool on) {
    return on ? QStringLiteral("QToolButton { background: #FFC0C0; }") // &HC0C0FF as RGB
              : QStringLiteral("QToolButton { background: white; }");
}

// The colour has red in its lowest byte, then green, then blue: 0x0000FF gives rgb(255, 0, 0), and
// 0xC0C0FF gives rgb(255, 192, 192).
QString swatchStyle(quint32 colour) {
    return QStringLiteral("QToolButton { background: rgb(%1, %2, %3); border: 1px solid gray; }")
        .arg(colour & 0xFF)
        .arg((colour >> 8) & 0xFF)
        .arg((colour >> 16) & 0xFF);
}

} // namespace

// The element geometry is kept in twips and drawn in pixels; twipsPerPixel_ converts between them,
// 1440 / 96 = 15 at 96 dpi.
LabelEditor::LabelEditor(tamion::Prompter& prompter, QWidget* parent)
    : QWidget(parent), Label3(new QLabel(QStringLiteral("라벨 용지 이름"), this)),
      lstprLbl(new QListWidget(this)), cmdPlaceField(new QToolButton(this)),
      cmdNewText(new QToolButton(this)), cmdNewPicture(new QToolButton(this)),
      cmdDelete(new QPushButton(QStringLiteral("지우기"), this)),
      cmdClear(new QPushButton(QStringLiteral("전체지우기"), this)),
      Text2(new QLineEdit(QStringLiteral("문자를 입력하세요"), this)), cboFont(new QComboBox(this)),
      cboFontSize(new QComboBox(this)), lblFontColor(new QToolButton(this)), lblColor(new QToolButton(this)),
      cmdOk(new QPushButton(QStringLiteral("확인"), this)),
      cmdCancel(new QPushButton(QStringLiteral("취소"), this)),
      cmdSave(new QPushButton(QStringLiteral("파일에 저장"), this)), prompter_(prompter),
      twipsPerPixel_(1440.0 / logicalDpiX()), area_(new QScrollArea(this)), surface_(new QWidget) {
    setObjectName(QStringLiteral("fraSection1"));
    Label3->setObjectName(QStringLiteral("Label3"));
    lstprLbl->setObjectName(QStringLiteral("lstprLbl"));
    Text2->setObjectName(QStringLiteral("Text2"));
    cboFont->setObjectName(QStringLiteral("Combo20"));
    cboFontSize->setObjectName(QStringLiteral("Combo21"));

    const auto picture = [this](QToolButton* button, QStyle::StandardPixmap pixmap, const QString& name,
                                const QString& tip) {
        button->setObjectName(name);
        button->setIcon(style()->standardIcon(pixmap));
        button->setToolTip(tip);
    };
    picture(cmdPlaceField, QStyle::SP_ArrowRight, QStringLiteral("Command20"), QStringLiteral("필드 놓기"));
    picture(cmdNewText, QStyle::SP_FileIcon, QStringLiteral("Command10"), QStringLiteral("문자 넣기"));
    picture(cmdNewPicture, QStyle::SP_DirOpenIcon, QStringLiteral("Command11"), QStringLiteral("그림 넣기"));
    cmdDelete->setObjectName(QStringLiteral("Command21"));
    cmdClear->setObjectName(QStringLiteral("Command22"));
    cmdOk->setObjectName(QStringLiteral("cmdLabelEdit0"));
    cmdCancel->setObjectName(QStringLiteral("cmdLabelEdit1"));
    cmdSave->setObjectName(QStringLiteral("cmdLabelSave"));

    cboFont->setEditable(true);
    cboFont->addItems(fontChoices());
    cboFont->setCurrentText(QStringLiteral("굴림체"));
    cboFontSize->setEditable(true);
    cboFontSize->addItems({"9", "10", "12", "14", "16", "20", "24", "36"});
    cboFontSize->setCurrentText(QStringLiteral("9"));

    const QStringList styleTips{QStringLiteral("굵게"), QStringLiteral("기울임"), QStringLiteral("밑줄"),
                                QStringLiteral("취소선")};
    auto* styles = new QHBoxLayout;
    // The order bold, italic, underline, strikethrough is shared by the tips, these faces, the
    // click handlers and showSelectionFont(). A change in one place must be made in the others.
    for (int i = 0; i < 4; ++i) {
        auto* toggle = new QToolButton(this);
        toggle->setObjectName(QStringLiteral("lblFont%1").arg(i));
        toggle->setText(QStringLiteral("가"));
        toggle->setToolTip(styleTips.at(i));
        QFont face = toggle->font();
        face.setBold(i == 0);
        face.setItalic(i == 1);
        face.setUnderline(i == 2);
        face.setStrikeOut(i == 3);
        toggle->setFont(face);
        toggle->setStyleSheet(toggleStyle(false));
        lblFont.append(toggle);
        styles->addWidget(toggle);
    }
    lblFontColor->setObjectName(QStringLiteral("lblFontColor"));
    lblFontColor->setText(QStringLiteral("색"));
    lblColor->setObjectName(QStringLiteral("lblColor"));
    lblColor->setFixedSize(22, 22);
    lblColor->setToolTip(QStringLiteral("이 색을 칠합니다"));
    setSwatch(0);
    styles->addWidget(lblFontColor);
    styles->addWidget(lblColor);
    styles->addStretch(1);

    surface_->setObjectName(QStringLiteral("workingSurface"));
    // The rule names the surface by its object name, so the white background does not pass down to
    // the elements lying on it.
    surface_->setStyleSheet(QStringLiteral("#workingSurface { background: white; }"));
    // The scroll area takes ownership of surface_, which was created without a parent.
    area_->setWidget(surface_);
    area_->setAlignment(Qt::AlignCenter);
    area_->setBackgroundRole(QPalette::Dark);

    auto* tools = new QHBoxLayout;
    tools->addWidget(cmdPlaceField);
    tools->addWidget(cmdNewText);
    tools->addWidget(cmdNewPicture);
    tools->addStretch(1);
    tools->addWidget(cmdDelete);
    tools->addWidget(cmdClear);

    auto* fields = new QGroupBox(QStringLiteral("필드결합"), this);
    auto* fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->addWidget(lstprLbl);

    auto* format = new QGridLayout;
    format->addWidget(new QLabel(QStringLiteral("문자입력"), this), 0, 0);
    format->addWidget(Text2, 0, 1);
    format->addWidget(new QLabel(QStringLiteral("글꼴"), this), 1, 0);
    format->addWidget(cboFont, 1, 1);
    format->addWidget(new QLabel(QStringLiteral("크기"), this), 2, 0);
    format->addWidget(cboFontSize, 2, 1);
    format->addLayout(styles, 3, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);

    auto* side = new QVBoxLayout;
    side->addWidget(fields, 1);
    side->addLayout(format);
    side->addLayout(buttons);

    auto* left = new QVBoxLayout;
    left->addWidget(Label3);
    left->addWidget(area_, 1);
    left->addLayout(tools);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 62);
    layout->addLayout(side, 38);

    connect(lstprLbl, &QListWidget::itemDoubleClicked, this, &LabelEditor::placeField);
    connect(lstprLbl, &QListWidget::currentItemChanged, this, &LabelEditor::refreshCommands);
    connect(cmdPlaceField, &QToolButton::clicked, this, &LabelEditor::placeField);
    connect(cmdNewText, &QToolButton::clicked, this, &LabelEditor::newText);
    connect(cmdNewPicture, &QToolButton::clicked, this, &LabelEditor::newPicture);
    connect(cmdDelete, &QPushButton::clicked, this, &LabelEditor::deleteSelected);
    connect(cmdClear, &QPushButton::clicked, this, &LabelEditor::clearSurface);
    // textEdited reports typing and not setText(), so showing an element's text in the box does
    // not write it back. Fields and pictures are left alone.
    connect(Text2, &QLineEdit::textEdited, this, [this](const QString& text) {
        LabelElement* element = this->element(selected_);
        if (!element || !element->isText()) return;
        TemplateItem item = element->item();
        item.text = text;
        element->setItem(item);
    });
    const auto applyFont = [this] {
        // An emptied font box is ignored, so an element can't lose its face this way.
        const QString face = cboFont->currentText().trimmed();
        if (!face.isEmpty()) changeSelected([&](TemplateItem& item) { item.fontName = face; });
    };
    connect(cboFont, &QComboBox::activated, this, applyFont);
    connect(cboFont->lineEdit(), &QLineEdit::returnPressed, this, applyFont);
    const auto applySize = [this] {
        bool ok = false;
        // The C locale reads "10.5" with a point whatever the system's language, and
        // showSelectionFont() writes the size in the same form. Text that is no number, zero and
        // negative sizes are ignored.
        const float size = QLocale::c().toFloat(cboFontSize->currentText().trimmed(), &ok);
        if (!ok || size <= 0) return;
        changeSelected([&](TemplateItem& item) {
            item.fontSize = size;
            // The height follows the size, at 20 twips to the point plus 30 for room: 12 points
            // give 12 * 20 + 30 = 270.
            item.height = size * 20 + 30;
        });
    };
    connect(cboFontSize, &QComboBox::activated, this, applySize);
    connect(cboFontSize->lineEdit(), &QLineEdit::returnPressed, this, applySize);
    for (int i = 0; i < 4; ++i) {
        // Each toggle flips its own flag; its background is then redrawn by showSelectionFont()
        // through changeSelected().
        connect(lblFont.at(i), &QToolButton::clicked, this, [this, i] {
            changeSelected([i](TemplateItem& item) {
                bool* styles[] = {&item.bold, &item.italic, &item.underline, &item.strikethrough};
                *styles[i] = !*styles[i];
            });
        });
    }
    connect(lblFontColor, &QToolButton::clicked, this, &LabelEditor::openPalette);
    // Applies the colour last picked in the palette again, black until one has been picked.
    connect(lblColor, &QToolButton::clicked, this,
            [this] { changeSelected([this](TemplateItem& item) { item.colour = swatch_; }); });
    // The editor does not close itself: it hands out the layout and leaves switching back to
    // whoever receives the signal.
    connect(cmdOk, &QPushButton::clicked, this, [this] { emit accepted(store()); });
    connect(cmdCancel, &QPushButton::clicked, this, &LabelEditor::cancelled);
    connect(cmdSave, &QPushButton::clicked, this, [this] { emit saveRequested(store()); });
    refreshCommands();
}

void LabelEditor::load(const TemplateStock& stock, const QList<TemplateItem>& items) {
    Label3->setText(stock.displayName());
    // The old elements must go before new ones are added, because the counters start at 0 again
    // and the same numbers are given out anew.
    clearSurface();
    // TenthMmTwips takes the label size to twips, and the division takes it on to whole pixels.
    surface_->setFixedSize(qRound(stock.labelWidth * TenthMmTwips / twipsPerPixel_),
                           qRound(stock.labelHeight * TenthMmTwips / twipsPerPixel_));
    // Pictures are created first, since a widget created later lies above its earlier siblings:
    // texts and fields stay visible on top of a picture.
    for (const TemplateItem& item : items)
        if (item.kind == ItemKind::Picture) addElement(FirstPictureElement + pictureCounter_++, item);
    QList<int> placed;
    for (const TemplateItem& item : items) {
        if (item.kind == ItemKind::Field) {
            const int number = dataFieldNumber(item.text);
            addElement(number, item);
            placed.append(number);
        } else if (item.kind == ItemKind::Text) {
            addElement(FirstTextElement + textCounter_++, item);
        }
    }
    // clearSurface() has put the full set of fields into the list; this fills it again without
    // those now on the label.
    refillFieldList(placed);
    refreshCommands();
}

// The kind is set from the element and not taken from its item. Pictures are put at the end of the
// result, which load() can take in any position because it reads them in a pass of their own.
QList<TemplateItem> LabelEditor::store() const {
    QList<TemplateItem> items;
    QList<TemplateItem> pictures;
    for (const auto& [number, element] : elements_) {
        TemplateItem item = element->item();
        if (element->isPicture()) {
            item.kind = ItemKind::Picture;
            pictures.append(item);
        } else {
            item.kind = element->isText() ? ItemKind::Text : ItemKind::Field;
            items.append(item);
        }
    }
    return items + pictures;
}

// Null for a number that is not on the label. The callers use this to find out whether selected_
// still stands for an element.
LabelElement* LabelEditor::element(int number) const {
    const auto found = elements_.find(number);
    return found == elements_.end() ? nullptr : found->second;
}

QList<LabelElement*> LabelEditor::elements() const {
    QList<LabelElement*> all;
    for (const auto& [number, element] : elements_)
        all.append(element);
    return all;
}

// elements_ and selected_ are reset before the list is refilled: clearing the list can call
// refreshCommands() through currentItemChanged, which would otherwise look up deleted elements.
void LabelEditor::clearSurface() {
    for (const auto& [number, element] : elements_)
        delete element;
    elements_.clear();
    selected_ = 0;
    textCounter_ = 0;
    pictureCounter_ = 0;
    refillFieldList({});
    refreshCommands();
}

// Field numbers count from 1, but the entry stores the number less 1, which is also the index of
// its name. Field 3 is stored as 2, and placeField() adds the 1 back.
void LabelEditor::refillFieldList(const QList<int>& placed) {
    lstprLbl->clear();
    for (int number = 1; number <= DataFieldCount; ++number) {
        if (placed.contains(number)) continue;
        auto* entry = new QListWidgetItem(dataFieldNames().at(number - 1), lstprLbl);
        entry->setData(Qt::UserRole, number - 1);
    }
}

// `number` must not be in use, as it becomes the key in elements_. The caller chooses it from the
// right range and raises the counter.
LabelElement* LabelEditor::addElement(int number, const TemplateItem& item) {
    auto* element = new LabelElement(number, item, twipsPerPixel_, surface_);
    elements_[number] = element;
    // A child added to a parent that is already visible stays hidden until it is shown.
    element->show();
    connect(element, &LabelElement::pressed, this, &LabelEditor::select);
    connect(element, &LabelElement::released, this, [this](LabelElement* released) {
        // The text box is filled on release; a picture has no text to show and empties it.
        Text2->setText(released->isPicture() ? QString() : released->item().text);
    });
    connect(element, &LabelElement::doubleClicked, this, [this](LabelElement* clicked) {
        if (clicked->isPicture()) choosePicture(clicked);
    });
    return element;
}

// Accepts null, which just ends the selection. The previous element is unmarked first, so pressing
// the selected element again leaves it marked.
void LabelEditor::select(LabelElement* element) {
    if (LabelElement* previous = this->element(selected_)) previous->setSelected(false);
    selected_ = element ? element->number() : 0;
    if (element) element->setSelected(true);
    showSelectionFont();
    refreshCommands();
}

void LabelEditor::refreshCommands() {
    // Each command is on only when it has something to act on.
    cmdPlaceField->setEnabled(lstprLbl->currentItem() != nullptr);
    // textCounter_ counts the numbers given out since the last clearing, and deleting a text does
    // not lower it. Past this limit a text would get a number from the range of the pictures.
    cmdNewText->setEnabled(textCounter_ < FirstPictureElement - FirstTextElement);
    cmdDelete->setEnabled(element(selected_) != nullptr);
    cmdClear->setEnabled(!elements_.empty());
    const bool formats = selectedTextOrField() != nullptr;
    for (QWidget* format : std::initializer_list<QWidget*>{cboFont, cboFontSize, lblFontColor, lblColor})
        format->setEnabled(formats);
    for (QToolButton* toggle : lblFont)
        toggle->setEnabled(formats);
    const LabelElement* selected = element(selected_);
    // Read-only for a field as well, since its text is the name that load() uses to find its
    // number.
    Text2->setReadOnly(!selected || !selected->isText());
}

// With a picture or nothing selected, the boxes keep the last values. Setting the combo boxes from
// code does not emit activated, so nothing is written back to the element.
void LabelEditor::showSelectionFont() {
    const LabelElement* element = selectedTextOrField();
    if (!element) return;
    const TemplateItem& item = element->item();
    cboFont->setCurrentText(item.fontName);
    cboFontSize->setCurrentText(QLocale::c().toString(item.fontSize));
    const bool styles[] = {item.bold, item.italic, item.underline, item.strikethrough};
    for (int i = 0; i < 4; ++i)
        lblFont.at(i)->setStyleSheet(toggleStyle(styles[i]));
}

LabelElement* LabelEditor::selectedTextOrField() const {
    LabelElement* element = this->element(selected_);
    return element && !element->isPicture() ? element : nullptr;
}

// Works on a copy and gives it back through setItem(), so the element learns of the change. Does
// nothing when a picture or no element is selected.
void LabelEditor::changeSelected(const std::function<void(TemplateItem&)>& change) {
    LabelElement* element = selectedTextOrField();
    if (!element) return;
    TemplateItem item = element->item();
    change(item);
    element->setItem(item);
    showSelectionFont();
}

void LabelEditor::placeField() {
    const QListWidgetItem* entry = lstprLbl->currentItem();
    if (!entry) return;
    // Read before the entry is deleted below. A stored 2 gives number 3, whose name is at index 2.
    const int number = entry->data(Qt::UserRole).toInt() + 1;
    TemplateItem item;
    item.kind = ItemKind::Field;
    item.text = dataFieldNames().at(number - 1);
    item.left = NewLeft;
    item.top = NewTop;
    item.width = NewWidth;
    item.height = NewHeight;
    // Deleting the entry also takes it out of the list, so the same field can't be placed a second
    // time.
    delete entry;
    select(addElement(number, item));
}

void LabelEditor::newText() {
    // Checked here as well as in refreshCommands(), so that the numbers stay below those of the
    // pictures however the call is made.
    if (textCounter_ >= FirstPictureElement - FirstTextElement) return;
    TemplateItem item;
    item.kind = ItemKind::Text;
    item.text = QStringLiteral("문자를 입력하세요.");
    item.left = NewLeft;
    item.top = NewTop;
    item.width = NewWidth;
    item.height = NewHeight;
    select(addElement(FirstTextElement + textCounter_++, item));
}

void LabelEditor::newPicture() {
    TemplateItem item;
    item.kind = ItemKind::Picture;
    item.left = NewLeft;
    item.top = NewTop;
    item.width = NewWidth;
    item.height = NewWidth / 2;
    const int number = FirstPictureElement + pictureCounter_;
    // The element is added before a file is chosen, because choosePicture() writes the image into
    // an existing element.
    LabelElement* element = addElement(number, item);
    if (!choosePicture(element)) {
        // Without an image the new element is taken back. pictureCounter_ has not been raised yet,
        // so the next picture gets this number, and the earlier selection is still in place.
        elements_.erase(number);
        delete element;
        refreshCommands();
        return;
    }
    ++pictureCounter_;
    select(element);
}

// Also serves a double-click on a picture already placed. On false, after a cancel or an
// unreadable file, the element keeps what it had; on success the image alone is replaced, not the
// position or size.
bool LabelEditor::choosePicture(LabelElement* element) {
    tamion::FileRequest request;
    request.title = QStringLiteral("그림 파일 선택");
    request.filter = PictureFilter;
    request.defaultSuffix = QStringLiteral("BMP");
    const auto answer = prompter_.openFile(request);
    if (!answer) return false;
    QImageReader reader(answer->path);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        prompter_.message(QStringLiteral("그림 파일을 읽을 수 없습니다.\n%1").arg(answer->path),
                          tamion::MsgIcon::Error, QStringLiteral("그림 파일 선택"));
        return false;
    }
    TemplateItem item = element->item();
    item.picture = picture;
    element->setItem(item);
    return true;
}

void LabelEditor::deleteSelected() {
    LabelElement* element = this->element(selected_);
    if (!element) return;
    const int number = selected_;
    // The element leaves elements_ and the selection before it is deleted, so that
    // refreshCommands() finds no pointer to it.
    elements_.erase(number);
    selected_ = 0;
    delete element;
    refreshCommands();
    // Texts and pictures have numbers above the data fields and are simply gone; a field goes back
    // into the list.
    if (number > DataFieldCount) return;
    // Back into the field list at its place in the field order.
    int row = 0;
    // With 0, 1 and 4 in the list, deleting field 3 looks for 2: the search stops at row 2, and
    // the entry goes in before 4.
    while (row < lstprLbl->count() && lstprLbl->item(row)->data(Qt::UserRole).toInt() < number - 1)
        ++row;
    // Created without the list as parent, which would append it at the end before insertItem()
    // could place it.
    auto* entry = new QListWidgetItem(dataFieldNames().at(number - 1));
    entry->setData(Qt::UserRole, number - 1);
    lstprLbl->insertItem(row, entry);
}

void LabelEditor::openPalette() {
    if (!selectedTextOrField()) return;
    auto* palette = new ColorPalette(twipsPerPixel_, this);
    // Opens below the colour button with a gap of 15 twips, which is one pixel at 96 dpi. The
    // position is in screen coordinates.
    palette->move(lblFontColor->mapToGlobal(QPoint(0, lblFontColor->height() + qRound(15 / twipsPerPixel_))));
    connect(palette, &ColorPalette::chosen, this, [this](quint32 colour) {
        // The colour is kept in the swatch as well, so that lblColor can give it to other elements
        // without opening the palette again.
        setSwatch(colour);
        changeSelected([colour](TemplateItem& item) { item.colour = colour; });
    });
    palette->show();
}

// Sets the stored colour and the button's background together, so the button shows the colour that
// a click on it applies.
void LabelEditor::setSwatch(quint32 colour) {
    swatch_ = colour;
    lblColor->setStyleSheet(swatchStyle(colour));
}

} // namespace kestal
