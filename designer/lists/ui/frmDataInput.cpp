/*
 * Shows one list's records as a grid or as an input form and writes edits back to its recordset.
 * After construction, wlOpen must run: it opens the records, binds model and form to them and
 * shows the first row. The window owns the recordset while open, and row_ says which record the
 * form, the print controls and the position label show. Edits are saved before a move, a change of
 * view or a close, and showCurrent then refreshes everything. NoUpdate marks changes made by the
 * code, so that the control handlers do not save them again.
 */
#include "lists/ui/frmDataInput.h"

#include "document/ui/Twips.h"
#include "lists/ListFile.h"
#include "lists/ListLink.h"
#include "lists/ListPicker.h"
#include "lists/RecordEditing.h"
#include "lists/SourceKinds.h"
#include "lists/ui/FormDesigner.h"
#include "lists/ui/InputFormDesign.h"
#include "lists/ui/NamedWidget.h"
#include "lists/ui/RecordForm.h"
#include "lists/ui/RecordGrid.h"
#include "lists/ui/RecordTableModel.h"
#include "settings/Settings.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

namespace drenvik {

using namespace tamion;
using namespace tamion::db;

namespace {

const QString ModeSection = QStringLiteral("DataForm");
const QString ModeKey = QStringLiteral("Mode");

// Keeps these types out of both the automatically built form and the sort choices. A saved input
// form is not filtered by it.
bool hiddenFromForm(const FieldDef& field) {
    return field.type == FieldType::Memo || field.type == FieldType::LongBinary ||
           field.type == FieldType::Boolean;
}

} // namespace

frmDataInput::frmDataInput(ListLink& list, ListPicker& picker, DataInputActions actions, QWidget* parent)
    : QMainWindow(parent), list_(list), picker_(picker), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("frmDataInput"));
    // Closing the window also deletes it, so it must be created with new, and pointers to it end
    // with the close.
    setAttribute(Qt::WA_DeleteOnClose);
    const DataLink& link = list_.link();
    setWindowTitle(QStringLiteral("목록 관리 - ") + link.DataDBPath + QStringLiteral(" | ") +
                   link.DataTblName);
    setMinimumSize(screenPixels(7320), screenPixels(6150));
    resize(screenPixels(13500), screenPixels(8400));

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    views_ = new QStackedWidget(central);
    grid_ = new RecordGrid(views_);
    grid_->setObjectName(QStringLiteral("dbgBrowse"));
    model_ = new RecordTableModel(this);
    // Must come before the connection to selectionModel below, because setting a model gives the
    // view a new selection model.
    grid_->setModel(model_);
    form_ = new RecordForm(views_);
    views_->addWidget(grid_);
    views_->addWidget(form_);
    layout->addWidget(views_, 1);
    buildFrame();
    design_ = new InputFormDesign(list_, picker_, this);
    views_->addWidget(design_->designer());
    frames_ = new QStackedWidget(central);
    frames_->addWidget(frame_);
    frames_->addWidget(design_->frame());
    layout->addWidget(frames_);
    setCentralWidget(central);
    buildMenus();
    buildBottomBar();

    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                // showCurrent itself moves the grid's current index. NoUpdate and the comparison
                // with row_ keep that from leading back into showCurrent.
                if (NoUpdate || !now.isValid() || now.row() == row_) return;
                row_ = now.row();
                added_ = false;
                showCurrent();
            });
    connect(model_, &RecordTableModel::saveRefused, this, &frmDataInput::reportRefusal);
    connect(form_, &RecordForm::pictureRequested, this, &frmDataInput::pictureRequested);
    connect(design_, &InputFormDesign::exitRequested, this, &QWidget::close);
    connect(design_, &InputFormDesign::formsChanged, this, &frmDataInput::listInputForms);
    // One signal refreshes the form and print controls after a change to the model's data,
    // including those announced by saveTyped and writeCurrent.
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] {
        if (!NoUpdate) showCurrent();
    });

    const auto key = [this](QKeySequence sequence, std::function<void()> action) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(action));
    };
    // Both paging keys stop at the ends. In an empty list the target is -1 here and 0 for PageUp,
    // and moveToRow refuses both.
    key(Qt::Key_PageDown, [this] { moveToRow(std::min(row_ + 1, model_->rowCount() - 1)); });
    key(Qt::Key_PageUp, [this] { moveToRow(std::max(row_ - 1, 0)); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { moveToRow(0); });
    key(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { moveToRow(model_->rowCount() - 1); });
    key(Qt::Key_F3, [this] { wlZipLookup(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_M), [this] { wlZipLookup(); });
}

frmDataInput::~frmDataInput() = default;

QAction* frmDataInput::command(const QString& name) const {
    return findChild<QAction*>(name);
}

QWidget* frmDataInput::control(const QString& name) const {
    return findChild<QWidget*>(name);
}

void frmDataInput::buildMenus() {
    // Builds one menu entry. The object name is what command and updateCommands find it by, and
    // the action goes through the member run, so a database error ends in a message.
    const auto add = [this](QMenu* menu, const char* name, const QString& caption, std::function<void()> run,
                            QKeySequence shortcut = {}) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        if (!shortcut.isEmpty()) action->setShortcut(shortcut);
        if (run)
            connect(action, &QAction::triggered, this, [this, menu, run = std::move(run)] {
                if (menu->isEnabled()) this->run(run); // a disabled menu's shortcuts do nothing either
            });
        else
            action->setEnabled(false); // its window is not part of the list manager yet
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("파일(&F)"));
    file->menuAction()->setObjectName(QStringLiteral("mnuFile"));
    add(
        file, "mnuNewList", QStringLiteral("새 목록(&N)..."), [this] { actions_.newList(); },
        QKeySequence(Qt::CTRL | Qt::Key_N));
    add(
        file, "mnuOpenList", QStringLiteral("목록 열기(&O)..."), [this] { actions_.openList(QString()); },
        QKeySequence(Qt::CTRL | Qt::Key_O));
    // Shares the callback with the ordinary open command; the text "ODBC" instead of an empty
    // string tells the two apart.
    add(file, "mnuOpenOdbc", QStringLiteral("ODBC열기..."),
        [this] { actions_.openList(QStringLiteral("ODBC")); });
    add(
        file, "mnuExport", QStringLiteral("내보내기(&S)..."), [this] { wlSaveAsDataFile(); },
        QKeySequence(Qt::Key_F12));
    add(
        file, "mnuListPrint", QStringLiteral("리스트 인쇄..."), [this] { showListPrint(); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    add(file, "mnuExit", QStringLiteral("종료(&X)"), [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("편집(&E)"));
    edit->menuAction()->setObjectName(QStringLiteral("mnuEdit"));
    add(edit, "mnuNewRecord", QStringLiteral("새 레코드(&N)"), [this] { wlNewRecord(); });
    add(edit, "mnuCopyRecord", QStringLiteral("레코드 복사(&C)"), [this] { wlCopyRecord(); });
    add(edit, "mnuDeleteRecord", QStringLiteral("레코드 삭제(&D)"), [this] { wlDeleteRecord(); });
    add(edit, "mnuFind", QStringLiteral("찾기(&F)"), [this] { showFind(); });
    edit->addSeparator();
    add(edit, "mnuAddField", QStringLiteral("필드 추가..."), [this] { wlAddField(); });
    add(edit, "mnuDeleteField", QStringLiteral("필드 삭제..."), [this] { wlDeleteField(); });

    QMenu* view = menuBar()->addMenu(QStringLiteral("보기(&V)"));
    view->menuAction()->setObjectName(QStringLiteral("mnuView"));
    add(view, "mnuBrowseView", QStringLiteral("리스트 보기(&L)"), [this] { wlShowView(true); });
    add(view, "mnuFormView", QStringLiteral("입력형식 보기(&I)"), [this] { wlShowView(false); });
    view->addSeparator();
    add(view, "mnuColumns", QStringLiteral("리스트 필드 선택..."), [this] { chooseColumns(); });
    add(view, "mnuGridFont", QStringLiteral("리스트 글꼴 선택..."), [this] { chooseGridFont(); });
    view->addSeparator();
    add(view, "mnuFormDesign", QStringLiteral("입력 형식 디자인(&D)"), [this] { wlEnterDesignMode(); });
    mnuChooseForm_ = view->addMenu(QStringLiteral("다른 입력형식 선택"));
    mnuChooseForm_->setObjectName(QStringLiteral("mnuChooseForm"));
    mnuChooseForm_->menuAction()->setObjectName(QStringLiteral("mnuChooseFormMenu"));
    add(view, "mnuFormDelete", QStringLiteral("현재 입력형식 지우기"), [this] { wlDeleteInputForm(); });

    QMenu* tools = menuBar()->addMenu(QStringLiteral("도구(&T)"));
    tools->menuAction()->setObjectName(QStringLiteral("mnuTools"));
    add(tools, "mnuSelect", QStringLiteral("레코드 선택(&S)..."), [this] { wlSelectRecords(); });
    add(tools, "mnuZipBook", QStringLiteral("우편번호부(&B)..."), [this] { actions_.postalManager(this); });
    // Without their window (a window made on its own) these commands have nothing to run.
    command(QStringLiteral("mnuNewList"))->setEnabled(bool(actions_.newList));
    // add sees a filled lambda and leaves these entries enabled even if the callback inside is
    // empty. Calling an empty std::function throws bad_function_call, which run does not catch, so
    // the entries are switched off here.
    command(QStringLiteral("mnuOpenList"))->setEnabled(bool(actions_.openList));
    command(QStringLiteral("mnuOpenOdbc"))->setEnabled(bool(actions_.openList));
    command(QStringLiteral("mnuZipBook"))->setEnabled(bool(actions_.postalManager));
    add(tools, "mnuZipToWide", QStringLiteral("우편번호를 전각문자..."), [this] { wlZipFieldToWide(); });
}

void frmDataInput::buildFrame() {
    frame_ = new QGroupBox(QStringLiteral("자료관리"), this);
    frame_->setObjectName(QStringLiteral("fraManage"));
    auto* column = new QVBoxLayout(frame_);
    // The same wiring as for the menu entries: the object name serves lookups, and run reports
    // database errors.
    const auto button = [this, column](const char* name, const QString& caption, std::function<void()> run) {
        auto* b = namedButton<QPushButton>(frame_, name, caption);
        b->setFocusPolicy(Qt::NoFocus); // typing stays in the grid or the form
        if (run)
            connect(b, &QPushButton::clicked, this, [this, run = std::move(run)] { this->run(run); });
        else
            b->setEnabled(false);
        column->addWidget(b);
        return b;
    };
    button("cmdNewRecord", QStringLiteral("새 레코드(&N)"), [this] { wlNewRecord(); });
    button("cmdCopyRecord", QStringLiteral("레코드 복사(&C)"), [this] { wlCopyRecord(); });
    button("cmdDeleteRecord", QStringLiteral("레코드 삭제(&D)"), [this] { wlDeleteRecord(); });
    button("cmdFind", QStringLiteral("찾기(&F)"), [this] { showFind(); });
    button("cmdSelect", QStringLiteral("레코드 선택(&S)"), [this] { wlSelectRecords(); });
    button("cmdAddField", QStringLiteral("필드추가"), [this] { wlAddField(); });
    button("cmdDeleteField", QStringLiteral("필드삭제"), [this] { wlDeleteField(); });
    button("cmdListPrint", QStringLiteral("리스트 인쇄(&P)"), [this] { showListPrint(); });
    button("cmdMarkAll", QStringLiteral("전체 인쇄 표시(&A)"), [this] { wlMarkAll(true); });
    button("cmdUnmarkAll", QStringLiteral("전체 인쇄 취소(&E)"), [this] { wlMarkAll(false); });

    column->addWidget(new QLabel(QStringLiteral("정렬할 필드"), frame_));
    cboSort_ = new QComboBox(frame_);
    cboSort_->setObjectName(QStringLiteral("cboSort"));
    column->addWidget(cboSort_);
    // activated fires for a choice by the user only, so refilling the box in fillSortChoices does
    // not sort the list.
    connect(cboSort_, &QComboBox::activated, this, [this] { run([this] { wlSortList(); }); });
    chkDesc_ = new QPushButton(QStringLiteral("내림차순"), frame_);
    chkDesc_->setObjectName(QStringLiteral("chkDesc"));
    chkDesc_->setCheckable(true);
    chkDesc_->setFocusPolicy(Qt::NoFocus);
    column->addWidget(chkDesc_);
    connect(chkDesc_, &QPushButton::clicked, this, [this] {
        // clicked arrives after the checked state has flipped, so isChecked already holds the new
        // state for both the caption and the sort that follows.
        chkDesc_->setText(chkDesc_->isChecked() ? QStringLiteral("오름차순") : QStringLiteral("내림차순"));
        run([this] { wlSortList(); });
    });

    chkPrint_ = new QCheckBox(QStringLiteral("인쇄 대상"), frame_);
    chkPrint_->setObjectName(QStringLiteral("chkPrint"));
    column->addWidget(chkPrint_);
    // toggled also fires when showCurrent sets the box, as valueChanged does for the copies below;
    // their handlers therefore test NoUpdate before writing.
    connect(chkPrint_, &QCheckBox::toggled, this, &frmDataInput::printChoiceToggled);
    auto* copies = new QHBoxLayout;
    auto* copiesLabel = new QLabel(QStringLiteral("인쇄매수"), frame_);
    copiesLabel->setObjectName(QStringLiteral("lblCopies"));
    copies->addWidget(copiesLabel);
    txtCopies_ = new QSpinBox(frame_);
    txtCopies_->setObjectName(QStringLiteral("txtCopies"));
    txtCopies_->setRange(0, 32767);
    copies->addWidget(txtCopies_);
    column->addLayout(copies);
    connect(txtCopies_, &QSpinBox::valueChanged, this, &frmDataInput::copiesChanged);
    column->addStretch(1);
    button("cmdExit", QStringLiteral("종료(&X)"), [this] { close(); });
}

void frmDataInput::buildBottomBar() {
    lblPosition_ = new QLabel(this);
    lblPosition_->setObjectName(QStringLiteral("Data1"));
    lblPosition_->setMinimumWidth(90);
    lblPosition_->setAlignment(Qt::AlignCenter);
    lblHint_ = new QLabel(this);
    lblHint_->setObjectName(QStringLiteral("lblHint"));
    auto* zipButton = new QPushButton(QStringLiteral("우편번호"), this);
    zipButton->setObjectName(QStringLiteral("cmdZipField"));
    zipButton->setFocusPolicy(Qt::NoFocus);
    connect(zipButton, &QPushButton::clicked, this, [this] { wlChooseZipField(); });
    lblZip_ = new QLabel(this);
    lblZip_->setObjectName(QStringLiteral("lblZip"));
    lblZip_->setMinimumWidth(80);
    // A QLabel has no clicked signal, so eventFilter catches the mouse release.
    lblZip_->installEventFilter(this);
    statusBar()->addWidget(lblPosition_);
    statusBar()->addWidget(lblHint_, 1);
    statusBar()->addPermanentWidget(zipButton);
    statusBar()->addPermanentWidget(lblZip_);
    statusBar()->setSizeGripEnabled(true);
}

// ---- opening and views ----

bool frmDataInput::wlOpen() {
    // Returns false after telling the user that the list could not be opened. Without a stored
    // setting the form view comes first.
    mblnModeBrowse = settingText(ModeSection, ModeKey, QStringLiteral("0")) == u"1";
    const DataLink& link = list_.link();
    rules_ = listKindRules(link.DBType, !list_.isReadOnly());
    try {
        if (link.DBType == dbListFile && list_.ListDatabase() && !list_.isReadOnly() &&
            list_.ListRecordset()->fieldIndex(FieldPrintCopies) < 0) {
            // A list made before the copies field existed gains it.
            list_.ListDatabase()->addField(link.DataTblName, FieldDef{FieldPrintCopies, FieldType::Integer});
            // The recordset opened earlier does not know the new field, so it is replaced by a
            // fresh one with the same filter.
            list_.adoptRecordset(list_.openRecordset(link.DataFilter));
        }
        // A null recordset is turned into an exception, so both kinds of failure end in the one
        // message below.
        if (!openRecords()) throw DbError(jet::CannotOpenFile, {});
    } catch (const DbError&) {
        list_.prompter().message(QStringLiteral("데이타베이스를 열 수 없습니다."), MsgIcon::Error);
        return false;
    }
    const QString savedZip =
        settingText(QStringLiteral("Zip"), QStringLiteral("ZipFieldName"), QStringLiteral("우편번호"));
    // The remembered postal code field counts only if this list has it; otherwise ZipField is
    // empty.
    ZipField = fieldIndex(savedZip) >= 0 ? savedZip : QString();
    lblZip_->setText(ZipField);

    command(QStringLiteral("mnuExport"))->setEnabled(rules_.exportable);
    // Print marking is shown only for kinds of list that have a selection field.
    for (QWidget* w : {static_cast<QWidget*>(chkPrint_), control(QStringLiteral("cmdMarkAll")),
                       control(QStringLiteral("cmdUnmarkAll"))})
        w->setVisible(!rules_.selectionField.isEmpty());
    for (QWidget* w : {control(QStringLiteral("cmdAddField")), control(QStringLiteral("cmdDeleteField")),
                       control(QStringLiteral("lblCopies")), static_cast<QWidget*>(txtCopies_)})
        w->setVisible(rules_.fieldCommands);
    txtCopies_->setVisible(rules_.copies);

    wlShowView(mblnModeBrowse);
    // An empty list that can be written starts with a new record. A failure is reported by run,
    // and the window still counts as open.
    if (model_->rowCount() == 0 && records_->updatable()) run([this] { wlNewRecord(); });
    return true;
}

bool frmDataInput::openRecords() {
    // Opened into a local first, so a null result or an exception leaves the current recordset and
    // model untouched. model_ is given a plain pointer, so bindModel has to follow the replacement
    // at once, before anything uses the model again.
    std::unique_ptr<AbstractRecordset> opened = list_.openRecordset(list_.link().DataFilter, order_);
    if (!opened) return false;
    records_ = std::move(opened);
    bindModel();
    return true;
}

// Maps a field name to its position, or -1 if absent. For dbAvery the names come from AveryNames,
// whose order matches the recordset's fields; with five names and three fields, the fourth name is
// at slot 3 and gives -1.
int frmDataInput::fieldIndex(const QString& name) const {
    if (!records_ || name.isEmpty()) return -1;
    if (list_.link().DBType == dbAvery) {
        const int slot = int(list_.AveryNames().indexOf(name));
        return slot >= 0 && slot < records_->fields().size() ? slot : -1;
    }
    return records_->fieldIndex(name);
}

// The reverse lookup, from position to name. A dbAvery field with no name of its own shows the
// recordset's name.
QString frmDataInput::caption(int field) const {
    if (list_.link().DBType == dbAvery) {
        const QString name = list_.AveryNames().value(field);
        if (!name.isEmpty()) return name;
    }
    return records_->fields().at(field).name;
}

// Gives the grid's columns in the user's chosen order. Chosen names the list no longer has are
// skipped: "A", "X" without X gives just A. If none is left, the fields that are not system fields
// are shown.
QList<int> frmDataInput::shownFields() const {
    QList<int> fields;
    if (!ListColumns.isEmpty()) {
        for (const QString& name : ListColumns)
            if (const int field = fieldIndex(name); field >= 0) fields << field;
        if (!fields.isEmpty()) return fields;
    }
    for (int field = 0; field < records_->fields().size(); ++field)
        if (!isSystemField(caption(field))) fields << field;
    return fields;
}

void frmDataInput::bindModel() {
    QStringList captions;
    const QList<int> fields = shownFields();
    for (int field : fields)
        captions << caption(field);
    // Resetting the model can change the grid's current row; the flag stops the handler from
    // showing a record while row_ still belongs to the old data.
    NoUpdate = true;
    model_->setRecords(records_.get(), fields, captions);
    buildInputForm();
    // Only the row is set here. The controls keep their old contents until the caller reaches
    // showCurrent.
    row_ = model_->rowCount() > 0 ? 0 : -1;
    NoUpdate = false;
    fillSortChoices();
}

void frmDataInput::buildInputForm() {
    if (shownForm_) {
        // buildSaved gets fieldIndex as its lookup, so dbAvery names are resolved too, and it
        // returns the names it could not place for the hint line.
        const QStringList missing =
            form_->buildSaved(*shownForm_, [this](const QString& name) { return fieldIndex(name); });
        lblHint_->setText(missing.isEmpty()
                              ? QString()
                              : QStringLiteral("이 입력 형식의 필드가 목록에 없어 빈 칸으로 둡니다: ") +
                                    missing.join(QStringLiteral(", ")));
    } else {
        QList<int> fields;
        QStringList captions;
        for (int field = 0; field < records_->fields().size(); ++field) {
            if (hiddenFromForm(records_->fields().at(field)) || isSystemField(caption(field))) continue;
            fields << field;
            captions << caption(field);
        }
        form_->build(fields, captions);
        lblHint_->clear();
    }
    form_->setEditable(records_->updatable());
}

void frmDataInput::fillSortChoices() {
    // Remembered by text, because positions may shift when the fields change.
    const QString chosen = cboSort_->currentText();
    cboSort_->clear();
    cboSort_->addItem(InputOrderEntry);
    for (int field = 0; field < records_->fields().size(); ++field) {
        const FieldDef& def = records_->fields().at(field);
        if (hiddenFromForm(def) || def.autoIncrement || caption(field) == FieldPrintCopies) continue;
        // The field number travels as item data, since skipped fields make the row in the box
        // differ from it. The first entry, for input order, carries none.
        cboSort_->addItem(caption(field), field);
    }
    // findText gives -1 when the earlier choice is gone, and max turns that into entry 0, the
    // input order.
    cboSort_->setCurrentIndex(std::max(0, cboSort_->findText(chosen)));
}

void frmDataInput::wlShowView(bool browse) {
    // A refused save, or a design mode that is not left, keeps the present view with nothing
    // changed.
    if (!savePending() || !leaveDesignMode()) return;
    mblnModeBrowse = browse;
    views_->setCurrentWidget(browse ? static_cast<QWidget*>(grid_) : form_);
    command(QStringLiteral("mnuBrowseView"))->setEnabled(!browse);
    command(QStringLiteral("mnuFormView"))->setEnabled(browse);
    command(QStringLiteral("mnuColumns"))->setEnabled(browse);
    command(QStringLiteral("mnuGridFont"))->setEnabled(browse);
    // The list prints as the grid shows it.
    for (const char* name : {"mnuListPrint", "cmdListPrint"})
        findChild<QObject*>(QString::fromLatin1(name))
            ->setProperty("enabled", browse && bool(actions_.listPrint));
    // The list print window depends on the grid, so it closes when the form takes over.
    if (!browse && listPrint_) listPrint_->close();
    listInputForms();
    showCurrent();
    if (browse)
        grid_->setFocus();
    else
        form_->focusFirst();
}

// ---- the current record ----

AbstractRecordset& frmDataInput::current() {
    // The recordset has a single position, so it is put on row_ before each use. Callers make sure
    // that row_ is not negative. Take the reference anew after anything that may move the
    // position.
    model_->moveTo(row_);
    return *records_;
}

QString frmDataInput::positionText() const {
    return lblPosition_->text();
}

void frmDataInput::moveToRow(int row) {
    // Also absorbs the -1 that End produces in an empty list.
    if (row < 0 || row >= model_->rowCount()) return;
    // Typed values belong to the row being left, so they are saved while row_ still points to it.
    // A refusal keeps the user on that record.
    if (row != row_ && !savePending()) return;
    row_ = row;
    added_ = false;
    showCurrent();
}

void frmDataInput::returnToRow(int remembered) {
    // Falls back to the first row if the remembered one is gone: 7 in a list of 5 rows gives 0,
    // and an empty list gives -1. Nothing is saved on the way.
    row_ = remembered < model_->rowCount() ? remembered : (model_->rowCount() > 0 ? 0 : -1);
    showCurrent();
}

void frmDataInput::showCurrent() {
    // Setting the check box and the copies below fires their signals; without the flag, merely
    // showing a record would write to it.
    NoUpdate = true;
    const int count = model_->rowCount();
    lblPosition_->setText(row_ < 0 ? QStringLiteral("0/") + QString::number(count)
                                   : positionCaption(row_, count, added_));
    QHash<int, QString> values;
    QHash<int, QByteArray> pictures;
    // These defaults are what the controls show without a record, without the field, or after a
    // failed read.
    int selected = -1, copies = 0;
    if (row_ >= 0) {
        try {
            AbstractRecordset& record = current();
            for (int field : form_->fields())
                values.insert(field, displayText(record.value(field)));
            for (int field : form_->pictureFields())
                pictures.insert(field, record.value(field).toByteArray());
            if (const int field = fieldIndex(rules_.selectionField); field >= 0)
                selected = record.value(field).toBool() ? 1 : 0;
            if (const int field = fieldIndex(FieldPrintCopies); rules_.copies && field >= 0)
                copies = record.value(field).toInt();
        } catch (const DbError&) {
            // a record gone since the list was read shows empty
        }
    }
    form_->showValues(values);
    form_->showPictures(pictures);
    chkPrint_->setChecked(selected == 1);
    txtCopies_->setValue(copies);
    if (row_ >= 0) {
        const QModelIndex at = grid_->currentIndex();
        const int column = at.isValid() ? at.column() : 0;
        // Keeps the grid's column and moves only its row, so that both views stay on the same
        // record.
        if (at.row() != row_) grid_->setCurrentIndex(model_->index(row_, column));
    }
    updateCommands();
    // Clears the flag instead of restoring its earlier value, so code that calls this method while
    // NoUpdate is set must set it again afterwards.
    NoUpdate = false;
}

void frmDataInput::updateCommands() {
    const bool writable = records_ && records_->updatable();
    const bool hasRecord = row_ >= 0;
    // A menu action and a button share no setEnabled in a common base class, so both are switched
    // through the "enabled" property. A name that is not found is passed over.
    for (const char* name : {"cmdNewRecord", "mnuNewRecord"})
        if (QObject* o = findChild<QObject*>(QString::fromLatin1(name))) o->setProperty("enabled", writable);
    // Copying and deleting need a record as well as a writable list; a new record needs only the
    // latter.
    for (const char* name : {"cmdCopyRecord", "mnuCopyRecord", "cmdDeleteRecord", "mnuDeleteRecord"})
        if (QObject* o = findChild<QObject*>(QString::fromLatin1(name)))
            o->setProperty("enabled", writable && hasRecord);
    for (const char* name : {"cmdAddField", "mnuAddField", "cmdDeleteField", "mnuDeleteField"})
        if (QObject* o = findChild<QObject*>(QString::fromLatin1(name)))
            o->setProperty("enabled", rules_.fieldCommands && list_.ListDatabase() != nullptr);
    for (const char* name : {"cmdMarkAll", "cmdUnmarkAll"})
        if (QWidget* w = control(QString::fromLatin1(name)))
            w->setEnabled(!rules_.selectionField.isEmpty() && list_.ListDatabase() != nullptr);
    command(QStringLiteral("mnuZipToWide"))->setEnabled(writable);
    chkPrint_->setEnabled(hasRecord && !rules_.selectionField.isEmpty());
    txtCopies_->setEnabled(hasRecord && rules_.copies);
    updateFormCommands();
}

// ---- saving ----

bool frmDataInput::savePending() {
    // Returns true when there is nothing to save or the save worked, and false when the form's
    // values were refused and the user has been told. Callers must then stay where they are.
    if (!records_) return true;
    // An open cell editor holds text the model has not received yet, so it is committed first.
    // This also happens before the form is asked for its typed values.
    grid_->commitEdit();
    if (row_ < 0 || !records_->updatable()) return true;
    return saveTyped(form_->typedValues());
}

bool frmDataInput::saveTyped(const QHash<int, QString>& typed) {
    if (typed.isEmpty()) return true;
    try {
        saveTypedValues(current(), typed);
    } catch (const DbError& error) {
        // The typed values are merged into the record's for the explanation. Returning before
        // showValues leaves the text in the form to be corrected.
        reportRefusal(error, valuesWithTyped(*records_, typed));
        return false;
    }
    // Read back from the recordset, because the stored value may be displayed differently from
    // what was typed.
    const QHash<int, QString> values = [&] {
        QHash<int, QString> shown;
        for (int field : form_->fields())
            shown.insert(field, displayText(records_->value(field)));
        return shown;
    }();
    form_->showValues(values);
    // Announces the whole row: the grid repaints it, and the constructor's dataChanged handler
    // runs showCurrent.
    model_->dataChanged(model_->index(row_, 0), model_->index(row_, model_->columnCount() - 1));
    return true;
}

void frmDataInput::reportRefusal(const DbError& error, const QVariantList& typed) {
    // A cause found in the typed values replaces the database's own text and appears without the
    // error icon; if none is found, the error's description is shown.
    const QString explanation = explainSaveError(records_->fields(), typed);
    list_.prompter().message(explanation.isEmpty() ? error.description() : explanation,
                             explanation.isEmpty() ? MsgIcon::Error : MsgIcon::None);
}

// Writes one field of the shown record at once. Errors are passed on, so callers go through run.
// On success dataChanged refreshes both views.
void frmDataInput::writeCurrent(int field, const QVariant& value) {
    AbstractRecordset& record = current();
    record.edit();
    try {
        record.setValue(field, value);
        record.update();
    } catch (const DbError&) {
        // A failed write can leave the recordset in edit mode, which would carry over into the
        // next operation; the edit is dropped before the error goes on.
        if (record.editMode() != AbstractRecordset::EditMode::None) record.cancelUpdate();
        throw;
    }
    model_->dataChanged(model_->index(row_, 0), model_->index(row_, model_->columnCount() - 1));
}

void frmDataInput::printChoiceToggled(bool checked) {
    if (NoUpdate || row_ < 0) return;
    run([this, checked] {
        writeCurrent(fieldIndex(rules_.selectionField), checked);
        // writeCurrent has already led to showCurrent, so the box holds the stored number. With 0
        // stored, setValue(1) fires valueChanged and copiesChanged writes the 1. Unticking leaves
        // the number alone.
        if (checked && rules_.copies && txtCopies_->value() == 0) txtCopies_->setValue(1);
    });
}

void frmDataInput::copiesChanged(int copies) {
    // Skips values put in by showCurrent; a change by the user or by printChoiceToggled is
    // written.
    if (NoUpdate || row_ < 0 || !rules_.copies) return;
    run([this, copies] { writeCurrent(fieldIndex(FieldPrintCopies), copies); });
}

// The common frame for user commands: a DbError becomes a message and goes no further, while other
// exceptions pass through.
void frmDataInput::run(const std::function<void()>& command) {
    try {
        command();
    } catch (const DbError& error) {
        list_.prompter().message(error.description(), MsgIcon::Error);
        // The command may have thrown between setting and clearing the flag. Left set, it would
        // make the handlers ignore the user's changes from then on.
        NoUpdate = false;
    }
}

bool frmDataInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblZip_ && event->type() == QEvent::MouseButtonRelease) wlChooseZipField();
    // The event is passed on, so the label still handles it itself.
    return QMainWindow::eventFilter(watched, event);
}

// ---- closing ----

void frmDataInput::discard() {
    // Setting the flag first makes closeEvent skip the save, the design question and the return of
    // the recordset, so unsaved typing is dropped.
    handedBack_ = true;
    close();
}

void frmDataInput::closeEvent(QCloseEvent* event) {
    if (!handedBack_) {
        // Typed values are saved before the question about an unsaved design. Either one can stop
        // the close, and then the window stays open with its recordset.
        if (!savePending() || (designMode_ && !design_->confirmUnsaved())) {
            event->ignore();
            return;
        }
        if (records_) {
            try {
                // The recordset goes back standing on its first record. A failure here is ignored
                // so that it is still handed back.
                if (records_->recordCount() > 0) records_->moveFirst();
            } catch (const DbError&) {
            }
            // The model lets go of the recordset before ownership moves to list_, so it does not
            // keep a pointer to something the window no longer owns.
            model_->setRecords(nullptr, {}, {});
            list_.adoptRecordset(std::move(records_));
        }
        handedBack_ = true;
    }
    // Needed for discard, which skips the block above: records_ is still owned here and is
    // destroyed with the window, so the model must not refer to it any longer.
    model_->setRecords(nullptr, {}, {});
    setSettingText(ModeSection, ModeKey, mblnModeBrowse ? QStringLiteral("1") : QStringLiteral("0"));
    // Emitted after the recordset and the view setting have been dealt with, and while the window
    // still exists, so receivers can still use it.
    emit closed();
    QMainWindow::closeEvent(event);
}

} // namespace drenvik
