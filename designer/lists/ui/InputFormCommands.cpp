// The list manager's input form commands: designing forms, choosing the form the form view shows, deleting
// it, and putting pictures into picture fields.

#include "db/Database.h"
#include "lists/ListLink.h"
#include "lists/ListPicker.h"
#include "lists/ui/FormDesigner.h"
#include "lists/ui/InputFormDesign.h"
#include "lists/ui/RecordForm.h"
#include "lists/ui/RecordGrid.h"
#include "lists/ui/frmDataInput.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>

namespace drenvik {

using namespace tamion;
using namespace tamion::db;

namespace {

// The form menu shows this many names; more are chosen from a list.
constexpr int FormsInMenu = 5;

} // namespace

void frmDataInput::wlEnterDesignMode() {
    // savePending stands last, so it runs only when the other conditions allow design mode, and
    // its failure keeps the current view.
    if (designMode_ || !rules_.fieldCommands || !list_.ListDatabase() || !savePending()) return;
    // The panel takes the size of the area it is shown in, so the area is shown first.
    QWidget* before = views_->currentWidget();
    views_->setCurrentWidget(design_->designer());
    if (!design_->enter(InputFormName, records_->fields())) {
        // A failed enter leaves designMode_ false, so the view switched above is put back.
        views_->setCurrentWidget(before);
        return;
    }
    designMode_ = true;
    frames_->setCurrentWidget(design_->frame());
    command(QStringLiteral("mnuBrowseView"))->setEnabled(true);
    command(QStringLiteral("mnuFormView"))->setEnabled(true);
    updateCommands();
}

bool frmDataInput::leaveDesignMode() {
    if (!designMode_) return true;
    // Cancelling the question, or a save that does not succeed, keeps design mode on.
    if (!design_->confirmUnsaved()) return false;
    designMode_ = false;
    frames_->setCurrentWidget(frame_);
    // The design last saved is the one the form view shows.
    if (!design_->formName().isEmpty() && design_->formName() != InputFormName) {
        // formName is set by opening a design as well as by saving one, so a design that was just
        // opened also becomes the shown form. If nothing loads, the previous name and form stay.
        if (const auto loaded = loadInputForm(*list_.ListDatabase(), design_->formName())) {
            InputFormName = design_->formName();
            shownForm_ = loaded->form;
        }
    } else if (shownForm_) {
        // The shown form may have been saved again under its name.
        if (const auto loaded = loadInputForm(*list_.ListDatabase(), InputFormName))
            shownForm_ = loaded->form;
    }
    // Rebuilt in either case, so the form view follows whatever shownForm_ now holds.
    buildInputForm();
    return true;
}

// An empty name brings back the default form. InputFormName and shownForm_ change together and
// only after a successful load, so a failure leaves the current form in place.
bool frmDataInput::wlShowInputForm(const QString& name) {
    if (designMode_ || !savePending()) return false;
    if (name.isEmpty()) {
        InputFormName.clear();
        shownForm_.reset();
    } else {
        std::optional<LoadedInputForm> loaded;
        try {
            if (list_.ListDatabase()) loaded = loadInputForm(*list_.ListDatabase(), name);
        } catch (const DbError&) {
            // A database error is treated like a name that finds no form; both end in the message
            // below.
            loaded.reset();
        }
        if (!loaded) {
            list_.prompter().message(QStringLiteral("문제있음"), MsgIcon::Error);
            return false;
        }
        // Skipped rows do not stop the form from being shown; the user is told and the rest is
        // used.
        if (loaded->skippedRows > 0)
            list_.prompter().message(skippedRowsMessage(name, loaded->skippedRows), MsgIcon::Warning);
        InputFormName = name;
        shownForm_ = loaded->form;
    }
    buildInputForm();
    wlShowView(false);
    return true;
}

void frmDataInput::wlDeleteInputForm() {
    if (InputFormName.isEmpty() || designMode_ || !list_.ListDatabase()) return;
    if (list_.prompter().message(QStringLiteral("현재 입력 형식을 지웁니다."), MsgIcon::Question,
                                 QStringLiteral("입력형식 지우기"), MsgButtons::OkCancel) != MsgResult::Ok)
        return;
    // Asked only after the user has agreed, and before the deletion, so input that cannot be saved
    // also keeps the form.
    if (!savePending()) return;
    if (!deleteInputForm(*list_.ListDatabase(), InputFormName)) {
        list_.prompter().message(QStringLiteral("문제있음"), MsgIcon::Error);
        return;
    }
    // InputFormName still holds the deleted name, so the default form is brought back before the
    // menu is listed again.
    wlShowInputForm(QString());
    listInputForms();
}

void frmDataInput::listInputForms() {
    // Clearing a menu deletes the actions it owns and their connections with them, so the list can
    // be rebuilt repeatedly. Without a database it stays empty.
    mnuChooseForm_->clear();
    if (!rules_.fieldCommands || !list_.ListDatabase()) return;
    QList<InputFormEntry> forms;
    try {
        forms = inputFormList(*list_.ListDatabase());
    } catch (const DbError&) {
        forms.clear(); // a list whose form tables do not read offers the default form only
    }
    for (int i = 0; i < std::min<int>(FormsInMenu, int(forms.size())); ++i) {
        QAction* form = mnuChooseForm_->addAction(forms[i].name);
        form->setObjectName(QStringLiteral("mnuForm%1").arg(i));
        // The name is captured by value, because forms is gone by the time the action is
        // triggered.
        connect(form, &QAction::triggered, this, [this, name = forms[i].name] { wlShowInputForm(name); });
    }
    // With 4 forms the menu holds just their names; from 5 on it holds the first five and the
    // entry that opens the full list.
    if (forms.size() >= FormsInMenu) {
        QAction* more = mnuChooseForm_->addAction(QStringLiteral("목록에서 선택....."));
        more->setObjectName(QStringLiteral("mnuFormFromList"));
        connect(more, &QAction::triggered, this, [this] {
            QStringList names;
            // Read again when the entry is chosen, so forms stored since the menu was built are
            // offered too.
            for (const InputFormEntry& form : inputFormList(*list_.ListDatabase()))
                names << form.name;
            const QString chosen = picker_.selectOne(names, QStringLiteral("화면 양식 선택"));
            if (!chosen.isEmpty()) wlShowInputForm(chosen);
        });
    }
    mnuChooseForm_->addSeparator();
    QAction* standard = mnuChooseForm_->addAction(QStringLiteral("기본입력 형식"));
    standard->setObjectName(QStringLiteral("mnuFormDefault"));
    connect(standard, &QAction::triggered, this, [this] { wlShowInputForm(QString()); });
}

void frmDataInput::updateFormCommands() {
    const bool forms = rules_.fieldCommands && list_.ListDatabase() != nullptr;
    // Designing and deleting are ruled out while mblnModeBrowse is set; choosing a form is not.
    command(QStringLiteral("mnuFormDesign"))->setEnabled(forms && !designMode_ && !mblnModeBrowse);
    mnuChooseForm_->menuAction()->setEnabled(forms && !designMode_);
    command(QStringLiteral("mnuFormDelete"))
        ->setEnabled(forms && !designMode_ && !mblnModeBrowse && !InputFormName.isEmpty());
    for (QAction* menu : menuBar()->actions())
        if (menu->objectName() != u"mnuView") {
            // Each menu bar entry other than mnuView must carry a menu, since its menu is switched
            // along with it.
            menu->setEnabled(!designMode_);
            menu->menu()->setEnabled(!designMode_);
        }
    // Only the switching off happens here; nothing in this method enables these two again after
    // design mode.
    if (designMode_) {
        command(QStringLiteral("mnuColumns"))->setEnabled(false);
        command(QStringLiteral("mnuGridFont"))->setEnabled(false);
    }
}

void frmDataInput::pictureRequested(int field) {
    // A picture needs a current row to go into and records that accept changes.
    if (row_ < 0 || !records_->updatable()) return;
    // The file is chosen and checked before anything is saved or written, so cancelling leaves the
    // record untouched.
    const std::optional<Picture> picture = askPictureFile(list_.prompter(), list_.appFolder());
    if (!picture) return;
    run([&] {
        // Earlier input is saved before the picture is written; if that fails, the picture is not
        // written.
        if (!savePending()) return;
        writeCurrent(field, picture->bytes);
        showCurrent();
    });
}

} // namespace drenvik
