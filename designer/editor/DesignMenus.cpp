// The design window's commands, menus, toolbars and status bar, from one table. Commands without a handler
// are built by later parts of the editor and show disabled until then.

#include "document/Geometry.h"
#include "document/session/ProgramSettings.h"
#include "document/ui/frmAbout.h"
#include "editor/EditorIcons.h"
#include "editor/PropertyBand.h"
#include "editor/RtfInput.h"
#include "editor/TextInput.h"
#include "editor/ViewRatio.h"
#include "editor/frmDesign.h"
#include "lists/DataState.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace drenvik {

namespace {

QKeySequence ctrl(Qt::Key key) {
    return QKeySequence(Qt::CTRL | key);
}

// The buttons of the generic toolbar and the selection buttons of the object toolbar: each runs a menu
// command and follows its enable rule.
struct Button {
    const char* key;
    const char* tip;
    // The name of a row in commandRows(). Null for the drawing tools, which have no menu command
    // and are registered in buildMenus() as commands under their own key.
    const char* command;
};

// The order here does not set the order on screen; the toolbars pick buttons by key from
// `GenericToolbar` and `SelectionButtons`. A new button needs an entry both here and in one of
// those lists.
const Button GenericButtons[] = {
    {"keyNew", "새 파일", "mnuNew"},
    {"keyOpen", "열기", "mnuOpen"},
    {"keySave", "저장", "mnuSave"},
    {"keyPrint", "인쇄", "mnuPrint"},
    {"keyPreView", "미리보기", "mnuPreview"},
    {"keyCut", "잘라내기", "mnuCut"},
    {"keyCopy", "복사", "mnuCopy"},
    {"keyPaste", "붙여넣기", "mnuPaste"},
    {"keyUndo", "실행취소", "mnuUndo"},
    {"keyDBNew", "새 목록", "mnuNewList"},
    {"keyDBOpen", "목록 열기", "mnuOpenList"},
    {"keyManage", "목록 관리", "mnuManage"},
    {"keyLink", "필드 결합", "mnuLink"},
    {"keyWizard", "자동결합", "mnuWizard"},
    {"keySelAll", "모두 선택", "mnuSelAll"},
    {"keySelNext", "다음 개체 선택하기", "mnuSelNext"},
    {"keySelPrev", "이전 개체 선택하기", "mnuSelPrev"},
    {"keyZOrderF", "앞으로 보내기", "mnuZOrderF"},
    {"keyZOrderB", "뒤로 보내기", "mnuZOrderB"},
};

// The drawing tools in tool order: 0 the pointer, 1 to 8 the objects they draw.
const Button ToolButtons[] = {
    {"keyPointer", "포인터", nullptr}, {"keyText", "텍스트", nullptr}, {"keyPicture", "그림", nullptr},
    {"keyBarCode", "바코드", nullptr}, {"keyRect", "사각형", nullptr}, {"keyRound", "둥근 사각형", nullptr},
    {"keyOval", "원, 타원", nullptr},  {"keyLine", "선", nullptr},     {"keyPostCode", "우편바코드", nullptr},
};

// Built once, at the first call. Items are command names, so a renamed row in commandRows() must
// be renamed here too. Four recent file entries are listed, 0 to 3, and the rows for them come
// from the loop over `RecentFileCount`.
const QList<CommandLayout>& menuLayouts() {
    static const QList<CommandLayout> menus{
        {QStringLiteral("파일(&F)"),
         {"mnuNew", "mnuOpen", "mnuSave", "mnuSaveAs", "-", "mnuChangeStock", "-", "mnuPrint", "mnuPreview",
          "-mnuRFilesSep", "mnuRecentFiles0", "mnuRecentFiles1", "mnuRecentFiles2", "mnuRecentFiles3", "-",
          "mnuExit"}},
        {QStringLiteral("편집(&E)"),
         {"mnuUndo", "-", "mnuCut", "mnuCopy", "mnuPaste", "mnuDelete", "-", "mnuSelAll", "mnuSelNext",
          "mnuSelPrev", "-", "mnuZOrderF", "mnuZOrderB", "-", "mnuLock"}},
        {QStringLiteral("보기(&V)"),
         {"mnuDataView", "mnuDatalist", "-", "mnuGuide", "mnuRegion", "mnuRuler", "mnuReduce", "-",
          "mnuDefaultFont"}},
        {QStringLiteral("삽입(&I)"),
         {"mnuInsert0", "mnuInsert1", "mnuInsert2", "mnuInsert3", "mnuInsert4", "mnuInsert5", "mnuInsert6",
          "mnuInsert7", "-", "mnuInsert8", "mnuInsert9"}},
        {QStringLiteral("서식(&O)"), {"mnuAlign", "mnuRotate", "mnuFont", "-", "mnuObjEdit"}},
        {QStringLiteral("목록(&D)"),
         {"mnuNewList", "mnuOpenList", "mnuOpenOdbc", "mnuCloseList", "-", "mnuManage", "mnuLink", "-",
          "mnuWizard"}},
        {QStringLiteral("도움말(&H)"), {"mnuHelp", "mnuAbout", "mnuManual", "mnuHomePage"}},
    };
    return menus;
}

// Keys of `GenericButtons`, with "-" between the groups. The view ratio box is not in the list;
// buildToolbars() appends it after the last button.
const QStringList GenericToolbar{"keyNew",   "keyOpen",   "keySave",   "-",        "keyPrint", "keyPreView",
                                 "-",        "keyCut",    "keyCopy",   "keyPaste", "keyUndo",  "-",
                                 "keyDBNew", "keyDBOpen", "keyManage", "keyLink",  "keyWizard"};
const QStringList SelectionButtons{"keySelAll", "keySelNext", "keySelPrev", "keyZOrderF", "keyZOrderB"};

} // namespace

// Builds the command table by value. The functions capture this window, so they must not outlive
// it. Enable rules are evaluated when the command set updates, not continuously: code that changes
// what a rule reads has to call updateEnabled(), as afterEdit() does.
QList<Command> frmDesign::commandRows() {
    const auto linked = [this] { return linkCommandsEnabled(state_.doc.link); };
    // Stepping to the next or previous object needs another one to step to, so both commands stay
    // disabled with fewer than two.
    const auto twoObjects = [this] { return state_.doc.Objects.size() >= 2; };
    // An Insert item places its kind in the middle of the label; kinds that need a dialog not built yet
    // stay disabled.
    const auto insertRow = [this](const char* name, const char* caption, qint16 kind) {
        // The kind is captured by value, for the action and for its rule. The rule asks canDraw()
        // afresh at each update, so the item follows the editor's answer.
        return Command{.name = QString::fromLatin1(name),
                       .caption = QString::fromUtf8(caption),
                       .run = [this, kind] { insertObject(kind); },
                       .enabledWhen = [this, kind] { return edit_.canDraw(kind); }};
    };
    // Rows without field names are positional: name, caption, shortcut, icon, action, enable rule.
    // An empty pair of braces keeps the place of a missing shortcut or icon; leaving one out would
    // shift the action into the wrong field.
    QList<Command> rows{
        // File
        {"mnuNew", "새 파일(&N)...", ctrl(Qt::Key_N), {}, [this] { mnuNew_Click(); }},
        {"mnuOpen", "열기(&O)...", ctrl(Qt::Key_O), {}, [this] { mnuOpen_Click(); }},
        {"mnuSave", "저장(&S)", ctrl(Qt::Key_S), {}, [this] { mnuSave_Click(); }},
        {"mnuSaveAs", "다른 이름으로 저장(&A)...", ctrl(Qt::Key_A), {}, [this] { mnuSaveAs_Click(); }},
        {"mnuChangeStock", "라벨 규격 바꾸기", ctrl(Qt::Key_Q), {}, [this] { mnuChangeStock_Click(); }},
        {"mnuPrint", "인쇄(&P)...", ctrl(Qt::Key_P), {}, [this] { mnuPrint_Click(); }},
        {"mnuPreview", "미리보기(&V)...", {}, {}, [this] { mnuPreview_Click(); }},
        {"mnuExit", "종료(&X)", {}, {}, [this] { close(); }},
        // Edit
        {"mnuUndo",
         "실행 취소(&Z)",
         ctrl(Qt::Key_Z),
         {},
         [this] {
             // Tested here as well as in the rule, because the rule's answer is only as recent as
             // the last update. While a text is open, the object undo must not change the design
             // beneath it.
             if (!editingText()) editCommand([this] { edit_.undo(); });
         },
         [this] { return !editingText() && edit_.canUndo(); }},
        {"mnuCut",
         "잘라내기(&X)",
         ctrl(Qt::Key_X),
         {},
         [this] {
             // Cut, copy and paste go to the open text editor when there is one, else to the
             // selected objects. Their rules are therefore true during text editing even with
             // nothing selected on the canvas.
             if (editingText())
                 text_->rtfInput()->cutText();
             else
                 editCommand([this] { edit_.cut(); });
         },
         [this] { return editingText() || edit_.hasSelection(); }},
        {"mnuCopy",
         "복사(&C)",
         ctrl(Qt::Key_C),
         {},
         [this] {
             // Copying leaves through editCommand although it need not change the design:
             // afterEdit() asks the enable rules again, which lets Paste become available.
             if (editingText())
                 text_->rtfInput()->copy();
             else
                 editCommand([this] { edit_.copySelected(); });
         },
         [this] { return editingText() || edit_.hasSelection(); }},
        {"mnuPaste",
         "붙여넣기(&P)",
         ctrl(Qt::Key_V),
         {},
         [this] {
             if (editingText())
                 text_->rtfInput()->paste();
             else
                 editCommand([this] { edit_.paste(); });
         },
         [this] { return editingText() || edit_.canPaste(); }},
        {"mnuDelete",
         "삭제(&D)",
         QKeySequence(Qt::Key_Delete),
         {},
         [this] {
             // Delete is disabled during text editing. Qt does not match the shortcut of a
             // disabled action, so the key reaches the text editor and removes characters instead
             // of the object.
             if (!editingText()) editCommand([this] { edit_.deleteSelected(); });
         },
         [this] { return !editingText() && edit_.canDelete(); }},
        {"mnuSelAll",
         "모두 선택",
         {},
         {},
         [this] { editCommand([this] { edit_.selectAll(); }); },
         [this] { return !state_.doc.Objects.isEmpty(); }},
        {"mnuSelNext",
         "다음 개체 선택하기",
         {},
         {},
         [this] {
             // The selection moves first; the bounds on the next line are then those of the newly
             // selected object, which may lie outside the visible part.
             editCommand([this] { edit_.selectNeighbour(true); });
             wlScrollIntoView(edit_.selectionBounds());
         },
         twoObjects},
        {"mnuSelPrev",
         "이전 개체 선택하기",
         {},
         {},
         [this] {
             editCommand([this] { edit_.selectNeighbour(false); });
             wlScrollIntoView(edit_.selectionBounds());
         },
         twoObjects},
        {"mnuZOrderF",
         "앞으로 보내기",
         {},
         {},
         [this] { editCommand([this] { edit_.zOrder(false); }); },
         [this] { return edit_.canBringToFront(); }},
        {"mnuZOrderB",
         "뒤로 보내기",
         {},
         {},
         [this] { editCommand([this] { edit_.zOrder(true); }); },
         [this] { return edit_.canSendToBack(); }},
        {.name = "mnuLock", .caption = "디자인 잠금", .run = [this] { mnuLock_Click(); }, .checkable = true},
        // View
        {.name = "mnuDataView",
         .caption = "데이타 보기",
         .run = [this] { mnuDataView_Click(); },
         .enabledWhen = linked,
         .checkable = true},
        {.name = "mnuDatalist",
         .caption = "데이타 목록 보기",
         .run = [this] { mnuDatalist_Click(); },
         .enabledWhen = [this] { return dataListViewEnabled(state_.doc.link); },
         .checkable = true},
        {.name = "mnuGuide",
         .caption = "안내선(&G)",
         .run = [this] { toggleViewFlag(&ViewFlags::guideLines, command(QStringLiteral("mnuGuide"))); },
         .checkable = true,
         .checked = true},
        {.name = "mnuRegion",
         .caption = "개체영역",
         .run = [this] { toggleViewFlag(&ViewFlags::objectRegions, command(QStringLiteral("mnuRegion"))); },
         .checkable = true,
         .checked = true},
        {.name = "mnuRuler",
         .caption = "눈금자(&R)",
         .run = [this] { mnuRuler_Click(); },
         .checkable = true,
         .checked = true},
        {"mnuReduce", "확대/축소...", {}, {}, [this] { mnuReduce_Click(); }},
        {"mnuDefaultFont", "기본 글꼴 지정...", {}, {}, [this] { mnuDefaultFont_Click(); }},
        // Insert
        insertRow("mnuInsert0", "문자(&T)", otText),
        insertRow("mnuInsert1", "그림(&P)...", otPicture),
        insertRow("mnuInsert2", "바코드(&B)...", otBarcode),
        insertRow("mnuInsert3", "사각형(&R)...", otRectangle),
        insertRow("mnuInsert4", "둥근사각형(&R)...", otRoundRect),
        insertRow("mnuInsert5", "타원(&O)...", otOval),
        insertRow("mnuInsert6", "직선(&L)...", otLine),
        insertRow("mnuInsert7", "우편바코드(&Z)...", otPostalBarcode),
        {"mnuInsert8", "일련번호(&S)...", {}, {}, [this] { wlInsertSerialNumber(); }},
        {"mnuInsert9", "날짜및 시간(&D)", {}, {}, [this] { wlInsertDateTime(); }},
        // Format
        {"mnuAlign",
         "정렬(&A)...",
         {},
         {},
         [this] { openTextProperties(0); },
         [this] { return currentIsText(); }},
        {"mnuRotate",
         "회전(&R)",
         {},
         {},
         [this] { openTextProperties(1); },
         [this] { return currentIsText(); }},
        {"mnuFont",
         "글꼴(&F)...",
         {},
         {},
         [this] { openTextProperties(2); },
         [this] { return currentIsText(); }},
        {"mnuObjEdit",
         "개체편집...",
         {},
         {},
         [this] { mnuObjEdit_Click(); },
         [this] { return canEditObject(); }},
        // List
        {"mnuNewList", "새 목록(&N)...", {}, {}, [this] { emit state_.session().newListRequested(); }},
        {"mnuOpenList", "목록 열기(&O)...", {}, {}, [this] { openList(QString()); }},
        {"mnuOpenOdbc", "ODBC 열기...", {}, {}, [this] { openList(QStringLiteral("ODBC")); }},
        {"mnuCloseList", "목록 닫기(&C)", {}, {}, [this] { closeList(); }, linked},
        {"mnuManage",
         "목록 관리(&l)...",
         {},
         {},
         [this] { emit state_.session().listManagerRequested(); },
         linked},
        {"mnuLink", "필드 결합(&C)...", {}, {}, [this] { mnuLink_Click(); }, linked},
        {"mnuWizard",
         "주소 라벨 빨리 만들기...",
         QKeySequence(Qt::Key_F7),
         {},
         [this] { mnuWizard_Click(); }},
        // Help
        {"mnuHelp", "도움말", QKeySequence(Qt::Key_F1), {}, [this] { mnuHelp_Click(); }},
        {"mnuAbout",
         "타미온 정보",
         {},
         {},
         [this] {
             // The dialog lives on the stack: exec() returns only when it is closed, and it is
             // destroyed right after.
             frmAbout about(this);
             about.exec();
         }},
        {"mnuManual", "전자메뉴얼(주소라벨만들기)...", {}, {}, [this] { mnuManual_Click(); }},
        {"mnuHomePage",
         "홈페이지 연결...",
         {},
         {},
         [this] { mnuHomePage_Click(); },
         [] { return !productUrl().isEmpty(); }},
    };
    // These rows start without a caption. The index is captured by value and is also the number in
    // the name, so mnuRecentFiles2 runs mnuRecentFiles_Click(2).
    for (int i = 0; i < RecentFileCount; ++i)
        rows.append(
            {QStringLiteral("mnuRecentFiles%1").arg(i), {}, {}, {}, [this, i] { mnuRecentFiles_Click(i); }});
    return rows;
}

// Registers all commands and then lays out the menu bar. The menu commands go in before the
// buttons that refer to them by name, and the menus are filled last. It has to run before
// buildToolbars(), which looks up the tool actions made here.
void frmDesign::buildMenus() {
    for (const Command& row : commandRows())
        commands_.add(row);
    // The position in `ToolButtons` is the tool number and also the kind given to canDraw():
    // keyBarCode is fourth, so it selects tool 3 and is enabled by canDraw(3). Reordering the
    // table would make buttons draw other objects.
    int tool = 0;
    for (const Button& button : ToolButtons) {
        const QString key = QString::fromLatin1(button.key);
        // The pointer, tool 0, is enabled in all cases and starts checked, so there is a tool to
        // fall back to when no object can be drawn.
        commands_.add({.name = key,
                       .caption = QString::fromUtf8(button.tip),
                       .icon = key,
                       .run = [this, tool] { selectTool(tool); },
                       .enabledWhen = [this, tool] { return tool == 0 || edit_.canDraw(qint16(tool)); },
                       .checkable = true,
                       .checked = tool == 0});
        ++tool;
    }
    // These get no action of their own, only the name of the menu command they run.
    for (const Button& button : GenericButtons)
        commands_.addButton(QString::fromLatin1(button.key), QString::fromUtf8(button.tip),
                            QString::fromLatin1(button.command));
    commands_.fillMenuBar(menuBar(), menuLayouts());
}

// Lays out the generic toolbar and the property band at the top and the object toolbar at the
// left. It needs the commands from buildMenus().
void frmDesign::buildToolbars() {
    tbGeneric_ = addToolBar(QStringLiteral("tbGeneric"));
    tbGeneric_->setObjectName(QStringLiteral("tbGeneric"));
    tbGeneric_->setMovable(false);
    tbGeneric_->setIconSize(QSize(16, 16));
    commands_.fillToolBar(tbGeneric_, GenericToolbar);
    tbGeneric_->addSeparator();
    cboReduce_ = new QComboBox(tbGeneric_);
    cboReduce_->setObjectName(QStringLiteral("cboReduce"));
    cboReduce_->setEditable(true);
    // A typed ratio is not added to the choices; the list keeps just `ViewRatioChoices`.
    cboReduce_->setInsertPolicy(QComboBox::NoInsert);
    cboReduce_->addItems(ViewRatioChoices);
    cboReduce_->setToolTip(QStringLiteral("화면 보기 비율"));
    cboReduce_->setMinimumContentsLength(5);
    cboReduce_->setCurrentText(QStringLiteral("100%"));
    // A choice from the list applies it; the box also reports its unchanged text when it loses the focus.
    connect(cboReduce_, &QComboBox::activated, this, [this] {
        // The text is parsed before the comparison, so different spellings of the current scale
        // count as no change and the view is not rebuilt.
        if (viewScaleFromText(cboReduce_->currentText()) != state_.ViewScale) wlApplyViewRatio(false);
    });
    cboReduce_->lineEdit()->installEventFilter(this); // Enter applies a typed ratio
    tbGeneric_->addWidget(cboReduce_);

    // The break puts the property band on a row of its own below the generic toolbar.
    addToolBarBreak(Qt::TopToolBarArea);
    band_ = new PropertyBand(this);
    addToolBar(Qt::TopToolBarArea, band_);

    // Constructed by hand, because addToolBar() with a title would place it in the top area; this
    // one goes to the left.
    tbObject_ = new QToolBar(QStringLiteral("tbObject"), this);
    tbObject_->setObjectName(QStringLiteral("tbObject"));
    tbObject_->setMovable(false);
    tbObject_->setIconSize(QSize(16, 16));
    addToolBar(Qt::LeftToolBarArea, tbObject_);
    // Checking one tool unchecks the others. afterEdit() relies on this: it only checks
    // keyPointer, and the drawing tool's button is released by the group.
    tools_ = new QActionGroup(this);
    tools_->setExclusive(true);
    QStringList toolItems;
    for (const Button& button : ToolButtons) {
        toolItems << QString::fromLatin1(button.key);
        // The tool's action must already be registered, as the group takes it without a null
        // check.
        tools_->addAction(command(toolItems.last()));
    }
    // The selection buttons share the toolbar but stay out of the exclusive group, so pressing one
    // does not release the current tool.
    commands_.fillToolBar(tbObject_, toolItems + QStringList{QStringLiteral("-")} + SelectionButtons);
}

void frmDesign::buildStatusBar() {
    keyHelperSay_ = new QLabel(this);
    keyDBName_ = new QLabel(QStringLiteral("데이타 연동 안함"), this);
    keyLabelStyle_ = new QLabel(this);
    keyHelperSay_->setObjectName(QStringLiteral("keyHelperSay"));
    keyDBName_->setObjectName(QStringLiteral("keyDBName"));
    keyLabelStyle_->setObjectName(QStringLiteral("keyLabelStyle"));
    for (QLabel* panel : {keyHelperSay_, keyDBName_, keyLabelStyle_}) {
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMinimumWidth(0);
        // Plain text shows a name containing characters such as "<" as it is, where automatic
        // detection could read it as markup.
        panel->setTextFormat(Qt::PlainText);
    }
    // With the width hint ignored, a long help text cannot widen the window. The stretch of 1
    // below gives this panel the space that the other two leave.
    keyHelperSay_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(keyHelperSay_, 1);
    statusBar()->addWidget(keyDBName_);
    statusBar()->addWidget(keyLabelStyle_);
    statusBar()->setSizeGripEnabled(false);
}

// Returns null for an unknown key, so a caller has to check the result unless its key is one of
// these three.
QLabel* frmDesign::statusPanel(const QString& key) const {
    if (key == QLatin1String("keyHelperSay")) return keyHelperSay_;
    if (key == QLatin1String("keyDBName")) return keyDBName_;
    if (key == QLatin1String("keyLabelStyle")) return keyLabelStyle_;
    return nullptr;
}

// Callers in the window's code use the result directly, for example to call setChecked(), so a
// name passed here must have been registered by buildMenus() first.
QAction* frmDesign::command(const QString& name) const {
    return commands_.action(name);
}

} // namespace drenvik
