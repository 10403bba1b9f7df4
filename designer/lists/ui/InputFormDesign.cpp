/*
 * Drives the form designer from a frame of tools: fields, texts and pictures are inserted as new
 * elements, font controls restyle the chosen one, and designs are loaded from and saved to the
 * list's database. Designer signals come back to refresh the controls and the shown name and to
 * open the caption prompt. enter must succeed first, as it prepares the form tables and fills the
 * field list. name_ is the stored name, empty for a new design, while the designer's changed flag
 * decides whether confirmUnsaved asks.
 */
#include "lists/ui/InputFormDesign.h"

#include "db/Database.h"
#include "editor/ColorSwatch.h"
#include "lists/InputFormLayout.h"
#include "lists/ListLink.h"
#include "lists/ListPicker.h"
#include "lists/SourceKinds.h"
#include "lists/ui/FormDesigner.h"
#include "lists/ui/FormSurface.h"
#include "lists/ui/NamedWidget.h"
#include "prompt/Prompter.h"

#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace drenvik {

using namespace tamion;
using namespace tamion::db;

namespace {

const QString ChooseErrorText = QStringLiteral("입력 형식 디자인이 없거나, 오류가 발생했습니다.");
const QString ChooseErrorTitle = QStringLiteral("입력 형식 디자인 선택 오류");
const QString NewDesignName = QStringLiteral("새 디자인");

// Every type other than memo and long binary becomes a one-line text field.
qint16 kindForField(FieldType type) {
    if (type == FieldType::Memo) return ieMemoField;
    if (type == FieldType::LongBinary) return iePictureField;
    return ieTextField;
}

// A picture's natural size in twips, made smaller to fit 4500 twips on its longer side.
QSizeF pictureTwips(const QByteArray& bytes) {
    // A pixel counts as 15 twips: 600 x 200 pixels give 9000 x 3000, which is scaled to 4500 x
    // 1500, while 100 x 80 pixels stay at 1500 x 1200.
    QSizeF size = QSizeF(QImage::fromData(bytes).size()) * 15;
    // Bytes that decode to no image have an empty size and get a square of 1500 twips.
    if (size.isEmpty()) return {1500, 1500};
    if (std::max(size.width(), size.height()) > 4500) size.scale(4500, 4500, Qt::KeepAspectRatio);
    return size;
}

} // namespace

InputFormDesign::InputFormDesign(ListLink& list, ListPicker& picker, QWidget* window)
    : QObject(window), list_(list), picker_(picker) {
    // The designer has to exist before the frame is built, because buildFrame reads its font for
    // the font list.
    designer_ = new FormDesigner(window);
    buildFrame(window);
    connect(designer_, &FormDesigner::selectionChanged, this, &InputFormDesign::showSelection);
    connect(designer_, &FormDesigner::changedChanged, this, &InputFormDesign::showName);
    connect(designer_, &FormDesigner::captionEditRequested, this, &InputFormDesign::editCaption);
}

void InputFormDesign::buildFrame(QWidget* window) {
    frame_ = new QGroupBox(QStringLiteral("입력폼 만들기"), window);
    frame_->setObjectName(QStringLiteral("fraDesign"));
    auto* column = new QVBoxLayout(frame_);
    const auto button = [this](const char* name, const QString& caption, std::function<void()> command) {
        auto* b = namedButton<QPushButton>(frame_, name, caption);
        // Clicking a tool leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        // With this object as the connection's context, the command is disconnected when the
        // object is destroyed.
        connect(b, &QPushButton::clicked, this, std::move(command));
        return b;
    };
    lblFormName_ = new QLabel(frame_);
    lblFormName_->setObjectName(QStringLiteral("lblFormName"));
    QFont underlined = lblFormName_->font();
    underlined.setUnderline(true);
    lblFormName_->setFont(underlined);
    column->addWidget(lblFormName_);
    column->addWidget(button("cmdSelectDesign", QStringLiteral("디자인 선택"), [this] { selectDesign(); }));
    column->addWidget(button("cmdSaveAs", QStringLiteral("다른 이름으로 저장"), [this] { saveAs(); }));
    lstFields_ = new QListWidget(frame_);
    lstFields_->setObjectName(QStringLiteral("lstFields"));
    // The clicked item is not passed on: insertField takes the list's current item, as it does for
    // the insert button.
    connect(lstFields_, &QListWidget::itemDoubleClicked, this, &InputFormDesign::insertField);
    column->addWidget(lstFields_, 1);
    column->addWidget(button("cmdInsertField", QStringLiteral("선택 필드 삽입"), [this] { insertField(); }));
    column->addWidget(button("cmdInsertText", QStringLiteral("문자열 삽입"), [this] { insertText(); }));
    column->addWidget(button("cmdInsertPicture", QStringLiteral("그림 삽입"), [this] { insertPicture(); }));
    column->addWidget(
        button("cmdInsertBackground", QStringLiteral("배경 삽입"), [this] { insertBackground(); }));

    cboFontName_ = new QComboBox(frame_);
    cboFontName_->setObjectName(QStringLiteral("cboFontName"));
    QStringList families = QFontDatabase::families();
    std::sort(families.begin(), families.end());
    cboFontName_->addItems(families);
    // findText gives -1 for a family that is not listed, and the maximum turns that into the first
    // entry.
    cboFontName_->setCurrentIndex(std::max(0, cboFontName_->findText(designer_->font().family())));
    // activated is sent for the user's choices only, so showSelection can set the combo box
    // without restyling the element it has just read.
    connect(cboFontName_, &QComboBox::activated, this, [this] {
        const QString family = cboFontName_->currentText();
        designer_->changeSelected([&](InputElement& e) {
            if (!e.hasFont()) return;
            e.FontName = family;
            // Measured after the new family is stored, since captionWidth uses the element's own
            // font. Other kinds keep their width.
            if (e.Type == ieCaption) e.Width = float(designer_->captionWidth(e));
        });
    });
    column->addWidget(cboFontName_);
    auto* sizeRow = new QHBoxLayout;
    cboFontSize_ = new QComboBox(frame_);
    cboFontSize_->setObjectName(QStringLiteral("cboFontSize"));
    cboFontSize_->setEditable(true);
    for (int size : {5, 9, 10, 12, 14, 16, 20, 26, 32, 40})
        cboFontSize_->addItem(QString::number(size));
    cboFontSize_->setCurrentText(QStringLiteral("9"));
    connect(cboFontSize_, &QComboBox::activated, this, &InputFormDesign::applySize);
    // A size picked from the list and a typed one both end in applySize. If both signals come for
    // one entry, the second finds nothing to change.
    connect(cboFontSize_->lineEdit(), &QLineEdit::returnPressed, this, &InputFormDesign::applySize);
    sizeRow->addWidget(cboFontSize_, 1);
    lblColor_ = new ColorSwatch(0, frame_);
    lblColor_->setObjectName(QStringLiteral("lblColor"));
    lblColor_->setFixedSize(22, 22);
    connect(lblColor_, &ColorSwatch::clicked, this, &InputFormDesign::chooseColor);
    sizeRow->addWidget(lblColor_);
    column->addLayout(sizeRow);
    column->addWidget(button("cmdDeleteElement", QStringLiteral("삭제"), [this] { deleteSelected(); }));
    column->addStretch(1);
    auto* exit = namedButton<QPushButton>(frame_, "cmdDesignExit", QStringLiteral("종료(&X)"));
    exit->setFocusPolicy(Qt::NoFocus);
    // The button only asks for the exit; unsaved changes are dealt with by whoever ends design
    // mode, through confirmUnsaved.
    connect(exit, &QPushButton::clicked, this, &InputFormDesign::exitRequested);
    column->addWidget(exit);
}

bool InputFormDesign::enter(const QString& name, const QList<FieldDef>& fields) {
    Database* database = list_.ListDatabase();
    if (!database) return false;
    try {
        // The tables have to be there before load reads a form or save writes one; if they cannot
        // be prepared, enter fails with the database's own message.
        ensureInputFormTables(*database);
    } catch (const DbError& error) {
        list_.prompter().message(error.description(), MsgIcon::Error);
        return false;
    }
    lstFields_->clear();
    for (const FieldDef& field : fields) {
        if (isSystemField(field.name)) continue;
        auto* item = new QListWidgetItem(field.name, lstFields_);
        // The element kind is kept with the item, so insertField needs no second look at the field
        // definitions.
        item->setData(Qt::UserRole, kindForField(field.type));
    }
    // Choosing the first field lets the insert button work at once.
    if (lstFields_->count() > 0) lstFields_->setCurrentRow(0);
    // A design that does not load is reported and replaced by a new one, so enter still succeeds.
    load(name);
    return true;
}

void InputFormDesign::load(const QString& name) {
    std::optional<LoadedInputForm> loaded;
    if (!name.isEmpty()) {
        try {
            loaded = loadInputForm(*list_.ListDatabase(), name);
        } catch (const DbError&) {
            loaded.reset();
        }
        if (!loaded) list_.prompter().message(ChooseErrorText, MsgIcon::Error, ChooseErrorTitle);
    }
    // Set before the designer loads, because that can clear the changed flag and so call showName,
    // which reads name_.
    name_ = loaded ? name : QString();
    // Without a loaded design the default InputForm starts a new one.
    designer_->load(loaded ? loaded->form : InputForm{});
    if (loaded && loaded->skippedRows > 0)
        list_.prompter().message(skippedRowsMessage(name, loaded->skippedRows), MsgIcon::Warning);
    // The designer signals only when its changed flag flips, so a design loaded over an unchanged
    // one needs this call to show its name.
    showName();
}

// While there are unsaved changes the label says so in place of the name; the name returns once
// the flag is cleared.
void InputFormDesign::showName() {
    lblFormName_->setText(designer_->isChanged() ? QStringLiteral("디자인 변경")
                          : name_.isEmpty()      ? NewDesignName
                                                 : name_);
}

void InputFormDesign::showSelection() {
    const int selected = designer_->selected();
    // The panel, no selection and elements without a font leave the controls as they are, so the
    // last font and colour remain for the next insertion.
    if (selected < 0) return;
    const InputElement& e = designer_->elements()[selected];
    if (!e.hasFont()) return;
    const QFont font = elementFont(e, designer_->font());
    cboFontName_->setCurrentIndex(std::max(0, cboFontName_->findText(font.family())));
    cboFontSize_->setCurrentText(QString::number(e.FontSize));
    lblColor_->setColor(e.FontColor);
}

// Returns true when the caller may go on and drop the design; false means it has to stay as it is.
bool InputFormDesign::confirmUnsaved() {
    if (!designer_->isChanged()) return true;
    switch (list_.prompter().message(
        QStringLiteral("디자인이 변경되었으나 저장되지 않았습니다.\n저장하시겠습니까?"), MsgIcon::Question,
        QStringLiteral("저장확인"), MsgButtons::YesNoCancel)) {
    case MsgResult::Yes:
        // Cancelling the name prompt or failing to save also gives false, so the changes are not
        // lost on the way out.
        return saveAs();
    case MsgResult::No:
        // The edits remain in the designer; clearing the flag only stops them from being asked
        // about again.
        designer_->setChanged(false);
        return true;
    default:
        return false;
    }
}

void InputFormDesign::insertField() {
    const QListWidgetItem* item = lstFields_->currentItem();
    if (!item) return;
    InputElement caption;
    caption.Type = ieCaption;
    caption.Cont = item->text();
    caption.FontName = cboFontName_->currentText();
    bool sized = false;
    const double size = cboFontSize_->currentText().toDouble(&sized);
    // Text that is no number, or a size that is not accepted, falls back to 9.
    caption.FontSize = float(sized && acceptedFontSize(size) ? size : 9);
    caption.FontColor = lblColor_->color();
    // The place depends on the number of elements so far, so it is worked out before the caption
    // and its box are added.
    const QPointF at = fieldCaptionPlace(int(designer_->elements().size()), designer_->panelTwips().height());
    caption.Left = float(at.x());
    caption.Top = float(at.y());
    caption.Width = float(designer_->captionWidth(caption));
    caption.Height = float(heightForFontSize(caption.FontSize));

    // The copy gives the box the field's name as its content along with the caption's font and
    // colour; only kind and place are replaced.
    InputElement box = caption;
    box.Type = qint16(item->data(Qt::UserRole).toInt());
    const QRectF place =
        fieldBoxPlace(box.Type, QRectF(caption.Left, caption.Top, caption.Width, caption.Height));
    box.Left = float(place.left());
    box.Top = float(place.top());
    box.Width = float(place.width());
    box.Height = float(place.height());
    // A caption beside a one-line box is as tall as the box, so that their texts line up.
    if (box.Type == ieTextField) caption.Height = box.Height = std::max(box.Height, caption.Height);
    // The caption is added first, so the box ends up in front of it where the two overlap.
    designer_->addElement(caption);
    designer_->addElement(box);
}

void InputFormDesign::insertText() {
    const QString text =
        picker_.inputText(QStringLiteral("삽입할 문자열을 입력하세요"), QStringLiteral("문자열 삽입"))
            .value_or(QString());
    // Cancelling the prompt and leaving it empty come to the same: nothing is inserted.
    if (text.isEmpty()) return;
    InputElement caption;
    caption.Type = ieCaption;
    caption.Cont = text;
    caption.FontName = cboFontName_->currentText();
    caption.FontColor = lblColor_->color();
    const QPointF at = textPlace(int(designer_->elements().size()), designer_->panelTwips().height());
    caption.Left = float(at.x());
    caption.Top = float(at.y());
    caption.Width = float(designer_->captionWidth(caption));
    caption.Height = float(heightForFontSize(caption.FontSize));
    designer_->addElement(caption);
}

std::optional<Picture> askPictureFile(Prompter& prompter, const QString& folder) {
    FileRequest request;
    request.title = QStringLiteral("그림 파일 열기");
    request.folder = folder;
    request.filter =
        QStringLiteral("그림파일(*.bmp;*.gif;*.jpg;*.jpeg;*.png)|*.bmp;*.gif;*.jpg;*.jpeg;*.png");
    const std::optional<FileAnswer> answer = prompter.openFile(request);
    // Cancelling gives no picture and no message.
    if (!answer || answer->path.isEmpty()) return std::nullopt;
    QFile file(answer->path);
    // A file that cannot be opened yields empty bytes, which fail the image check below, so both
    // failures share one message.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (QImage::fromData(bytes).isNull()) {
        prompter.message(QStringLiteral("그림 파일을 읽을 수 없습니다.\n") + answer->path, MsgIcon::Error);
        return std::nullopt;
    }
    // The decoding above is only a check; the picture keeps the file's own bytes.
    return Picture{bytes};
}

void InputFormDesign::insertPicture() {
    const std::optional<Picture> picture = askPictureFile(list_.prompter(), list_.appFolder());
    if (!picture) return;
    InputElement element;
    element.Type = iePicture;
    element.Pic = *picture;
    const QPointF at = textPlace(int(designer_->elements().size()), designer_->panelTwips().height());
    // The starting size is limited to 4500 twips on the longer side, but the element keeps the
    // full picture bytes.
    const QSizeF size = pictureTwips(picture->bytes);
    element.Left = float(at.x());
    element.Top = float(at.y());
    element.Width = float(size.width());
    element.Height = float(size.height());
    designer_->addElement(element);
}

void InputFormDesign::insertBackground() {
    const std::optional<Picture> picture = askPictureFile(list_.prompter(), list_.appFolder());
    if (!picture) return;
    designer_->setBackground(*picture);
    // The designer's setBackground does not mark the form changed, since load uses it too, so the
    // insertion does it here.
    designer_->setChanged(true);
}

void InputFormDesign::deleteSelected() {
    // The result is not needed: with nothing chosen there is nothing to delete or report.
    designer_->removeSelected();
}

void InputFormDesign::selectDesign() {
    // Asked first, because loading another design replaces the elements in the designer.
    if (!confirmUnsaved()) return;
    QStringList names;
    try {
        for (const InputFormEntry& form : inputFormList(*list_.ListDatabase()))
            names << form.name;
    } catch (const DbError&) {
        // A list that cannot be read is treated like one without designs, and both give the same
        // message.
        names.clear();
    }
    if (names.isEmpty()) {
        list_.prompter().message(ChooseErrorText, MsgIcon::Error, ChooseErrorTitle);
        return;
    }
    const QString chosen = picker_.selectOne(names, QStringLiteral("폼 디자인 선택"));
    if (!chosen.isEmpty()) load(chosen);
}

bool InputFormDesign::saveAs() {
    // The current name is offered, so accepting the prompt saves under the same name again.
    const QString name =
        picker_
            .inputText(QStringLiteral("저장할 이름을 입력하세요"), QStringLiteral("디자인 저장"),
                       name_.isEmpty() ? NewDesignName : name_)
            .value_or(QString());
    // False tells confirmUnsaved that nothing was saved.
    if (name.isEmpty()) return false;
    return save(name);
}

bool InputFormDesign::save(const QString& name) {
    try {
        saveInputForm(*list_.ListDatabase(), designer_->form(name));
    } catch (const DbError& error) {
        list_.prompter().message(error.description(), MsgIcon::Error);
        return false;
    }
    // The name and the flag change only after the write has succeeded, so a failed save leaves the
    // design marked as changed under its old name.
    name_ = name;
    designer_->setChanged(false);
    // Saving an unchanged design under another name flips no flag and sends no signal, so the
    // label is refreshed directly.
    showName();
    emit formsChanged();
    return true;
}

void InputFormDesign::editCaption(int element) {
    if (element < 0 || element >= designer_->elements().size()) return;
    const QString text =
        picker_
            .inputText(QStringLiteral("내용을 입력하세요"), QStringLiteral("문자열 내용 편집"),
                       designer_->elements()[element].Cont)
            .value_or(QString());
    if (text.isEmpty()) return;
    // This changes the chosen element, which is the requested one because the designer selects a
    // caption before it emits the signal.
    designer_->changeSelected([&](InputElement& e) {
        e.Cont = text;
        // The width follows the new text; the height depends on the font size and stays.
        e.Width = float(designer_->captionWidth(e));
    });
}

void InputFormDesign::applySize() {
    bool ok = false;
    const double size = cboFontSize_->currentText().toDouble(&ok);
    // Unfinished or unaccepted input is ignored without a message, and the element keeps its size.
    if (!ok || !acceptedFontSize(size)) return;
    designer_->changeSelected([&](InputElement& e) {
        if (!e.hasFont()) return;
        e.FontSize = float(size);
        // One-line elements take the size's height; memo and picture boxes keep theirs.
        if (e.Type == ieCaption || e.Type == ieTextField) e.Height = float(heightForFontSize(size));
        // Needs the new FontSize to be stored already, because captionWidth measures with the
        // element's font.
        if (e.Type == ieCaption) e.Width = float(designer_->captionWidth(e));
    });
}

void InputFormDesign::chooseColor() {
    const Rgb color = pickColorBelow(lblColor_);
    designer_->changeSelected([&](InputElement& e) {
        // For a picture nothing is changed, so changeSelected does not mark the form changed
        // either.
        if (e.hasFont()) e.FontColor = color;
    });
}

} // namespace drenvik
