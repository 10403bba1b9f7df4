// The design window's property dialogs and insertions: shapes and lines through "속성", pictures through the
// picture chooser, the band's shape and picture frames, serial numbers, dates and the field tool.

#include "document/session/ProgramSettings.h"
#include "editor/PictureAssign.h"
#include "editor/PropertyBand.h"
#include "editor/RtfInput.h"
#include "editor/TextInput.h"
#include "editor/frmDateTime.h"
#include "editor/frmDesign.h"
#include "editor/frmFieldInput.h"
#include "editor/frmPropLine.h"
#include "editor/frmSerialNum.h"
#include "lists/ListLink.h"
#include "render/SerialCode.h"

namespace drenvik {

namespace {

// A line break appended to a text's markup: a new paragraph, left aligned.
const QString MarkupLineBreak = QStringLiteral("\n0");

QString markupSeparator(const QString& separator) {
    return separator == LineBreakSeparator ? MarkupLineBreak : separator;
}

} // namespace

void frmDesign::setUpShapeAndPictureDialogs() {
    const auto shape = [this](DesignObject& object) {
        ShapeProperties properties = shapeProperties(object);
        if (!wlProperty(object.Type, properties, prompter_, this)) return false;
        applyShapeProperties(object, properties);
        return true;
    };
    for (const qint16 kind : {otRectangle, otRoundRect, otOval, otLine})
        edit_.setObjectEditor(kind, shape);
    const auto picture = [this](bool editMode) {
        return [this, editMode](DesignObject& object) {
            return wlAssignPicture(object, editMode, pictureToolContext(),
                                   list_ ? list_->ListRecordset() : nullptr);
        };
    };
    edit_.setCompleter(otPicture, picture(false));
    edit_.setObjectEditor(otPicture, picture(true));
}

PictureToolContext frmDesign::pictureToolContext() {
    return {prompter_, list_ ? list_->fieldNames(true) : QStringList(),
            programSetting(settings::PicturePath, QStringLiteral("Path"), state_.AppFolder), this};
}

void frmDesign::connectPropertyBand() {
    band_->fraShape()->setPrompter(&prompter_);
    connect(band_->fraShape(), &ShapeBand::changed, this, &frmDesign::applyBandChange);
    connect(band_->fraPicture(), &PictureBand::changed, this, &frmDesign::applyBandChange);
    connect(band_->fraPicture(), &PictureBand::choosePicture, this, &frmDesign::mnuObjEdit_Click);
}

void frmDesign::applyBandChange(const ObjectChange& change, bool snapshot) {
    if (editor_.MultiSelect()) return;
    if (snapshot) {
        editCommand([&] { edit_.changeCurrent(change); });
        return;
    }
    // The live corner percent: shown at once, the box left as the user types it.
    const int current = editor_.wlCurObj();
    if (current < 0 || current >= state_.doc.Objects.size()) return;
    DesignObject changed = state_.doc.Objects[current];
    change(changed);
    if (changed == state_.doc.Objects[current]) return;
    state_.doc.Objects[current] = changed;
    state_.setModified(true);
    wlPaintObj(-1, true);
}

void frmDesign::insertTextObject(const QString& text) {
    emit state_.session().editsCommitRequested();
    editCommand([&] {
        if (edit_.insert(otText) == Placement::Created)
            state_.doc.Objects[editor_.wlCurObj()].Cont = newTextMarkup() + text;
    });
}

void frmDesign::wlInsertSerialNumber() {
    SerialCode code; // empty parts, step 1, length 0, no filling
    if (snGetSerialNum(code, prompter_, this)) insertTextObject(serialCodeText(code));
}

void frmDesign::wlInsertDateTime() {
    const QString text = wlGetDateTime(this);
    if (!text.isEmpty()) insertTextObject(text);
}

void frmDesign::mnuLink_Click() {
    if (!fieldTool_) {
        fieldTool_ = new frmFieldInput(dialogFieldNames(), this);
        connect(fieldTool_, &frmFieldInput::fieldChosen, this, &frmDesign::wlInsertField);
        connect(fieldTool_, &frmFieldInput::separatorChosen, this, &frmDesign::insertSeparator);
    }
    fieldTool_->showBeside();
}

void frmDesign::wlInsertField(const QString& code, bool lineBreakAfter) {
    if (!currentIsText()) {
        fieldTool_->hide();
        prompter_.message(QStringLiteral("현재 입력상태가 아니거나 현재 문자를 고른 상태가 아닙니다.\r\n"
                                         "이 상태에서는 목록을 결합할 수 없습니다."),
                          tamion::MsgIcon::Information, QStringLiteral("입력 불가"));
        fieldTool_->close();
        return;
    }
    if (insertIntoOpenEditor(code + (lineBreakAfter ? QStringLiteral("\n") : QString()))) return;
    const QString appended = code + (lineBreakAfter ? MarkupLineBreak : QString());
    editCommand([&] { edit_.changeCurrent([&](DesignObject& text) { text.Cont += appended; }); });
}

void frmDesign::insertSeparator(const QString& separator) {
    if (!currentIsText()) return;
    if (insertIntoOpenEditor(separator == LineBreakSeparator ? QStringLiteral("\n") : separator)) return;
    editCommand(
        [&] { edit_.changeCurrent([&](DesignObject& text) { text.Cont += markupSeparator(separator); }); });
}

// While a text is being edited the insertion goes in at the caret: the editor writes its whole text back over
// the object when editing ends, so anything added to the object's markup meanwhile would be lost.
bool frmDesign::insertIntoOpenEditor(const QString& text) {
    if (!text_->active()) return false;
    text_->rtfInput()->insertPlainText(text);
    return true;
}

} // namespace drenvik
