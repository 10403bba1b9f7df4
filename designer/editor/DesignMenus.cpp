// The design window's menus, toolbars and status bar. Items whose commands have not been built yet are shown
// disabled.

#include "document/Geometry.h"
#include "document/ui/FrmAbout.h"
#include "editor/EditorIcons.h"
#include "editor/FrmDesign.h"
#include "editor/PropertyBand.h"
#include "editor/ViewRatio.h"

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

struct Item {
    const char* name;
    const char* caption;
    QKeySequence shortcut = {};
};

struct ButtonKey {
    const char* key;
    const char* tip;
};

const ButtonKey GenericButtons[] = {
    {"keyNew", "새 파일"},    {"keyOpen", "열기"},        {"keySave", "저장"},
    {nullptr, nullptr},       {"keyPrint", "인쇄"},       {"keyPreView", "미리보기"},
    {nullptr, nullptr},       {"keyCut", "잘라내기"},     {"keyCopy", "복사"},
    {"keyPaste", "붙여넣기"}, {"keyUndo", "실행취소"},    {nullptr, nullptr},
    {"keyDBNew", "새 목록"},  {"keyDBOpen", "목록 열기"}, {"keyManage", "목록 관리"},
    {"keyLink", "필드 결합"}, {"keyWizard", "자동결합"},
};

const ButtonKey ToolButtons[] = {
    {"keyPointer", "포인터"}, {"keyText", "텍스트"}, {"keyPicture", "그림"},
    {"keyBarCode", "바코드"}, {"keyRect", "사각형"}, {"keyRound", "둥근 사각형"},
    {"keyOval", "원, 타원"},  {"keyLine", "선"},     {"keyPostCode", "우편바코드"},
};

const ButtonKey SelectionButtons[] = {
    {"keySelAll", "모두 선택"},           {"keySelNext", "다음 개체 선택하기"},
    {"keySelPrev", "이전 개체 선택하기"}, {"keyZOrderF", "앞으로 보내기"},
    {"keyZOrderB", "뒤로 보내기"},
};

void addDisabledItems(QMenu* menu, std::initializer_list<Item> items,
                      const std::function<QAction*(QMenu*, const Item&)>& add) {
    for (const Item& item : items) {
        if (item.name == nullptr) {
            menu->addSeparator();
            continue;
        }
        add(menu, item)->setEnabled(false);
    }
}

} // namespace

QAction* FrmDesign::addCommand(QMenu* menu, const QString& name, const QString& caption,
                               const QKeySequence& shortcut) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    commands_.insert(name, action);
    return action;
}

void FrmDesign::buildMenus() {
    const auto add = [this](QMenu* menu, const Item& item) {
        return addCommand(menu, QString::fromLatin1(item.name), QString::fromUtf8(item.caption),
                          item.shortcut);
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("파일(&F)"));
    connect(addCommand(file, QStringLiteral("mnuNew"), QStringLiteral("새 파일(&N)..."),
                       QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, &FrmDesign::mnuNew_Click);
    connect(addCommand(file, QStringLiteral("mnuOpen"), QStringLiteral("열기(&O)..."),
                       QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, &FrmDesign::mnuOpen_Click);
    connect(addCommand(file, QStringLiteral("mnuSave"), QStringLiteral("저장(&S)"),
                       QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, &FrmDesign::mnuSave_Click);
    connect(addCommand(file, QStringLiteral("mnuSaveAs"), QStringLiteral("다른 이름으로 저장(&A)..."),
                       QKeySequence(Qt::CTRL | Qt::Key_A)),
            &QAction::triggered, this, &FrmDesign::mnuSaveAs_Click);
    file->addSeparator();
    connect(addCommand(file, QStringLiteral("mnuChangeStock"), QStringLiteral("라벨 규격 바꾸기"),
                       QKeySequence(Qt::CTRL | Qt::Key_Q)),
            &QAction::triggered, this, &FrmDesign::mnuChangeStock_Click);
    file->addSeparator();
    addDisabledItems(
        file,
        {{"mnuPrint", "인쇄(&P)...", QKeySequence(Qt::CTRL | Qt::Key_P)}, {"mnuPreview", "미리보기(&V)..."}},
        add);
    mnuRFilesSep_ = file->addSeparator();
    for (int i = 0; i < int(mnuRecentFiles_.size()); ++i) {
        mnuRecentFiles_[i] = addCommand(file, QStringLiteral("mnuRecentFiles%1").arg(i), {});
        connect(mnuRecentFiles_[i], &QAction::triggered, this, [this, i] { mnuRecentFiles_Click(i); });
    }
    file->addSeparator();
    connect(addCommand(file, QStringLiteral("mnuExit"), QStringLiteral("종료(&X)")), &QAction::triggered,
            this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("편집(&E)"));
    addDisabledItems(edit,
                     {{"mnuUndo", "실행 취소(&Z)", QKeySequence(Qt::CTRL | Qt::Key_Z)},
                      {nullptr, nullptr},
                      {"mnuCut", "잘라내기(&X)", QKeySequence(Qt::CTRL | Qt::Key_X)},
                      {"mnuCopy", "복사(&C)", QKeySequence(Qt::CTRL | Qt::Key_C)},
                      {"mnuPaste", "붙여넣기(&P)", QKeySequence(Qt::CTRL | Qt::Key_V)},
                      {"mnuDelete", "삭제(&D)", QKeySequence(Qt::Key_Delete)},
                      {nullptr, nullptr},
                      {"mnuSelAll", "모두 선택"},
                      {"mnuSelNext", "다음 개체 선택하기"},
                      {"mnuSelPrev", "이전 개체 선택하기"},
                      {nullptr, nullptr},
                      {"mnuZOrderF", "앞으로 보내기"},
                      {"mnuZOrderB", "뒤로 보내기"},
                      {nullptr, nullptr},
                      {"mnuLock", "디자인 잠금"}},
                     add);

    QMenu* view = menuBar()->addMenu(QStringLiteral("보기(&V)"));
    QAction* dataView = addCommand(view, QStringLiteral("mnuDataView"), QStringLiteral("데이타 보기"));
    dataView->setCheckable(true);
    connect(dataView, &QAction::triggered, this, &FrmDesign::mnuDataView_Click);
    addDisabledItems(view, {{"mnuDatalist", "데이타 목록 보기"}}, add);
    view->addSeparator();
    QAction* guide = addCommand(view, QStringLiteral("mnuGuide"), QStringLiteral("안내선(&G)"));
    QAction* region = addCommand(view, QStringLiteral("mnuRegion"), QStringLiteral("개체영역"));
    QAction* ruler = addCommand(view, QStringLiteral("mnuRuler"), QStringLiteral("눈금자(&R)"));
    for (QAction* flag : {guide, region, ruler}) {
        flag->setCheckable(true);
        flag->setChecked(true);
    }
    connect(guide, &QAction::triggered, this,
            [this, guide] { toggleViewFlag(&ViewFlags::guideLines, guide); });
    connect(region, &QAction::triggered, this,
            [this, region] { toggleViewFlag(&ViewFlags::objectRegions, region); });
    connect(ruler, &QAction::triggered, this, &FrmDesign::mnuRuler_Click);
    connect(addCommand(view, QStringLiteral("mnuReduce"), QStringLiteral("확대/축소...")),
            &QAction::triggered, this, &FrmDesign::mnuReduce_Click);
    view->addSeparator();
    addDisabledItems(view, {{"mnuDefaultFont", "기본 글꼴 지정..."}}, add);

    QMenu* insert = menuBar()->addMenu(QStringLiteral("삽입(&I)"));
    addDisabledItems(insert,
                     {{"mnuInsert0", "문자(&T)"},
                      {"mnuInsert1", "그림(&P)..."},
                      {"mnuInsert2", "바코드(&B)..."},
                      {"mnuInsert3", "사각형(&R)..."},
                      {"mnuInsert4", "둥근사각형(&R)..."},
                      {"mnuInsert5", "타원(&O)..."},
                      {"mnuInsert6", "직선(&L)..."},
                      {"mnuInsert7", "우편바코드(&Z)..."},
                      {nullptr, nullptr},
                      {"mnuInsert8", "일련번호(&S)..."},
                      {"mnuInsert9", "날짜및 시간(&D)"}},
                     add);
    commands_.value(QStringLiteral("mnuInsert2"))->setVisible(false); // the reserved barcode kind

    QMenu* format = menuBar()->addMenu(QStringLiteral("서식(&O)"));
    addDisabledItems(format,
                     {{"mnuAlign", "정렬(&A)..."},
                      {"mnuRotate", "회전(&R)"},
                      {"mnuFont", "글꼴(&F)..."},
                      {nullptr, nullptr},
                      {"mnuObjEdit", "개체편집..."}},
                     add);

    QMenu* list = menuBar()->addMenu(QStringLiteral("목록(&D)"));
    addDisabledItems(list, {{"mnuNewList", "새 목록(&N)..."}}, add);
    connect(addCommand(list, QStringLiteral("mnuOpenList"), QStringLiteral("목록 열기(&O)...")),
            &QAction::triggered, this, [this] { openList(QString()); });
    connect(addCommand(list, QStringLiteral("mnuOpenOdbc"), QStringLiteral("ODBC 열기...")),
            &QAction::triggered, this, [this] { openList(QStringLiteral("ODBC")); });
    connect(addCommand(list, QStringLiteral("mnuCloseList"), QStringLiteral("목록 닫기(&C)")),
            &QAction::triggered, this, &FrmDesign::closeList);
    addDisabledItems(list,
                     {{nullptr, nullptr},
                      {"mnuManage", "목록 관리(&l)..."},
                      {"mnuLink", "필드 결합(&C)..."},
                      {nullptr, nullptr},
                      {"mnuWizard", "주소 라벨 빨리 만들기...", QKeySequence(Qt::Key_F7)}},
                     add);

    QMenu* help = menuBar()->addMenu(QStringLiteral("도움말(&H)"));
    addDisabledItems(help, {{"mnuHelp", "도움말", QKeySequence(Qt::Key_F1)}}, add);
    connect(addCommand(help, QStringLiteral("mnuAbout"), QStringLiteral("타미온 정보")), &QAction::triggered,
            this, [this] {
                FrmAbout about(this);
                about.exec();
            });
    addDisabledItems(
        help, {{"mnuManual", "전자메뉴얼(주소라벨만들기)..."}, {"mnuHomePage", "홈페이지 연결..."}}, add);
}

void FrmDesign::buildToolbars() {
    tbGeneric_ = addToolBar(QStringLiteral("tbGeneric"));
    tbGeneric_->setObjectName(QStringLiteral("tbGeneric"));
    tbGeneric_->setMovable(false);
    tbGeneric_->setIconSize(QSize(16, 16));
    const QHash<QString, QString> wired{{QStringLiteral("keyNew"), QStringLiteral("mnuNew")},
                                        {QStringLiteral("keyOpen"), QStringLiteral("mnuOpen")},
                                        {QStringLiteral("keySave"), QStringLiteral("mnuSave")},
                                        {QStringLiteral("keyDBOpen"), QStringLiteral("mnuOpenList")}};
    for (const ButtonKey& button : GenericButtons) {
        if (button.key == nullptr) {
            tbGeneric_->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(button.key);
        QAction* action = tbGeneric_->addAction(editorIcon(key), QString::fromUtf8(button.tip));
        action->setObjectName(key);
        commands_.insert(key, action);
        if (QAction* item = commands_.value(wired.value(key)))
            connect(action, &QAction::triggered, item, &QAction::trigger);
        else
            action->setEnabled(false);
    }
    tbGeneric_->addSeparator();
    cboReduce_ = new QComboBox(tbGeneric_);
    cboReduce_->setObjectName(QStringLiteral("cboReduce"));
    cboReduce_->setEditable(true);
    cboReduce_->setInsertPolicy(QComboBox::NoInsert);
    cboReduce_->addItems(ViewRatioChoices);
    cboReduce_->setToolTip(QStringLiteral("화면 보기 비율"));
    cboReduce_->setMinimumContentsLength(5);
    cboReduce_->setCurrentText(QStringLiteral("100%"));
    // A choice from the list applies it; the box also reports its unchanged text when it loses the focus.
    connect(cboReduce_, &QComboBox::activated, this, [this] {
        if (viewScaleFromText(cboReduce_->currentText()) != state_.ViewScale) wlApplyViewRatio(false);
    });
    cboReduce_->lineEdit()->installEventFilter(this); // Enter applies a typed ratio
    tbGeneric_->addWidget(cboReduce_);

    addToolBarBreak(Qt::TopToolBarArea);
    band_ = new PropertyBand(this);
    addToolBar(Qt::TopToolBarArea, band_);

    tbObject_ = new QToolBar(QStringLiteral("tbObject"), this);
    tbObject_->setObjectName(QStringLiteral("tbObject"));
    tbObject_->setMovable(false);
    tbObject_->setIconSize(QSize(16, 16));
    addToolBar(Qt::LeftToolBarArea, tbObject_);
    tools_ = new QActionGroup(this);
    tools_->setExclusive(true);
    int tool = 0;
    for (const ButtonKey& button : ToolButtons) {
        const QString key = QString::fromLatin1(button.key);
        QAction* action = tbObject_->addAction(editorIcon(key), QString::fromUtf8(button.tip));
        action->setObjectName(key);
        action->setCheckable(true);
        tools_->addAction(action);
        commands_.insert(key, action);
        connect(action, &QAction::triggered, this, [this, tool] { selectTool(tool); });
        ++tool;
    }
    commands_.value(QStringLiteral("keyPointer"))->setChecked(true);
    tbObject_->addSeparator();
    for (const ButtonKey& button : SelectionButtons) {
        const QString key = QString::fromLatin1(button.key);
        QAction* action = tbObject_->addAction(editorIcon(key), QString::fromUtf8(button.tip));
        action->setObjectName(key);
        action->setEnabled(false);
        commands_.insert(key, action);
    }
}

void FrmDesign::buildStatusBar() {
    keyHelperSay_ = new QLabel(this);
    keyDBName_ = new QLabel(QStringLiteral("데이타 연동 안함"), this);
    keyLabelStyle_ = new QLabel(this);
    keyHelperSay_->setObjectName(QStringLiteral("keyHelperSay"));
    keyDBName_->setObjectName(QStringLiteral("keyDBName"));
    keyLabelStyle_->setObjectName(QStringLiteral("keyLabelStyle"));
    for (QLabel* panel : {keyHelperSay_, keyDBName_, keyLabelStyle_}) {
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMinimumWidth(0);
        panel->setTextFormat(Qt::PlainText);
    }
    keyHelperSay_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(keyHelperSay_, 1);
    statusBar()->addWidget(keyDBName_);
    statusBar()->addWidget(keyLabelStyle_);
    statusBar()->setSizeGripEnabled(false);
}

QLabel* FrmDesign::statusPanel(const QString& key) const {
    if (key == QLatin1String("keyHelperSay")) return keyHelperSay_;
    if (key == QLatin1String("keyDBName")) return keyDBName_;
    if (key == QLatin1String("keyLabelStyle")) return keyLabelStyle_;
    return nullptr;
}

QAction* FrmDesign::command(const QString& name) const {
    return commands_.value(name);
}

} // namespace drenvik
