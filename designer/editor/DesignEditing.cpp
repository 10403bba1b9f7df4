// The design window's edit commands, the Insert menu, the design lock and the object menu: each runs on the
// canvas editor, then the window repaints and asks its enable rules again.

#include "editor/DesignCanvas.h"
#include "editor/ShapeStyles.h"
#include "editor/TextInput.h"
#include "editor/frmBarcode.h"
#include "editor/frmDesign.h"
#include "editor/frmPostCodeTool.h"
#include "lists/ListLink.h"
#include "render/BarcodeSymbology.h"

#include <QAction>
#include <QMenu>

namespace drenvik {

namespace {

// The object menu's kind items by kind; their positions are the Tag values they set.
QStringList kindItems(qint16 kind) {
    // The order of the names matters: showObjectMenu passes an item's index on as a number, not
    // its caption.
    switch (kind) {
    case otText:
        return {"문자 정렬", "원래 문자 회전", "글꼴", "필드 결합"};
    case otPicture:
        return pictureFitNames();
    default:
        return shapeDialogStyles(kind);
    }
}

} // namespace

// Detects a change by comparing the editor's change count around the call: 7 before and 8 after
// repaints the objects, 7 and 7 redraws only the overlay. The parameter hides the member command()
// within this body.
void frmDesign::editCommand(const std::function<void()>& command) {
    const quint64 before = edit_.changeCount();
    command();
    afterEdit(edit_.changeCount() != before);
}

// The common end of edit commands. The tool is settled first, then the property band is updated,
// and the enable rules are asked last so that they see the final state.
void frmDesign::afterEdit(bool designChanged) {
    if (designChanged)
        wlPaintObj(-1, true);
    else
        redrawOverlay();
    // The editor can be back at tool 0 while a drawing tool's button is still pressed; the button
    // and the cursor then follow the editor.
    if (editor_.CurrentTool() == 0 && !command(QStringLiteral("keyPointer"))->isChecked()) {
        command(QStringLiteral("keyPointer"))->setChecked(true);
        picWork_->setToolCursor(Qt::ArrowCursor);
    }
    wlUpdatePropertyBand();
    commands_.updateEnabled();
}

// Asks for pending edits to be committed before the object list changes. The result leaves the
// command through `placed`, because editCommand takes a function that returns nothing. Text input
// starts last, once the pointer tool is selected again.
void frmDesign::insertObject(qint16 kind) {
    emit state_.session().editsCommitRequested();
    Placement placed = Placement::None;
    editCommand([this, kind, &placed] {
        placed = edit_.insert(kind);
        if (placed == Placement::TooSmall) showPlacementTooSmall();
    });
    selectTool(0);
    if (placed == Placement::Created && kind == otText) text_->wlBeginTextInput();
}

// Registers one function per kind both as completer, for a new object, and as object editor, for
// an existing one. Each returns false when its dialog gives no value and then leaves the object
// untouched.
void frmDesign::setUpObjectDialogs() {
    const auto barcode = [this](DesignObject& object) {
        // A barcode of a file from before barcodes drew starts from the defaults.
        const BarcodeSettings initial =
            object.Tag3 == BarcodeFormat ? barcodeSettings(object) : BarcodeSettings{};
        const auto chosen = wlGetBarcode(initial, dialogFieldNames(), prompter_, this);
        if (chosen) applyBarcodeSettings(object, *chosen);
        return chosen.has_value();
    };
    const auto postalCode = [this](DesignObject& object) {
        const auto value = GetPostCode(object.Cont, dialogFieldNames(), prompter_, this);
        if (value) object.Cont = *value;
        return value.has_value();
    };
    edit_.setCompleter(otBarcode, barcode);
    edit_.setObjectEditor(otBarcode, barcode);
    edit_.setCompleter(otPostalBarcode, postalCode);
    edit_.setObjectEditor(otPostalBarcode, postalCode);
    setUpShapeAndPictureDialogs();
}

QStringList frmDesign::dialogFieldNames() const {
    return list_ ? list_->fieldNames(false) : QStringList();
}

// Also false while `text_` is null, so an enable rule may ask before the text input exists.
bool frmDesign::editingText() const {
    return text_ && text_->active();
}

bool frmDesign::canEditObject() const {
    // Must stay ahead of the next line, which uses wlCurObj() as an index without a range check.
    if (!edit_.handlesShown()) return false; // a group, no current object, or a text being edited
    return edit_.canEditCurrent() || state_.doc.Objects[editor_.wlCurObj()].Type == otText;
}

// Tests the rule again because it is also reached from the object menu and the band's picture
// button. Text opens its input on the canvas; other kinds run their registered dialog through
// editCommand.
void frmDesign::mnuObjEdit_Click() {
    if (!canEditObject()) return;
    if (state_.doc.Objects[editor_.wlCurObj()].Type == otText)
        text_->wlBeginTextInput();
    else
        editCommand([this] { edit_.editCurrent(); });
}

void frmDesign::showEditorMenu(QPoint globalPosition) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("editorMenu"));
    // The tab numbers are those the Format menu passes: 0 alignment, 1 rotation, 2 font. Each
    // action captures its own number by value, as the loop variable is gone when it runs.
    for (int tab = 0; tab < 3; ++tab) {
        const QString captions[] = {QStringLiteral("문자정렬"), QStringLiteral("문자 회전"),
                                    QStringLiteral("글꼴")};
        connect(menu.addAction(captions[tab]), &QAction::triggered, this,
                [this, tab] { openTextProperties(tab); });
    }
    menu.addSeparator();
    connect(menu.addAction(QStringLiteral("입력종료")), &QAction::triggered, text_, &TextInput::EndRtfInput);
    menu.exec(globalPosition);
}

// The action's check mark is the source of the lock state. The enable rules are asked again
// because the editor's answers may depend on the lock.
void frmDesign::mnuLock_Click() {
    edit_.DesignLocked = command(QStringLiteral("mnuLock"))->isChecked();
    commands_.updateEnabled();
}

void frmDesign::showPlacementTooSmall() {
    prompter_.message(
        QStringLiteral("새로 생성하려하는 개체의 영역이 너무 작습니다.\r\n개체영역을 좀 더 크게 하십시요"),
        tamion::MsgIcon::Information, QStringLiteral("개체영역 오류"), tamion::MsgButtons::Ok);
}

void frmDesign::showObjectMenu(QPoint globalPosition) {
    const int current = editor_.wlCurObj();
    // The current index may be -1 or past the end, so it is checked before the object's kind is
    // read.
    if (current < 0 || current >= state_.doc.Objects.size()) return;
    const qint16 kind = state_.doc.Objects[current].Type;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("objectMenu"));
    // Delete and the two order items are the menu bar's own actions, so they bring their enabled
    // state along; only the edit item is made here and needs its own rule.
    menu.addAction(command(QStringLiteral("mnuDelete")));
    QAction* edit = menu.addAction(kind == otText ? QStringLiteral("입력") : QStringLiteral("편집"));
    edit->setEnabled(canEditObject());
    connect(edit, &QAction::triggered, this, &frmDesign::mnuObjEdit_Click);
    menu.addSeparator();
    menu.addAction(command(QStringLiteral("mnuZOrderF")));
    menu.addAction(command(QStringLiteral("mnuZOrderB")));
    // With several objects selected the kind items are left out, since they are chosen from the
    // current object's kind alone.
    const QStringList items = editor_.MultiSelect() ? QStringList() : kindItems(kind);
    if (!items.isEmpty()) menu.addSeparator();
    for (int i = 0; i < items.size(); ++i) {
        QAction* item = menu.addAction(items[i]);
        if (kind == otText && items[i] == QLatin1String("필드 결합")) {
            item->setEnabled(command(QStringLiteral("mnuLink"))->isEnabled());
            connect(item, &QAction::triggered, this, &frmDesign::mnuLink_Click);
        } else if (kind != otText) {
            // The item's position becomes the style: the third item, with index 2, calls
            // setStyle(2). Going through editCommand repaints the objects only if that changed
            // something.
            connect(item, &QAction::triggered, this,
                    [this, i] { editCommand([this, i] { edit_.setStyle(qint16(i)); }); });
        } else {
            connect(item, &QAction::triggered, this, [this, i] { openTextProperties(i); });
        }
    }
    menu.exec(globalPosition);
}

} // namespace drenvik
