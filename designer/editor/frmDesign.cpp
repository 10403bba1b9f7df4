/*
 * Runs the main design window: it builds the rulers, scroll bars and canvas and keeps them in step
 * with the shared AppState. Session signals bring in replaced designs, captions and list changes;
 * menu and canvas handlers change the state and then refresh what shows it. wlLayoutCanvas sets
 * sizes and scroll ranges, wlPaintObj redraws the label image, and wlDrawOverlay toggles the marks
 * above it. Layout comes before painting, which uses the shadow offset that layout works out. Many
 * commands first emit editsCommitRequested, so that text being typed reaches the document before
 * they go on.
 */
#include "editor/frmDesign.h"

#include "document/Geometry.h"
#include "document/session/DesignCommands.h"
#include "document/session/RecentFiles.h"
#include "document/session/StatusText.h"
#include "document/session/TextDefaults.h"
#include "document/ui/Twips.h"
#include "editor/BorderArea.h"
#include "editor/DeferredRequests.h"
#include "editor/DesignCanvas.h"
#include "editor/EditorIcons.h"
#include "editor/PropertyBand.h"
#include "editor/RtfInput.h"
#include "editor/RulerBox.h"
#include "editor/ShadowShape.h"
#include "editor/ShapeBand.h"
#include "editor/ShapeStyles.h"
#include "editor/TextInput.h"
#include "editor/ViewRatio.h"
#include "editor/frmReduceRatio.h"
#include "lists/DataState.h"
#include "lists/DesignLink.h"
#include "lists/ListLink.h"
#include "lists/ListRecordSource.h"
#include "print/SessionPrint.h"
#include "print/ui/PrintCommands.h"
#include "render/LabelRenderer.h"
#include "render/Markup.h"
#include "stock/ui/SelLabel.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

namespace drenvik {

namespace {

constexpr double ScreenTwips = ScreenTwipsPerPixel; // twips per screen pixel (Qt scales high-dpi screens)
constexpr int HRulerHeight = 24;                    // pixels; the longest tick is 300 twips
constexpr int VRulerWidth = 24;
constexpr int SelDataWidth = 180; // the record list panel beside the canvas

int pixels(double twips) {
    return roundHalfEven(twips / ScreenTwips);
}

// The Windows Korean face names that the font aliases draw (their English spellings stay out of the box).
QStringList windowsKoreanFontNames() {
    // The empty test must come first, because at(0) needs at least one character. The first
    // character alone decides whether a name counts as Korean.
    QStringList names = QFont::substitutions();
    names.removeIf(
        [](const QString& name) { return name.isEmpty() || name.at(0).script() != QChar::Script_Hangul; });
    return names;
}

QString untitledCaption() {
    return QStringLiteral("이름없음 - ") + ProgramName;
}

// Start-up messages show after the splash window has gone, so that it never covers them.
class SplashClosingPrompter : public tamion::Prompter {
public:
    SplashClosingPrompter(tamion::Prompter& inner, std::function<void()> closeSplash)
        : inner_(inner), closeSplash_(std::move(closeSplash)) {}

    std::optional<tamion::FileAnswer> openFile(const tamion::FileRequest& request) override {
        closeSplash();
        return inner_.openFile(request);
    }
    std::optional<tamion::FileAnswer> saveFile(const tamion::FileRequest& request) override {
        closeSplash();
        return inner_.saveFile(request);
    }
    std::optional<QString> chooseFolder(const QString& title, const QString& start) override {
        closeSplash();
        return inner_.chooseFolder(title, start);
    }

protected:
    tamion::MsgResult showMessage(const QString& text, tamion::MsgIcon icon, const QString& title,
                                  tamion::MsgButtons buttons) override {
        closeSplash();
        return inner_.message(text, icon, title, buttons);
    }

private:
    // The function is swapped out before it is called, so it runs at most once, even if closing
    // the splash leads to another prompt.
    void closeSplash() {
        if (closeSplash_) std::exchange(closeSplash_, {})();
    }

    tamion::Prompter& inner_;
    std::function<void()> closeSplash_;
};

} // namespace

// The build order matters: buildDesignArea hands band_ to the text input, followSession connects
// to a status label, and refreshDataState uses the menu commands, the status labels and the
// canvas. The refreshing calls therefore come last.
frmDesign::frmDesign(AppState& state, tamion::Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), state_(state), prompter_(prompter), requests_(new DeferredRequests(this)) {
    setObjectName(QStringLiteral("frmDesign"));
    showCaption(ProgramName);
    setWindowIcon(editorIcon(QStringLiteral("keyPostCode")));
    buildMenus();
    buildToolbars();
    buildStatusBar();
    buildDesignArea();
    connectPropertyBand();
    followSession();
    showRecentMenu();
    refreshDataState();
    wlUpdatePropertyBand();
}

frmDesign::~frmDesign() {
    // The band's boxes report leaving the focus while the window's children go; nothing may reach the window
    // then.
    disconnect(band_->fraShape(), nullptr, this, nullptr);
    disconnect(band_->fraPicture(), nullptr, this, nullptr);
}

void frmDesign::followSession() {
    const Session* session = &state_.session();
    connect(session, &Session::designReplaced, this, &frmDesign::SetDesign);
    connect(session, &Session::designCleared, this, &frmDesign::ClearDesign);
    connect(session, &Session::captionChanged, this, &frmDesign::showCaption);
    connect(session, &Session::modifiedChanged, this, [this] { showCaption(caption_); });
    connect(session, &Session::helpTextChanged, keyHelperSay_, &QLabel::setText);
    connect(session, &Session::recentFilesChanged, this, &frmDesign::showRecentMenu);
    connect(session, &Session::dataStateChanged, this, &frmDesign::refreshDataState);
    // The context is put together at each call, so the stock dialog gets the stock and the shadow
    // offset of that moment, not those from start-up.
    stockChoice_ = [this](int vChange) {
        SelLabelContext context{state_.AppFolder,   state_.doc.stock, state_.ShadowOffset,
                                float(ScreenTwips), prompter_,        this};
        return SelLabel(vChange, context);
    };
}

void frmDesign::setStockChoice(StockChoice choice) {
    stockChoice_ = std::move(choice);
}

// caption_ keeps the text without the star. A change of the modified state can then pass caption_
// back in, and the star neither doubles nor sticks.
void frmDesign::showCaption(const QString& caption) {
    caption_ = caption;
    setWindowTitle(state_.Modified ? QStringLiteral("*") + caption : caption);
}

void frmDesign::buildDesignArea() {
    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("designArea"));
    setCentralWidget(area_);
    // The area can change size while the window does not, for instance when a toolbar is docked,
    // so its own resize events trigger a layout too.
    area_->installEventFilter(this);

    picHRuler_ = new RulerBox(Qt::Horizontal, area_);
    picHRuler_->setObjectName(QStringLiteral("picHRuler"));
    picVRuler_ = new RulerBox(Qt::Vertical, area_);
    picVRuler_->setObjectName(QStringLiteral("picVRuler"));
    picBorder_ = new BorderArea(area_);
    picBorder_->setObjectName(QStringLiteral("picBorder"));
    connect(picBorder_, &BorderArea::pressedBesideLabel, this, &frmDesign::picBorder_MouseDown);
    picBorder_->installEventFilter(this);     // the wheel scrolls the label
    shpShadow_ = new ShadowShape(picBorder_); // made first: behind the canvas
    shpShadow_->setObjectName(QStringLiteral("shpShadow"));
    picWork_ = new DesignCanvas(picBorder_);
    picWork_->setObjectName(QStringLiteral("picWork"));
    picWork_->setEditor(&edit_);
    connect(picWork_, &DesignCanvas::edited, this, &frmDesign::afterEdit);
    connect(picWork_, &DesignCanvas::placementTooSmall, this, &frmDesign::showPlacementTooSmall);
    connect(picWork_, &DesignCanvas::objectMenuRequested, this, &frmDesign::showObjectMenu);
    // The canvas asks in pixels while the bars count twips, hence the conversion. A disabled bar
    // means the label fits in that direction, and the request is dropped.
    connect(picWork_, &DesignCanvas::scrollRequested, this, [this](int dx, int dy) {
        for (const auto& [bar, pixelsBy] : {std::pair{hscBorder_, dx}, std::pair{vscBorder_, dy}})
            if (bar->isEnabled()) bar->setValue(bar->value() + roundHalfEven(pixelsBy * ScreenTwips));
    });
    connect(picWork_, &DesignCanvas::objectEditRequested, this, &frmDesign::mnuObjEdit_Click);
    connect(picWork_, &DesignCanvas::liveBoxChanged, this, &frmDesign::showLiveBox);
    connect(picWork_, &DesignCanvas::movedByKey, this, [this] { wlScrollIntoView(edit_.selectionBounds()); });
    text_ = new TextInput(state_, edit_, *picWork_, prompter_);
    text_->keepEditingWhileFocusIn(band_);
    connect(text_, &TextInput::started, this, [this] {
        wlShowSelectionFormat();
        commands_.updateEnabled();
    });
    connect(text_, &TextInput::ended, this, [this] {
        wlPaintObj(-1, true);
        wlUpdatePropertyBand();
        commands_.updateEnabled();
    });
    connect(text_->rtfInput(), &QTextEdit::cursorPositionChanged, this, &frmDesign::wlShowSelectionFormat);
    connect(text_->rtfInput(), &RtfInput::menuRequested, this, &frmDesign::showEditorMenu);
    connect(&state_.session(), &Session::editsCommitRequested, text_, &TextInput::EndRtfInput);
    connect(picWork_, &DesignCanvas::textInputRequested, text_, &TextInput::wlBeginTextInput);
    picWork_->setPressFilter([this] {
        if (!text_->active()) return false;
        text_->EndRtfInput(); // a press on the canvas only ends editing
        return true;
    });
    // Gives a text object created on the canvas its first content, so that it starts with the
    // default font's markup like the one mnuNew_Click makes.
    edit_.setCompleter(otText, [this](DesignObject& object) {
        object.Cont = newTextMarkup();
        return true;
    });
    setUpObjectDialogs();
    connectTextToolbar();

    hscBorder_ = new QScrollBar(Qt::Horizontal, area_);
    hscBorder_->setObjectName(QStringLiteral("hscBorder"));
    vscBorder_ = new QScrollBar(Qt::Vertical, area_);
    vscBorder_->setObjectName(QStringLiteral("vscBorder"));
    for (QScrollBar* bar : {hscBorder_, vscBorder_}) {
        bar->setSingleStep(100); // twips
        bar->setPageStep(1000);
        bar->setRange(0, 0);
        // Label and rulers follow the same bar values, so both are updated on each change.
        // wlLayoutCanvas blocks this signal and makes the two calls itself.
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            scrollCanvas();
            drawRulers();
        });
    }

    lstSelData_ = new QListWidget(area_);
    lstSelData_->setObjectName(QStringLiteral("lstSelData"));
    lstSelData_->hide();
    connect(lstSelData_, &QListWidget::itemClicked, this, &frmDesign::lstSelData_Clicked);
    connect(lstSelData_, &QListWidget::itemChanged, this, &frmDesign::lstSelData_Checked);
}

// Brings the window up in steps that depend on each other: scale and twips first, then text
// defaults and fonts, then the start design, and only then the window itself. Each step reports to
// the splash window if a status function was given.
void frmDesign::load(const DesignWindowStart& start) {
    const auto status = [&start](const QString& text) {
        if (start.splashStatus) start.splashStatus(text);
    };
    status(QStringLiteral("디자인 윈도우의 환경을 구성합니다."));
    state_.ViewScale = 1;
    state_.MmTwipsX = state_.MmTwipsY = float(TwipsPerMm);
    cboReduce_->setEditText(QStringLiteral("100%"));
    editor_.forgetSelection();
    wlReadTextDefaults(state_);

    status(QStringLiteral("도구 막대를 초기화합니다."));
    showCaption(ProgramName);
    QStringList families = QFontDatabase::families();
    std::sort(families.begin(), families.end());
    band_->setFontNames(windowsKoreanFontNames(), families);

    status(QStringLiteral("속성 도구를 초기화 합니다."));

    status(QStringLiteral("마지막으로 사용한 파일을 불러옵니다."));
    // The splash can be closed by the first start-up message or by the call after the window is
    // shown. splashOpen lets whichever comes first do it and turns the other into nothing.
    bool splashOpen = true;
    const auto closeSplash = [&] {
        if (splashOpen && start.closeSplash) start.closeSplash();
        splashOpen = false;
    };
    SplashClosingPrompter startPrompter(prompter_, closeSplash);
    openStartDesign(start.commandLine, startPrompter);
    if (start.maximized) {
        if (const QScreen* screen = this->screen())
            setGeometry(screen->availableGeometry()); // no window manager
        showMaximized();
    } else
        show();
    closeSplash();
    wlUpdatePropertyBand();
    // Runs once more after the window is shown, so the layout uses the real size of the area. It
    // also sets up the canvas when no file was opened.
    SetDesign();
}

// A path on the command line wins over the most recent file. A path that is empty or names no
// existing file is passed over without a message; a load that fails leaves the untitled caption.
void frmDesign::openStartDesign(const QString& commandLine, tamion::Prompter& prompter) {
    wlLoadRecent(state_);
    const QString path = commandLine.isEmpty() ? state_.RecentFiles[0] : commandLine;
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        if (!wlLoadDesign(state_, prompter, path, false)) showCaption(untitledCaption());
    }
    showRecentMenu();
}

void frmDesign::showRecentMenu() {
    const RecentMenuView view = wlShowRecentMenu(state_);
    for (int i = 0; i < RecentFileCount; ++i) {
        QAction* item = command(QStringLiteral("mnuRecentFiles%1").arg(i));
        item->setVisible(view.captions[i].has_value());
        // A single & in an action's text marks a shortcut letter, so it is doubled: a file "A&B"
        // is set as "A&&B" and shows as "A&B".
        if (view.captions[i]) item->setText(QString(*view.captions[i]).replace(u'&', QStringLiteral("&&")));
    }
    command(QStringLiteral("mnuRFilesSep"))->setVisible(view.separatorVisible);
}

void frmDesign::SetDesign() {
    edit_.forgetUndo(); // an undo never brings back another design's objects
    // The layout must come before wlPaintObj: it works out ShadowOffset, which the painted
    // background needs, and places the canvas for the new stock.
    wlLayoutCanvas();
    // The first object starts out selected; -1 selects nothing in an empty design.
    wlSelectOnly(state_.doc.Objects.isEmpty() ? -1 : 0);
    wlPaintObj(-1, true);
    wlUpdatePropertyBand();
    commands_.updateEnabled();
    keyLabelStyle_->setText(state_.doc.stock.Name);
    picWork_->setFocus(); // shortcuts and typing go to the design, not to the view-ratio box
}

// The selection refers to objects by index, so it is dropped together with them. Nothing is
// repainted here.
void frmDesign::ClearDesign() {
    state_.doc.Objects.clear();
    editor_.forgetSelection();
    commands_.updateEnabled();
}

void frmDesign::wlSelectOnly(int index) {
    editor_.selectOnly(state_.doc.Objects, index);
}

// ---- layout ----

void frmDesign::wlLayoutCanvas() {
    // Places everything in the area for the current stock, view scale and window size, and scrolls
    // back to the label's origin. The parts are hidden while they move and shown again at the end.
    // It draws no label content: callers that change the scale or the stock must call wlPaintObj
    // afterwards.
    const LabelStock& stock = state_.doc.stock;
    const double scale = state_.ViewScale;
    // Twips of the label covered by one screen pixel: at a scale of 2 a pixel covers half as many
    // as at 1.
    state_.PixelTwipsX = float(ScreenTwips / scale);
    state_.PixelTwipsY = float(ScreenTwips / scale);

    const int right = area_->width() - (lstSelData_->isVisible() ? lstSelData_->width() : 0);
    picWork_->hide();
    shpShadow_->hide();
    hscBorder_->hide();
    vscBorder_->hide();

    const bool rulers = viewFlags_.rulers;
    const int left = rulers ? VRulerWidth : 0;
    const int top = rulers ? HRulerHeight : 0;
    const int barWidth = vscBorder_->sizeHint().width();
    const int barHeight = hscBorder_->sizeHint().height();
    // In a very small window the rulers and bars can need more room than there is; the max keeps
    // the size from going negative.
    picBorder_->setGeometry(left, top, std::max(0, right - left - barWidth),
                            std::max(0, area_->height() - top - barHeight));
    if (lstSelData_->isVisible()) lstSelData_->setGeometry(right, top, SelDataWidth, picBorder_->height());

    // The rulers start at the border's inner edge, where the label's origin lies when nothing is scrolled.
    const int frame = picBorder_->frameWidth();
    picHRuler_->setVisible(rulers);
    picVRuler_->setVisible(rulers);
    if (rulers) {
        picHRuler_->setGeometry(left + frame, 0, picBorder_->width() - frame, HRulerHeight);
        picVRuler_->setGeometry(0, top + frame, VRulerWidth, picBorder_->height() - frame);
    }

    // Millimetres become twips as seen on the screen, with the scale included. The scroll bars use
    // the same unit.
    const double canvasWidthTwips = stock.Width * state_.MmTwipsX * scale;
    const double canvasHeightTwips = stock.Height * state_.MmTwipsY * scale;
    const QSize canvas(pixels(canvasWidthTwips), pixels(canvasHeightTwips));
    picWork_->resize(canvas);
    picWork_->setPixelsPerTwip(scale / ScreenTwips);

    vscBorder_->setGeometry(left + picBorder_->width(), top, barWidth, picBorder_->height());
    hscBorder_->setGeometry(left, top + picBorder_->height(), picBorder_->width(), barHeight);

    state_.ShadowOffset = shadowOffset(stock, float(ScreenTwips));
    const double shadowTwips = state_.ShadowOffset * scale;
    const QRect inner = picBorder_->contentsRect();
    // Sets one bar's range to the part of the label that does not fit, plus the shadow. A canvas
    // of 12000 twips in a space of 9000 with a shadow of 60 scrolls from 0 to 3060; one that fits
    // gets a disabled bar at 0.
    const auto fitBar = [](QScrollBar* bar, double canvasTwips, double innerTwips, double shadow) {
        // Changing the value or range would otherwise call scrollCanvas and drawRulers while only
        // one of the bars is set up.
        const QSignalBlocker quiet(bar);
        bar->setValue(0);
        if (canvasTwips > innerTwips) {
            bar->setEnabled(true);
            bar->setRange(0, roundHalfEven(canvasTwips - innerTwips + shadow));
        } else {
            bar->setEnabled(false);
            bar->setRange(0, 0);
        }
    };
    fitBar(hscBorder_, canvasWidthTwips, inner.width() * ScreenTwips, shadowTwips);
    fitBar(vscBorder_, canvasHeightTwips, inner.height() * ScreenTwips, shadowTwips);

    // The corner radius is 15% of the shorter side, in screen pixels: a 40 by 60 mm label gets 0.3
    // * 40 / 2 = 6 mm, then scaled.
    const double corner =
        0.3 * std::min(stock.Width, stock.Height) * state_.MmTwipsY / 2 * scale / ScreenTwips;
    shpShadow_->setShape(stock.Shape, corner);
    scrollCanvas();

    // A stock whose width or height comes to zero pixels shows no label and no shadow, while the
    // bars and rulers stay in place.
    const bool hasLabel = !canvas.isEmpty();
    picWork_->setVisible(hasLabel);
    shpShadow_->setVisible(hasLabel);
    shpShadow_->stackUnder(picWork_);
    hscBorder_->show();
    vscBorder_->show();
    drawRulers();
}

// Moves the canvas against the bar values, which are twips, and puts the shadow down and to the
// right of it by the scaled offset. The two must move together, so the canvas should not be moved
// elsewhere.
void frmDesign::scrollCanvas() {
    const QRect inner = picBorder_->contentsRect();
    const int x = inner.left() - pixels(hscBorder_->value());
    const int y = inner.top() - pixels(vscBorder_->value());
    picWork_->move(x, y);
    const int shadow = pixels(state_.ShadowOffset * state_.ViewScale);
    shpShadow_->setGeometry(x + shadow, y + shadow, picWork_->width(), picWork_->height());
}

void frmDesign::drawRulers() {
    if (!viewFlags_.rulers) return;
    const float scale = state_.ViewScale;
    // Turns the scroll position into the label millimetre at the ruler's start. A value of 5670 at
    // 56.7 twips per millimetre and a scale of 2 gives 5670 / 56.7 / 2 = 50 mm.
    picHRuler_->draw(hscBorder_->value() / state_.MmTwipsX / scale,
                     RulerScale{scale, state_.MmTwipsX, float(ScreenTwips)});
    picVRuler_->draw(vscBorder_->value() / state_.MmTwipsY / scale,
                     RulerScale{scale, state_.MmTwipsY, float(ScreenTwips)});
}

void frmDesign::sizeStatusPanels() {
    const double width = this->width(); // the status bar spans the window
    // Each panel takes a share of the window's width up to a fixed limit, so wide windows leave
    // the extra room to the rest of the bar.
    keyLabelStyle_->setFixedWidth(roundHalfEven(std::min(0.3 * width, 3000 / ScreenTwips)));
    keyDBName_->setFixedWidth(roundHalfEven(std::min(0.25 * width, 2500 / ScreenTwips)));
}

void frmDesign::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A minimized window has no useful size. A layout now would also set the scroll position back
    // to 0 for nothing.
    if (isMinimized()) return;
    sizeStatusPanels();
    wlLayoutCanvas();
}

bool frmDesign::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_ && event->type() == QEvent::Resize) {
        wlLayoutCanvas();
    } else if (watched == picBorder_ && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // Shift turns the wheel to the horizontal bar. The event counts as handled even when that
        // bar is disabled, so it goes no further.
        QScrollBar* bar = wheel->modifiers() & Qt::ShiftModifier ? hscBorder_ : vscBorder_;
        if (bar->isEnabled()) QCoreApplication::sendEvent(bar, event);
        return true;
    } else if (watched == cboReduce_->lineEdit() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter is consumed here, so the box does not handle it a second time on its own. Other
        // keys go on to the line edit.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            wlApplyViewRatio(true);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- painting ----

RenderData frmDesign::renderData() const {
    // With a list followed, the record source fills in the link data. Without one, only the
    // design's own link settings are passed on, so the renderer still knows which kind of link the
    // design has.
    RenderData data;
    if (record_) {
        applyLink(data, *record_);
    } else {
        data.dataUsed = state_.doc.link.DataUsed;
        data.dbType = state_.doc.link.DBType;
    }
    data.showFieldData = state_.ShowFieldData;
    return data;
}

// Connects the window to a list it does not own. When the list is destroyed, record_ and list_ are
// both cleared, and openList, closeList and renderData test them before use.
void frmDesign::followLink(ListLink& list) {
    list_ = &list;
    record_ = std::make_unique<ListRecordSource>(list);
    followListOpens(list, printJob_);
    connect(&list, &ListLink::dataStateChanged, this, &frmDesign::refreshDataState);
    connect(&list, &QObject::destroyed, this, [this] {
        record_.reset();
        list_ = nullptr;
    });
    refreshDataState();
}

void frmDesign::wlPaintObj(int vIndex, bool IsCls, bool NotDraw) {
    // The image holds real device pixels, so a high-dpi screen gets finer drawing. With 15 twips
    // per pixel, a scale of 1 and a ratio of 2, each image pixel covers 7.5 twips.
    const qreal ratio = picWork_->devicePixelRatioF();
    RenderTarget target;
    target.PixelTwipsX = float(ScreenTwips / state_.ViewScale / ratio);
    target.PixelTwipsY = float(ScreenTwips / state_.ViewScale / ratio);
    target.MmTwipsX = state_.MmTwipsX;
    target.MmTwipsY = state_.MmTwipsY;
    target.ViewScale = state_.ViewScale;

    const LabelStock& stock = state_.doc.stock;
    const QSize size(roundHalfEven(stock.Width * target.MmTwipsX / target.PixelTwipsX),
                     roundHalfEven(stock.Height * target.MmTwipsY / target.PixelTwipsY));
    QImage& image = picWork_->labelImage();
    // A change of size forces a fresh image even if the caller did not ask for one, since the old
    // one no longer matches the stock or scale. The overlay is cleared with it, so the toggle
    // below starts from nothing.
    if (IsCls || image.size() != size) {
        picWork_->overlay().clear();
        image = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
        if (!image.isNull()) {
            // Text is measured on the image's own resolution: the screen's, times its pixel ratio.
            const int dotsPerMeter = qRound(1440 / ScreenTwips * ratio / 0.0254);
            // An inch is 1440 twips or 0.0254 m, so 96 dots per inch at a ratio of 1 come to 3780
            // dots per metre.
            image.setDotsPerMeterX(dotsPerMeter);
            image.setDotsPerMeterY(dotsPerMeter);
            QPainter painter(&image);
            target.painter = &painter;
            wlDrawCanvasBack(target, stock,
                             CanvasBack{picBorder_->palette().color(QPalette::Window), state_.ShadowOffset});
        }
    }
    if (!NotDraw && !image.isNull()) {
        // An image takes one painter at a time. The background's painter ended with its block, and
        // the target must be given this one before the label is drawn.
        QPainter painter(&image);
        target.painter = &painter;
        wlDrawLabel(target, state_.doc, renderData(), vIndex, 0, 0);
    }
    wlDrawOverlay(QRectF(), true, -1, true, false);
    picWork_->update();
}

void frmDesign::wlDrawOverlay(const QRectF& box, bool objects, int index, bool rotatedOutline,
                              bool forceBox) {
    // Toggling a figure that is already shown removes it. Callers must therefore either repeat the
    // exact figure to take it away or clear the overlay first.
    picWork_->overlay().toggle(
        overlayFigure(state_.doc, viewFlags_, box, objects, index, rotatedOutline, forceBox));
    picWork_->update();
}

// Clearing first makes the toggle a plain draw whatever was shown before, so this works after the
// selection has changed and the old figure can no longer be rebuilt.
void frmDesign::redrawOverlay() {
    picWork_->overlay().clear();
    wlDrawOverlay(QRectF(), true, -1, true, false);
}

// ---- property band, tools, status ----

void frmDesign::wlUpdatePropertyBand() {
    // Stays true while the band is filled by code rather than by the user. It is reset on the last
    // line, so an early return added in between would leave it set.
    BandUpdating = true;
    const auto& objects = state_.doc.Objects;
    const int wlCurObj = editor_.wlCurObj();
    if (editor_.MultiSelect()) {
        band_->showChild(nullptr, QStringLiteral("다중 선택 중입니다. 속성을 지정할 수 없습니다."));
    } else if (wlCurObj < 0 || wlCurObj >= objects.size()) {
        // Covers both no selection, which is -1, and an index past the end, before the switch
        // below reads the object.
        band_->showChild(nullptr, QStringLiteral("객체를 새로 만들거나, 선택하세요."));
    } else {
        switch (objects[wlCurObj].Type) {
        case otText: {
            band_->showChild(band_->tbFont(), QStringLiteral("문자"));
            wlShowSelectionFormat();
            break;
        }
        case otPicture:
            band_->showChild(band_->fraPicture(), QStringLiteral("그림"));
            band_->fraPicture()->showObject(objects[wlCurObj]);
            break;
        case otPostalBarcode:
            band_->showChild(band_->fraPostCode(), QStringLiteral("우편바코드"));
            break;
        case otRectangle:
        case otRoundRect:
        case otOval:
        case otLine:
            band_->showChild(band_->fraShape(), shapeCaption(objects[wlCurObj].Type));
            band_->fraShape()->showObject(objects[wlCurObj]);
            break;
        default:
            break; // a barcode leaves the band as it is
        }
    }
    band_->setFontControlsEnabled(currentIsText());
    showLiveBox();
    BandUpdating = false;
}

void frmDesign::showLiveBox() {
    // The box is in twips and the band shows millimetres, so each side is divided by the twips per
    // millimetre of its direction. A null box is passed on as an empty one.
    const QRectF box = edit_.liveBox();
    band_->showBox(box.isNull() ? QRectF()
                                : QRectF(box.left() / state_.MmTwipsX, box.top() / state_.MmTwipsY,
                                         box.width() / state_.MmTwipsX, box.height() / state_.MmTwipsY));
}

// Scrolls just far enough to show the box, which comes in unscaled label twips. With 3000 twips
// visible from 0, a box from 2500 to 3500 moves the bar to 500. If the near edge lies before the
// visible part, that edge is brought in and the far one is not looked at.
void frmDesign::wlScrollIntoView(const QRectF& box) {
    if (box.isNull()) return;
    const QRect inner = picBorder_->contentsRect();
    const double scale = state_.ViewScale;
    const auto scroll = [](QScrollBar* bar, double low, double high, double visible) {
        if (!bar->isEnabled()) return;
        if (low < bar->value())
            bar->setValue(roundHalfEven(low));
        else if (high > bar->value() + visible)
            bar->setValue(roundHalfEven(high - visible));
    };
    scroll(hscBorder_, box.left() * scale, box.right() * scale, inner.width() * ScreenTwips);
    scroll(vscBorder_, box.top() * scale, box.bottom() * scale, inner.height() * ScreenTwips);
}

void frmDesign::selectTool(int tool) {
    emit state_.session().editsCommitRequested();
    // The tool number is used three ways below: as the position of its action in the toolbar, as
    // the key for the cursor, and as an offset for the status text, where tool 3 asks for text
    // 405. Reordering the toolbar's actions would break the first.
    editor_.setTool(qint16(tool));
    const auto actions = tools_->actions();
    if (tool >= 0 && tool < actions.size()) actions[tool]->setChecked(true);
    picWork_->setToolCursor(toolCursor(tool));
    wlStatusText(state_, 0, 402 + tool);
}

// A press beside the label clears the selection. Editing ends first, while its object is still
// selected; after that only the overlay needs redrawing, as the label image has not changed.
void frmDesign::picBorder_MouseDown() {
    emit state_.session().editsCommitRequested();
    wlSelectOnly(-1);
    redrawOverlay();
    wlUpdatePropertyBand();
    commands_.updateEnabled();
}

void frmDesign::refreshDataState() {
    const DataLink& link = state_.doc.link;
    keyDBName_->setText(linkStatusText(link));
    commands_.updateEnabled();
    QAction* dataView = command(QStringLiteral("mnuDataView"));
    // Remembered before the switch below can turn the data view off: the label still shows the old
    // data then and must be repainted once to lose it.
    const bool showedData = state_.ShowFieldData;
    if (!linkCommandsEnabled(link)) {
        // An unlinked design has no record to show: the data view switches off.
        state_.ShowFieldData = false;
        dataView->setChecked(false);
    }
    if (showedData) wlPaintObj(-1, true);
    RefreshDataList();
}

void frmDesign::openList(const QString& path, qint16 kind) {
    if (!list_) return;
    emit state_.session().editsCommitRequested();
    // A copy of the link from before the call shows whether opening the list changed anything. If
    // it is left as it was, for instance after a refusal, the design is not marked as modified.
    const DataLink before = state_.doc.link;
    list_->wlOpenList(path, kind, wlUsedFieldNames(state_.doc.Objects));
    if (state_.doc.link != before) state_.setModified(true); // the link is saved with the design
}

void frmDesign::closeList() {
    if (!list_) return;
    // Compares in the same way as openList, so closing when nothing was linked does not mark the
    // design as modified.
    const DataLink before = state_.doc.link;
    list_->wlCloseList();
    if (state_.doc.link != before) state_.setModified(true);
}

void frmDesign::mnuDataView_Click() {
    state_.ShowFieldData = command(QStringLiteral("mnuDataView"))->isChecked();
    wlPaintObj(-1, true);
}

// ---- view ----

void frmDesign::wlApplyViewRatio(bool typed) {
    // A refused text stops here, before the edit in progress is ended or the scale touched.
    // Otherwise the box gets the corrected text, and the scale, layout and image follow in that
    // order, each using the result of the one before.
    const auto text = checkViewRatioText(cboReduce_->currentText(), typed, prompter_);
    if (!text) return;
    emit state_.session().editsCommitRequested();
    cboReduce_->setEditText(*text);
    wlSetViewScale(state_, *text);
    wlLayoutCanvas();
    wlPaintObj(-1, true);
    picWork_->setFocus();
}

void frmDesign::mnuReduce_Click() {
    int ratio = 100;
    if (!wlGetReduce(ratio, state_.ViewScale, prompter_, this)) return;
    cboReduce_->setEditText(QString::number(ratio) + u'%');
    // The chosen ratio goes through the same check as a picked entry, so the range rule is kept in
    // one place.
    wlApplyViewRatio(false);
}

// The menu item has already flipped when this runs, so the opposite of its state is what the
// overlay was drawn with. The first toggle removes that figure, and the second draws the new one.
void frmDesign::toggleViewFlag(bool ViewFlags::*flag, QAction* item) {
    viewFlags_.*flag = !item->isChecked(); // the overlay as it is shown, to remove it
    wlDrawOverlay(QRectF(), true, -1, true, false);
    viewFlags_.*flag = item->isChecked();
    wlDrawOverlay(QRectF(), true, -1, true, false);
}

void frmDesign::mnuRuler_Click() {
    viewFlags_.rulers = command(QStringLiteral("mnuRuler"))->isChecked();
    // Only the position of the canvas changes, not its scale, so the label image stays valid and
    // is not repainted.
    wlLayoutCanvas();
}

// ---- file commands ----

void frmDesign::mnuNew_Click() {
    emit state_.session().editsCommitRequested();
    // Stops here if no new design came about, leaving the current one without the extra text
    // object.
    if (!wlNewDesign(state_, prompter_, stockChoice_)) return;
    const LabelStock& stock = state_.doc.stock;
    const double width = stock.Width * state_.MmTwipsX;
    const double height = stock.Height * state_.MmTwipsY;
    DesignObject text;
    text.Type = otText;
    // Margins of 8% on each side leave 84% for the text: on a label 100 mm wide it runs from 8 to
    // 92 mm.
    text.Left = float(0.08 * width);
    text.Top = float(0.08 * height);
    text.Width = float(0.84 * width);
    text.Height = float(0.84 * height);
    text.Tag2 = -1; // wrap on
    text.Cont = newTextMarkup();
    state_.doc.Objects.append(text);
    // The new text is the last object. It must be selected and painted before text input begins,
    // and the band is updated after that to match the editing state.
    wlSelectOnly(int(state_.doc.Objects.size()) - 1);
    wlPaintObj(-1, true);
    text_->wlBeginTextInput();
    wlUpdatePropertyBand();
}

QString frmDesign::newTextMarkup() const {
    return u'0' + fontCodeText(text_->defaultFont());
}

void frmDesign::mnuOpen_Click() {
    emit state_.session().editsCommitRequested();
    wlOpenDesign(state_, prompter_);
}

void frmDesign::openNamedFile(const QString& path) {
    // Posted instead of run directly, and path is captured by value so that the request does not
    // depend on the caller's string.
    requests_->post([this, path] {
        raise();
        activateWindow();
        const qint16 listKind = kindOfListFile(path);
        // A kind of 0 or more marks a list file, which is linked to the current design instead of
        // replacing it. openList ends open edits itself, so this branch does not.
        if (listKind >= 0) {
            openList(path, listKind);
            return;
        }
        emit state_.session().editsCommitRequested();
        wlOpenDesignFile(state_, prompter_, path);
    });
}

void frmDesign::mnuSave_Click() {
    // Hands over the current path, whereas mnuSaveAs_Click gives none.
    wlSaveDesign(state_, prompter_, state_.DesignPath);
}

void frmDesign::mnuSaveAs_Click() {
    wlSaveDesign(state_, prompter_);
}

void frmDesign::mnuChangeStock_Click() {
    wlChangeStock(state_, prompter_, stockChoice_);
}

void frmDesign::mnuPrint_Click() {
    // Text still being edited is committed first, so the printout contains it.
    emit state_.session().editsCommitRequested();
    showPrintDialog(state_, list_, prompter_, printJob_, this);
}

void frmDesign::mnuPreview_Click() {
    emit state_.session().editsCommitRequested();
    showQuickPreview(state_, list_, prompter_, printJob_, this);
}

void frmDesign::mnuRecentFiles_Click(int index) {
    emit state_.session().editsCommitRequested();
    const QString path = state_.RecentFiles[index];
    // An entry whose file has since been moved or deleted does nothing; the current design stays
    // open.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    if (!wlLoadDesign(state_, prompter_, path, false)) showCaption(untitledCaption());
}

// ---- close ----

void frmDesign::closeEvent(QCloseEvent* event) {
    // Comes before the test of Modified, because committing the open text can itself change the
    // design and make the question necessary.
    emit state_.session().editsCommitRequested();
    if (state_.Modified) {
        switch (prompter_.message(QStringLiteral("디자인 파일을 저장하시겠습니까?"),
                                  tamion::MsgIcon::Question, QStringLiteral("파일 저장 확인"),
                                  tamion::MsgButtons::YesNoCancel)) {
        case tamion::MsgResult::Yes:
            // A save that does not succeed keeps the window open, so the changes are not lost.
            if (!wlSaveDesign(state_, prompter_)) {
                event->ignore();
                return;
            }
            break;
        case tamion::MsgResult::No:
            break;
        // Any answer other than yes or no, such as cancel, keeps the window open.
        default:
            event->ignore();
            return;
        }
    }
    // A window can receive more than one close event; the flag makes sure that the recent files
    // and text defaults are saved and unloaded is emitted only once.
    if (!unloaded_) {
        unloaded_ = true;
        wlSaveRecent(state_);
        wlSaveTextDefaults(state_);
        emit unloaded();
    }
    event->accept();
}

} // namespace drenvik
