/*
 * Drives the design window of a label editor through its menu and toolbar commands and checks the
 * results in the document state, widget geometry, rendered pixels and recorded messages. Sample
 * designs are written to disk first, a window loads one as its start file, and the test then
 * triggers commands by name. File choices and answers to questions are queued before the command
 * that needs them, and modal windows are answered by a zero timer started beforehand. Lengths in a
 * design are twips, and at 100 % a screen pixel is 15 of them, which is where the many divisions
 * by 15 come from.
 */
#include "EditorFixture.h"
#include "document/Geometry.h"
#include "document/session/ProgramFolders.h"
#include "document/session/ProgramSettings.h"
#include "document/session/StatusText.h"
#include "editor/BorderArea.h"
#include "editor/DesignCanvas.h"
#include "editor/PropertyBand.h"
#include "editor/RulerBox.h"
#include "editor/ShadowShape.h"
#include "lists/ListFile.h"
#include "lists/SourceKinds.h"
#include "print/ui/frmPreView.h"
#include "print/ui/frmPrint.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QWheelEvent>

using namespace drenvik;
using namespace drenvik::test;

namespace {

// Coordinates are image pixels. They match twips / 15 just at a device pixel ratio of 1, so
// canvasImageHoldsDevicePixels scales its coordinates itself.
QColor pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

// Stands in for the web browser: records the addresses handed to it.
class BrowserStandIn : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this slot by its name, given as a string in
    // homePageOpensTheProductAddress, so renaming it or changing its QUrl argument breaks that
    // test at run time, not at build time.
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

// Qt Test runs the private slots in the order declared here, with initTestCase first. A slot
// ending in _data is not a test but fills the table for the test of the same name, which then runs
// once per row. The tests build windows of their own and share the two members below and the
// stored program settings.
class TestDesignWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void commandLineDesignShowsItsObjects();
    void canvasImageHoldsDevicePixels();
    void missingStartDesignOpensNothing();
    void withoutCommandLineTheMostRecentDesignOpens();
    void loadReportsItsStepsToTheSplash();
    void unreadableStartDesignIsReportedAfterTheSplash();
    void shadowFollowsTheStockShape_data();
    void shadowFollowsTheStockShape();
    void scrollBarsFollowTheLabelSize_data();
    void scrollBarsFollowTheLabelSize();
    void statusPanelWidths_data();
    void statusPanelWidths();
    void menuItems_data();
    void menuItems();
    void toolsSetCursorAndHelpText();
    void clickBesideTheLabelClearsTheSelection();
    void rulersToggleGivesTheirRoomToTheCanvas();
    void openAndSaveAsThroughTheFileMenu();
    void newDesignGetsOneTextObject();
    void changeOfStockThroughTheStockWindow_data();
    void changeOfStockThroughTheStockWindow();
    void listPanelFollowsTheLink();
    void listCommandsOpenCloseAndShowData();
    void listFileNamedAloneBecomesTheDesignsList();
    void printAndPreviewCommandsOpenTheirWindows();
    void homePageOpensTheProductAddress();
    void recentFileThatWasDeletedDoesNothing();
    void closeAsksOnlyWhenModifiedAndStoresTextDefaults();
    void screenshotsAt100And200Percent();

private:
    // Made in initTestCase, since no test can build a path or write a design before it exists.
    std::unique_ptr<EditorHome> home_;
    // Start file shared by many tests, so a test that saves a design does so under another name
    // and leaves this one as written.
    QString samplePath_;
};

void TestDesignWindow::initTestCase() {
    home_ = std::make_unique<EditorHome>();
    // A failure here stops the whole run: Qt Test skips the remaining tests when initTestCase
    // fails, which is right because they would open a file that is not there.
    samplePath_ = home_->writeDesign(QStringLiteral("주소라벨.ald"), sampleDesign());
    QVERIFY(QFileInfo::exists(samplePath_));
}

void TestDesignWindow::commandLineDesignShowsItsObjects() {
    DesignWindowFixture f(samplePath_);
    QCOMPARE(f.state.doc.Objects.size(), 6);
    // After loading, the caption is the file name with its extension and a bare hyphen. After
    // saving it is the base name with a spaced hyphen, as openAndSaveAsThroughTheFileMenu expects.
    QCOMPARE(f.window->windowTitle(), QStringLiteral("주소라벨.ald-타미온"));
    QCOMPARE(f.state.RecentFiles[0], samplePath_);
    QCOMPARE(f.window->statusPanel("keyLabelStyle")->text(), QStringLiteral("주소 라벨 90x50"));
    QCOMPARE(f.window->statusPanel("keyDBName")->text(), QStringLiteral("데이타 연동 안함"));

    // One label cell at 100 %: 90 x 50 mm is 5102 x 2835 twips, 340 x 189 pixels.
    QCOMPARE(f.window->picWork()->size(), QSize(340, 189));
    const QImage& image = f.window->picWork()->labelImage();
    QCOMPARE(image.size(), QSize(340, 189));
    // The filled oval (fill 0x4040FF is red) around its centre, the frame's left edge, white inside.
    QCOMPARE(pixel(image, (4100 + 350) / 15, (250 + 350) / 15), QColor(255, 64, 64));
    QCOMPARE(pixel(image, 7, 100), QColor(Qt::black));
    QCOMPARE(pixel(image, 60, 160), QColor(Qt::white));
    // The text's navy first line (0x800000 is blue in the COLORREF layout) lies inside its box.
    int navy = 0;
    // The box is 300 to 3700 by 250 to 700 twips, so the scan covers x 20 to 245 and y 16 to 45.
    // The colour limits leave out black, which has no blue, and white, which has full red and
    // green. Glyphs differ between machines, so a count above 50 is asked for instead of exact
    // pixels.
    for (int y = 250 / 15; y < 700 / 15; ++y)
        for (int x = 300 / 15; x < 3700 / 15; ++x)
            if (qBlue(image.pixel(x, y)) > 80 && qGreen(image.pixel(x, y)) < 60 &&
                qRed(image.pixel(x, y)) < 60)
                ++navy;
    QVERIFY2(navy > 50, qPrintable(QString::number(navy)));

    // Object 0 is selected; the band shows its kind.
    QCOMPARE(f.window->editorState().wlCurObj(), 0);
    QVERIFY(f.state.doc.Objects[0].Selected);
    QCOMPARE(f.window->propertyBand()->caption(), QStringLiteral("사각형"));
    QVERIFY(f.window->propertyBand()->fraShape()->isVisible());
    // Keys go to the canvas, not to the view-ratio box.
    QCOMPARE(f.window->focusWidget(), static_cast<QWidget*>(f.window->picWork()));
}

// Run once at the screen's own pixel ratio and once with QT_SCALE_FACTOR=2: the label is rendered in device
// pixels, so a high-dpi canvas is sharp and its objects lie where they do at 96 dpi, scaled.
void TestDesignWindow::canvasImageHoldsDevicePixels() {
    // The widget keeps its logical size of 340 x 189 at any ratio, while the image behind it grows
    // with the ratio.
    DesignWindowFixture f(samplePath_);
    const qreal ratio = f.window->picWork()->devicePixelRatioF();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    const QImage& image = f.window->picWork()->labelImage();
    QCOMPARE(f.window->picWork()->size(), QSize(340, 189));
    // The size comes from the unrounded twips, not from 340 x 189 times the ratio. At ratio 1.5
    // the height is 2834.65 * 1.5 / 15 = 283.47, so 283, while 189 * 1.5 = 283.5 would round to
    // 284.
    QCOMPARE(image.size(), QSize(roundHalfEven(5102.36 * ratio / 15), roundHalfEven(2834.65 * ratio / 15)));
    QCOMPARE(image.pixelColor(int((4100 + 350) * ratio / 15), int((250 + 350) * ratio / 15)),
             QColor(255, 64, 64));
    // The frame's left line lies at 100 twips and is rounded, not truncated: 6.67 gives column 7
    // at ratio 1, and 13.33 gives column 13 at ratio 2.
    QCOMPARE(image.pixelColor(roundHalfEven(100 * ratio / 15), int(1500 * ratio / 15)), QColor(Qt::black));
    // The navy first line sits inside the text box at every ratio.
    const QRect textBox(QPoint(int(300 * ratio / 15), int(250 * ratio / 15)),
                        QPoint(int(3700 * ratio / 15), int(700 * ratio / 15)));
    // Starts as a null rectangle, which a union ignores, so the first navy pixel sets it and later
    // ones widen it to the bounding box of the text.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qBlue(p) > 80 && qGreen(p) < 60 && qRed(p) < 60) ink |= QRect(x, y, 1, 1);
        }
    // QRect::contains is false for a null rectangle, so this also fails when no navy pixel was
    // found at all. At ratio 1 the box runs from 20,16 to 246,46, and the message gives the ink's
    // place and the ratio.
    QVERIFY2(textBox.contains(ink), qPrintable(QStringLiteral("%1,%2 %3x%4 pixel ratio %5")
                                                   .arg(ink.x())
                                                   .arg(ink.y())
                                                   .arg(ink.width())
                                                   .arg(ink.height())
                                                   .arg(ratio)));
    // Being inside the box is not enough, since tiny text would pass as well. The ink must grow
    // with the ratio, to more than 20 rows at ratio 2.
    QVERIFY(ink.height() > 10 * ratio);
}

void TestDesignWindow::missingStartDesignOpensNothing() {
    // A start file that does not exist is passed over without a message. A file that exists but
    // cannot be read is reported, see unreadableStartDesignIsReportedAfterTheSplash.
    DesignWindowFixture f(home_->path(QStringLiteral("없는파일.ald")));
    QVERIFY(f.state.doc.Objects.isEmpty());
    QCOMPARE(f.window->windowTitle(), ProgramName);
    QVERIFY(f.prompter.shown().isEmpty());
    QCOMPARE(f.window->propertyBand()->caption(), QStringLiteral("객체를 새로 만들거나, 선택하세요."));
}

void TestDesignWindow::withoutCommandLineTheMostRecentDesignOpens() {
    // Must be stored before the window is made, because the empty command line makes it fall back
    // on this entry while it loads.
    setProgramSetting(settings::RecentFile, QStringLiteral("0"), samplePath_);
    DesignWindowFixture f(QString{});
    QCOMPARE(f.state.doc.Objects.size(), 6);
    QCOMPARE(f.state.DesignPath, samplePath_);
    // With one design remembered, the second entry stays hidden.
    QVERIFY(f.window->command("mnuRecentFiles0")->isVisible());
    QVERIFY(!f.window->command("mnuRecentFiles1")->isVisible());
}

// Builds the window by hand because the splash callbacks have to be in place before load() runs.
// state and prompter are declared before the window and so are destroyed after it.
void TestDesignWindow::loadReportsItsStepsToTheSplash() {
    AppState state;
    state.AppFolder = qEnvironmentVariable("TAMION_HOME");
    tamion::ScriptedPrompter prompter;
    frmDesign window(state, prompter);
    window.resize(800, 600);
    QStringList steps;
    bool splashClosed = false;
    DesignWindowStart start;
    start.commandLine = samplePath_;
    start.maximized = false;
    // Called from inside load(), while the window is still hidden. A failed QVERIFY in a lambda
    // leaves just the lambda, but the test is still recorded as failed.
    start.splashStatus = [&](const QString& text) {
        steps << text;
        QVERIFY(!window.isVisible());
    };
    start.closeSplash = [&] {
        QVERIFY(window.isVisible()); // the window shows before the splash goes
        splashClosed = true;
    };
    window.load(start);
    // Compares the whole list, so a step that is missing, repeated or out of order fails.
    QCOMPARE(steps, QStringList({QStringLiteral("디자인 윈도우의 환경을 구성합니다."),
                                 QStringLiteral("도구 막대를 초기화합니다."),
                                 QStringLiteral("속성 도구를 초기화 합니다."),
                                 QStringLiteral("마지막으로 사용한 파일을 불러옵니다.")}));
    QVERIFY(splashClosed);
    // Ten line widths, the last one at index 9, show that the property band was filled during
    // load().
    QCOMPARE(window.propertyBand()->cboLineWidth()->count(), 10);
    QCOMPARE(window.propertyBand()->cboLineWidth()->itemText(9), QStringLiteral("10"));
    QVERIFY(window.propertyBand()->cboFontName()->count() > 0);
    QCOMPARE(window.cboReduce()->currentText(), QStringLiteral("100%"));
}

void TestDesignWindow::unreadableStartDesignIsReportedAfterTheSplash() {
    const QString broken = home_->path(QStringLiteral("깨진파일.ald"));
    QFile file(broken);
    // The file is closed before the window loads it, so that the text is flushed to disk and not
    // left in the QFile buffer.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a design file at all");
    file.close();

    AppState state;
    state.AppFolder = qEnvironmentVariable("TAMION_HOME");
    tamion::ScriptedPrompter prompter;
    frmDesign window(state, prompter);
    // -1 stands for "closeSplash was never called". The comparison with 0 further down thus proves
    // both that the callback ran and that no message had been shown by then.
    qsizetype messagesWhenSplashClosed = -1;
    DesignWindowStart start;
    start.commandLine = broken;
    start.maximized = false;
    start.closeSplash = [&] { messagesWhenSplashClosed = prompter.shown().size(); };
    window.load(start);
    QCOMPARE(messagesWhenSplashClosed, 0);
    // No message when the splash closed and one after load() returned: the error comes up after
    // the splash is gone, where it cannot be hidden behind it.
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.shown()[0].icon, tamion::MsgIcon::Error);
    QCOMPARE(window.windowTitle(), QStringLiteral("이름없음 - 타미온"));
    QVERIFY(state.doc.Objects.isEmpty());
}

// The corner of the shadow's bounding box is covered just when the shape has square corners.
// Rounded rectangles and circles leave it in the surrounding grey.
void TestDesignWindow::shadowFollowsTheStockShape_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("cornerIsShadow"); // the shadow box's bottom-right corner pixel
    QTest::newRow("rectangle") << 0 << true;
    QTest::newRow("rounded rectangle") << 1 << false;
    QTest::newRow("circle") << 2 << false;
}

void TestDesignWindow::shadowFollowsTheStockShape() {
    QFETCH(int, shape);
    QFETCH(bool, cornerIsShadow);
    // A square label, so that the circle touches the middle of its box on each side. That makes
    // the check below the lower edge hold for the three shapes alike.
    DesignDocument design = sampleDesign(60, 60);
    design.stock.Shape = qint16(shape);
    DesignWindowFixture f(home_->writeDesign(QStringLiteral("shape.ald"), design));
    // Grabs the grey area with its children, so label, shadow and surround are in one picture and
    // the child geometries can be used as its coordinates.
    const QImage area = f.window->picBorder()->grab().toImage();
    const QRect shadow = f.window->shpShadow()->geometry();
    const QRect canvas = f.window->picWork()->geometry();
    QCOMPARE(shadow.size(), canvas.size());
    const QColor grey = f.window->picBorder()->palette().color(QPalette::Window);
    // One pixel in from the corner, which keeps clear of the outermost edge of the shape.
    QCOMPARE(area.pixelColor(shadow.bottomRight() - QPoint(1, 1)) == QColor(Qt::black), cornerIsShadow);
    if (!cornerIsShadow) QCOMPARE(area.pixelColor(shadow.bottomRight() - QPoint(1, 1)).rgb(), grey.rgb());
    // Beside the label's lower edge the shadow shows, below the middle of the label.
    QCOMPARE(area.pixelColor(canvas.center().x(), canvas.bottom() + 3), QColor(Qt::black));
    // Round stocks: the canvas's own corner is the surround, not white label.
    const QColor corner = area.pixelColor(canvas.topLeft() + QPoint(1, 1));
    QCOMPARE(corner == QColor(Qt::white), shape == 0);
}

// A window of 1000 x 700 holds the 90 x 50 mm label easily. 400 x 300 mm at 100 % is about 1512 x
// 1134 pixels, and 200 x 150 mm at 200 % comes to the same, so both scroll. At 25 % the large
// label shrinks to about 378 x 283 and fits.
void TestDesignWindow::scrollBarsFollowTheLabelSize_data() {
    QTest::addColumn<float>("widthMm");
    QTest::addColumn<float>("heightMm");
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("small label") << 90.f << 50.f << "100%" << false;
    QTest::newRow("large label") << 400.f << 300.f << "100%" << true;
    QTest::newRow("small label at 200%") << 200.f << 150.f << "200%" << true;
    QTest::newRow("large label at 25%") << 400.f << 300.f << "25%" << false;
}

void TestDesignWindow::scrollBarsFollowTheLabelSize() {
    QFETCH(float, widthMm);
    QFETCH(float, heightMm);
    QFETCH(QString, ratio);
    QFETCH(bool, scrolls);
    const QString path = home_->writeDesign(QStringLiteral("size.ald"), sampleDesign(widthMm, heightMm));
    DesignWindowFixture f(path, {1000, 700});
    // The ratio is typed into the box first and then applied by the call below, which takes it
    // from there. The message count shows that the text was accepted as a ratio.
    f.window->cboReduce()->setEditText(ratio);
    f.window->wlApplyViewRatio(true);
    QCOMPARE(f.prompter.shown().size(), 0);

    QScrollBar* h = f.window->hscBorder();
    QScrollBar* v = f.window->vscBorder();
    const QRect inner = f.window->picBorder()->contentsRect();
    DesignCanvas* canvas = f.window->picWork();
    QCOMPARE(h->isEnabled(), scrolls);
    QCOMPARE(v->isEnabled(), scrolls);
    QCOMPARE(canvas->pos(), inner.topLeft());
    // The offset is a fifth of the label's shorter side, at 15 twips per millimetre. For 400 x 300
    // mm that is 0.2 * 300 * 15 = 900 twips, shown as 60 pixels at 100 % and as 15 pixels at 25 %.
    const int shadow = qRound(f.state.ShadowOffset * f.state.ViewScale / 15.0);
    QCOMPARE(f.state.ShadowOffset, qint16(qRound(0.2 * std::min(widthMm, heightMm) * 15)));
    QCOMPARE(f.window->shpShadow()->geometry(), canvas->geometry().translated(shadow, shadow));
    // Nothing to scroll, so the range must be empty too and not just the bars disabled. The
    // remaining checks need a range and are left out for these rows.
    if (!scrolls) {
        QVERIFY(canvas->width() <= inner.width());
        QCOMPARE(h->maximum(), 0);
        return;
    }
    // Scrolled to the end, the shadow's far edge meets the visible area's far edge.
    h->setValue(h->maximum());
    v->setValue(v->maximum());
    const QRect shadowBox = f.window->shpShadow()->geometry();
    // The scroll range has to include the shadow and not end at the label. One pixel of slack
    // allows for rounding twips to pixels.
    QVERIFY2(qAbs(shadowBox.right() - inner.right()) <= 1,
             qPrintable(QStringLiteral("%1 vs %2").arg(shadowBox.right()).arg(inner.right())));
    QVERIFY(qAbs(shadowBox.bottom() - inner.bottom()) <= 1);
    // The rulers follow: their first millimetre is the one at the visible area's edge.
    QCOMPARE(f.window->picHRuler()->offsetMm(), h->value() / f.state.MmTwipsX / f.state.ViewScale);
    QCOMPARE(f.window->picVRuler()->offsetMm(), v->value() / f.state.MmTwipsY / f.state.ViewScale);
    // The wheel over the grey area scrolls too.
    v->setValue(0);
    QWheelEvent wheel(QPointF(10, 10), f.window->picBorder()->mapToGlobal(QPointF(10, 10)), {},
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(f.window->picBorder(), &wheel);
    QVERIFY(v->value() > 0);
    // The label moves against the scroll value: it goes up by value / 15 pixels from the inner top
    // edge.
    QCOMPARE(canvas->y(), inner.top() - roundHalfEven(v->value() / 15.0));
    // A new layout scrolls back to the start.
    f.window->wlLayoutCanvas();
    QCOMPARE(h->value(), 0);
    QCOMPARE(canvas->pos(), inner.topLeft());
}

// The fixed widths are upper limits: 3000 / 15 = 200 and 2500 / 15 = 167 pixels. In a 600 pixel
// window 30 % and 25 % give 180 and 150, which are smaller and win.
void TestDesignWindow::statusPanelWidths_data() {
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("stockWidth");
    QTest::addColumn<int>("listWidth");
    QTest::newRow("wide window: 3000 and 2500 twips") << 2400 << 200 << 167;
    QTest::newRow("narrow window: 30 % and 25 %") << 600 << 180 << 150;
}

void TestDesignWindow::statusPanelWidths() {
    QFETCH(int, windowWidth);
    QFETCH(int, stockWidth);
    QFETCH(int, listWidth);
    DesignWindowFixture f(samplePath_, {windowWidth, 700});
    QCOMPARE(f.window->width(), windowWidth);
    QCOMPARE(f.window->statusPanel("keyLabelStyle")->width(), stockWidth);
    QCOMPARE(f.window->statusPanel("keyDBName")->width(), listWidth);
    // The help panel takes the rest, less the bar's own spacing.
    const int help = f.window->statusPanel("keyHelperSay")->width();
    // Up to 40 pixels may go to spacing. For the 600 pixel window the rest is 270, so the help
    // panel must be wider than 230 and no wider than 270.
    QVERIFY2(help > windowWidth - stockWidth - listWidth - 40 && help <= windowWidth - stockWidth - listWidth,
             qPrintable(QString::number(help)));
}

// The enabled column describes a window that has just loaded the sample: the frame is selected and
// no list is linked. That is why mnuCloseList and mnuDataView are off here, and
// listCommandsOpenCloseAndShowData shows them coming on.
void TestDesignWindow::menuItems_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("enabled"); // commands built later show disabled
    // The command name doubles as the row name, so a failure names the menu item. Captions go
    // through fromUtf8 because they hold Korean text, while the names are plain Latin-1.
    const auto row = [](const char* name, const char* caption, QKeySequence shortcut, bool enabled) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption) << shortcut << enabled;
    };
    row("mnuNew", "새 파일(&N)...", QKeySequence(Qt::CTRL | Qt::Key_N), true);
    row("mnuOpen", "열기(&O)...", QKeySequence(Qt::CTRL | Qt::Key_O), true);
    row("mnuSave", "저장(&S)", QKeySequence(Qt::CTRL | Qt::Key_S), true);
    row("mnuSaveAs", "다른 이름으로 저장(&A)...", QKeySequence(Qt::CTRL | Qt::Key_A), true);
    row("mnuChangeStock", "라벨 규격 바꾸기", QKeySequence(Qt::CTRL | Qt::Key_Q), true);
    row("mnuPrint", "인쇄(&P)...", QKeySequence(Qt::CTRL | Qt::Key_P), true);
    row("mnuPreview", "미리보기(&V)...", {}, true);
    row("mnuExit", "종료(&X)", {}, true);
    row("mnuUndo", "실행 취소(&Z)", QKeySequence(Qt::CTRL | Qt::Key_Z), false);
    row("mnuDelete", "삭제(&D)", QKeySequence(Qt::Key_Delete), true); // the first object is selected
    row("mnuLock", "디자인 잠금", {}, true);
    row("mnuDataView", "데이타 보기", {}, false);
    row("mnuGuide", "안내선(&G)", {}, true);
    row("mnuRegion", "개체영역", {}, true);
    row("mnuRuler", "눈금자(&R)", {}, true);
    row("mnuReduce", "확대/축소...", {}, true);
    row("mnuDefaultFont", "기본 글꼴 지정...", {}, true);
    row("mnuInsert9", "날짜및 시간(&D)", {}, true);
    row("mnuObjEdit", "개체편집...", {}, true); // the first object, a frame, opens the shape dialog
    row("mnuCloseList", "목록 닫기(&C)", {}, false);
    row("mnuWizard", "주소 라벨 빨리 만들기...", QKeySequence(Qt::Key_F7), true);
    row("mnuHelp", "도움말", QKeySequence(Qt::Key_F1), true);
    row("mnuManual", "전자메뉴얼(주소라벨만들기)...", {}, true);
    row("mnuHomePage", "홈페이지 연결...", {}, true);
    row("mnuAbout", "타미온 정보", {}, true);
    row("keyNew", "새 파일", {}, true);
    row("keyPrint", "인쇄", {}, true);
    row("keySelAll", "모두 선택", {}, true);
}

void TestDesignWindow::menuItems() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, enabled);
    DesignWindowFixture f(samplePath_);
    // Checked for null first, since a mistyped or removed command name would otherwise crash the
    // test at the next line.
    QAction* item = f.window->command(name);
    QVERIFY(item != nullptr);
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->shortcut(), shortcut);
    QCOMPARE(item->isEnabled(), enabled);
    // The view flags start checked.
    if (name == QLatin1String("mnuGuide") || name == QLatin1String("mnuRegion") ||
        name == QLatin1String("mnuRuler"))
        QVERIFY(item->isChecked());
}

// For the tools compared with a string resource, its number is 402 plus the tool's number: 0 gives
// 402, 4 gives 406 and 7 gives 409.
void TestDesignWindow::toolsSetCursorAndHelpText() {
    DesignWindowFixture f(samplePath_);
    f.window->command("keyRect")->trigger();
    QCOMPARE(f.window->editorState().CurrentTool(), qint16(4));
    QCOMPARE(f.window->statusPanel("keyHelperSay")->text(), stringResource(406));
    // Qt reports BitmapCursor for a cursor made from a picture, so this tells a drawing cursor
    // from the plain arrow without comparing images.
    QCOMPARE(f.window->picWork()->cursor().shape(), Qt::BitmapCursor);
    QVERIFY(!f.window->command("keyPointer")->isChecked());

    QVERIFY(f.window->command("keyPicture")->isEnabled());
    f.window->command("keyLine")->trigger();
    QCOMPARE(f.window->editorState().CurrentTool(), qint16(7));
    QCOMPARE(f.window->statusPanel("keyHelperSay")->text(), stringResource(409));
    // Tool 8 is compared with the literal sentence and not with a numbered string resource.
    f.window->command("keyPostCode")->trigger();
    QCOMPARE(f.window->editorState().CurrentTool(), qint16(8));
    QCOMPARE(f.window->statusPanel("keyHelperSay")->text(),
             QStringLiteral("우편번호바코드를 그립니다. 값을 입력하거나 데이터 필드와 연결할 수 있습니다."));

    f.window->command("keyPointer")->trigger();
    QCOMPARE(f.window->editorState().CurrentTool(), qint16(0));
    QCOMPARE(f.window->picWork()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(f.window->statusPanel("keyHelperSay")->text(), stringResource(402));
    // Tooltips are the buttons' captions.
    QCOMPARE(f.window->command("keyOval")->toolTip(), QStringLiteral("원, 타원"));
    QCOMPARE(f.window->command("keyWizard")->toolTip(), QStringLiteral("자동결합"));
    QVERIFY(!f.window->command("keyOval")->icon().isNull());
}

void TestDesignWindow::clickBesideTheLabelClearsTheSelection() {
    DesignWindowFixture f(samplePath_);
    QCOMPARE(f.window->editorState().wlCurObj(), 0);
    // The sample's shadow reaches 0.2 * 50 * 15 / 15 = 10 pixels past the label, so 40 pixels out
    // lands on the bare grey area, beyond label and shadow.
    const QPoint beside = f.window->picWork()->geometry().bottomRight() + QPoint(40, 40);
    QTest::mouseClick(f.window->picBorder(), Qt::LeftButton, {}, beside);
    QCOMPARE(f.window->editorState().wlCurObj(), -1);
    // The selection is held twice, as the editor's current object and as a flag on the objects.
    // Both have to be cleared or they would disagree.
    QVERIFY(std::none_of(f.state.doc.Objects.begin(), f.state.doc.Objects.end(),
                         [](const DesignObject& o) { return o.Selected; }));
    QCOMPARE(f.window->propertyBand()->caption(), QStringLiteral("객체를 새로 만들거나, 선택하세요."));
    QVERIFY(f.window->propertyBand()->child() == nullptr);
}

void TestDesignWindow::rulersToggleGivesTheirRoomToTheCanvas() {
    DesignWindowFixture f(samplePath_);
    const QRect withRulers = f.window->picBorder()->geometry();
    QVERIFY(f.window->picHRuler()->isVisible());
    // The horizontal ruler starts at the border's inner left edge, the vertical one at its inner top.
    const QRect inner = f.window->picBorder()->contentsRect().translated(withRulers.topLeft());
    QCOMPARE(f.window->picHRuler()->x(), inner.left());
    QCOMPARE(f.window->picVRuler()->y(), inner.top());

    f.window->command("mnuRuler")->trigger();
    QVERIFY(!f.window->picHRuler()->isVisible());
    QVERIFY(!f.window->picVRuler()->isVisible());
    const QRect without = f.window->picBorder()->geometry();
    QCOMPARE(without.topLeft(), QPoint(0, 0));
    QVERIFY(without.width() > withRulers.width());
    QVERIFY(without.height() > withRulers.height());

    f.window->command("mnuRuler")->trigger();
    QVERIFY(f.window->picHRuler()->isVisible());
    // Switching the rulers off and on again must give back exactly the first geometry, with no
    // drift from repeated layouts.
    QCOMPARE(f.window->picBorder()->geometry(), withRulers);
}

void TestDesignWindow::openAndSaveAsThroughTheFileMenu() {
    DesignWindowFixture f(QString{});
    // Queued before the trigger, because the command asks for the file while it runs.
    f.prompter.queueFile(samplePath_);
    f.window->command("mnuOpen")->trigger();
    QCOMPARE(f.state.doc.Objects.size(), 6);
    QCOMPARE(f.window->picWork()->size(), QSize(340, 189));

    const QString copy = home_->path(QStringLiteral("사본.ald"));
    // Removes a copy left by an earlier run, so that the existence check below proves that this
    // save wrote the file.
    QFile::remove(copy);
    f.prompter.queueFile(copy);
    f.window->command("mnuSaveAs")->trigger();
    QVERIFY(QFileInfo::exists(copy));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("사본 - 타미온"));
    QCOMPARE(f.state.RecentFiles[0], copy);
    // The recent-files menu shows both designs, the newest first.
    QVERIFY(f.window->command("mnuRecentFiles0")->isVisible());
    QVERIFY(f.window->command("mnuRecentFiles0")->text().endsWith(QStringLiteral("사본.ald")));
    QVERIFY(f.window->command("mnuRecentFiles1")->text().endsWith(QStringLiteral("주소라벨.ald")));
}

void TestDesignWindow::newDesignGetsOneTextObject() {
    LabelStock stock;
    stock.Name = QStringLiteral("새 라벨");
    stock.Width = 100;
    stock.Height = 40;
    // The stock handed to the fixture is the one the new design takes, as the status panel
    // confirms below. The sample is open at first, so its six objects have to give way to one.
    DesignWindowFixture f(samplePath_, {1000, 700}, stock);
    f.window->command("keyNew")->trigger();
    QCOMPARE(f.state.doc.Objects.size(), 1);
    const DesignObject& text = f.state.doc.Objects[0];
    QCOMPARE(text.Type, qint16(otText));
    // The text box starts 8 % in from the left, which is 8 mm on this label, and takes 84 % of the
    // height, which is 33.6 mm. The casts bring the expected values to the float precision in
    // which objects are stored.
    QCOMPARE(text.Left, float(0.08 * 100 * f.state.MmTwipsX));
    QCOMPARE(text.Height, float(0.84 * 40 * f.state.MmTwipsY));
    QCOMPARE(text.Tag2, -1.f);
    QVERIFY(text.Selected);
    QCOMPARE(f.window->propertyBand()->caption(), QStringLiteral("문자"));
    // The font box names the design's font, not the face drawn in its place.
    QCOMPARE(f.window->propertyBand()->cboFontName()->currentText(), QStringLiteral("바탕체"));
    QCOMPARE(f.window->propertyBand()->cboFontSize()->currentText(), QStringLiteral("12"));
    QCOMPARE(f.window->statusPanel("keyLabelStyle")->text(), QStringLiteral("새 라벨"));
    // 100 mm is 5669.3 twips, or 377.95 pixels, and 40 mm is 151.18 pixels, rounded to 378 and
    // 151.
    QCOMPARE(f.window->picWork()->size(), QSize(378, 151));
    QCOMPARE(f.state.DesignTitle, UntitledDesignTitle);
}

void TestDesignWindow::changeOfStockThroughTheStockWindow_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("확인 takes the catalogue's stock") << true;
    QTest::newRow("cancel keeps the design") << false;
}

// The real stock window over the shipped catalogue, answered when it opens.
void TestDesignWindow::changeOfStockThroughTheStockWindow() {
    QFETCH(bool, confirm);
    const QString app = qEnvironmentVariable("TAMION_HOME");
    // Puts the shipped files, the stock catalogue among them, into the program folder before a
    // window is made, since the stock window reads its stocks from there.
    installShippedData(app, shippedDataFolder());
    // The build makes the catalogue (target stock_catalogue): without it the build is broken.
    QVERIFY2(QFileInfo::exists(app + QStringLiteral("/System/WL.MDB")),
             "the build has no shipped stock catalogue");
    DesignWindowFixture f(samplePath_);
    // A copy and not a reference, because the command changes the document in place and the old
    // sizes are needed for comparison afterwards.
    const DesignDocument before = f.state.doc;
    QString windowName;
    // The trigger below does not return until the stock window closes, so the answer has to be
    // scheduled first. The timer fires inside that window's own event loop, when it is the active
    // modal widget.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog != nullptr);
        windowName = dialog->objectName();
        if (confirm)
            dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        else
            qobject_cast<QDialog*>(dialog)->reject();
    });
    f.window->command("mnuChangeStock")->trigger();
    QCOMPARE(windowName, QStringLiteral("frmSelLabel"));
    if (!confirm) {
        // Cancelling must leave the objects untouched as well as the stock, since a change of
        // stock rescales them.
        QCOMPARE(f.state.doc.stock, before.stock);
        QCOMPARE(f.state.doc.Objects, before.Objects);
        return;
    }
    const LabelStock& stock = f.state.doc.stock;
    QVERIFY(stock.Width > 0 && stock.Height > 0);
    QCOMPARE(f.window->statusPanel("keyLabelStyle")->text(), stock.Name);
    QCOMPARE(f.window->picWork()->size(), QSize(roundHalfEven(stock.Width * f.state.MmTwipsX / 15),
                                                roundHalfEven(stock.Height * f.state.MmTwipsY / 15)));
    // Objects follow the new label size.
    QCOMPARE(f.state.doc.Objects[0].Width, float(before.Objects[0].Width * (stock.Width / 90.f)));

    // The re-laid design is unsaved: the caption marks it, and closing asks; 예 saves under a chosen name.
    QVERIFY(f.state.Modified);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("*주소라벨.ald-타미온"));
    const QString saved = home_->path(QStringLiteral("새 규격.ald"));
    QFile::remove(saved);
    // Closing first asks whether to save and then for a file name, and both replies have to be
    // waiting before close() is called.
    f.prompter.queueAnswer(tamion::MsgResult::Yes);
    f.prompter.queueFile(saved);
    QVERIFY(f.window->close());
    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown()[0].text, QStringLiteral("디자인 파일을 저장하시겠습니까?"));
    QVERIFY(!f.state.Modified);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("새 규격 - 타미온"));
    // Reads the file back from disk, which shows that the new stock was saved and not just held in
    // memory.
    const DesignDocument reread = readDesignFile(saved, true);
    QCOMPARE(reread.stock.Name, stock.Name);
    QCOMPARE(reread.stock.Width, stock.Width);
}

void TestDesignWindow::listCommandsOpenCloseAndShowData() {
    const QString listPath = home_->path(QStringLiteral("회원.adb"));
    {
        // The list's handle goes out of scope at the closing brace, before the window is made, so
        // the test does not hold the list open while the window links to it.
        auto db = createListFile(listPath, {QStringLiteral("이름")});
        db->execute(QStringLiteral(
            "INSERT INTO [DATA1] ([인쇄선택], [인쇄매수], [이름]) VALUES (TRUE, 1, '김철수')"));
    }
    LinkedDesignWindowFixture f(samplePath_);
    QAction* close = f.window->command("mnuCloseList");
    QAction* dataView = f.window->command("mnuDataView");
    QVERIFY(!close->isEnabled());
    QVERIFY(!dataView->isEnabled());

    f.prompter.queueFile(listPath, 1); // the first filter: list files
    f.window->command("keyDBOpen")->trigger();
    QVERIFY(f.state.doc.link.DataUsed);
    QCOMPARE(f.window->statusPanel("keyDBName")->text(), QStringLiteral("회원.adb"));
    QVERIFY(close->isEnabled());
    QVERIFY(dataView->isEnabled());

    dataView->trigger();
    QVERIFY(f.state.ShowFieldData);
    // Closing the list while its data is shown must also switch that view off. The flag, the
    // menu's check mark and its enabled state are tested separately because they could get out of
    // step.
    close->trigger();
    QVERIFY(!f.state.doc.link.DataUsed);
    QVERIFY(!f.state.ShowFieldData);
    QVERIFY(!dataView->isChecked());
    QVERIFY(!dataView->isEnabled());
    QCOMPARE(f.window->statusPanel("keyDBName")->text(), QStringLiteral("데이타 연동 안함"));
}

// A list file opened from the file manager (or the command line) links to the open design.
void TestDesignWindow::listFileNamedAloneBecomesTheDesignsList() {
    const QString listPath = home_->path(QStringLiteral("거래처.adb"));
    createListFile(listPath, {QStringLiteral("이름")});
    LinkedDesignWindowFixture f(samplePath_);
    // Goes straight to the window's entry point and not through a menu, so no file choice is
    // queued, and no message may appear either.
    f.window->openList(listPath, kindOfListFile(listPath));
    QVERIFY(f.state.doc.link.DataUsed);
    // Compared as QFileInfo and not as text, so that two spellings of the path to one file count
    // as equal.
    QCOMPARE(QFileInfo(f.state.doc.link.DataDBPath), QFileInfo(listPath));
    QCOMPARE(f.window->statusPanel("keyDBName")->text(), QStringLiteral("거래처.adb"));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("*주소라벨.ald-타미온")); // the link is saved with it
    QVERIFY(f.prompter.shownTexts().isEmpty());
}

void TestDesignWindow::printAndPreviewCommandsOpenTheirWindows() {
    const QString listPath = home_->path(QStringLiteral("인쇄회원.adb"));
    {
        auto db = createListFile(listPath, {QStringLiteral("이름")});
        db->execute(QStringLiteral(
            "INSERT INTO [DATA1] ([인쇄선택], [인쇄매수], [이름]) VALUES (TRUE, 1, '김철수')"));
    }
    LinkedDesignWindowFixture f(samplePath_);
    f.prompter.queueFile(listPath, 1);
    f.window->command("keyDBOpen")->trigger();
    QVERIFY(f.state.doc.link.DataUsed);
    // Kept for the last check: the preview must not leave a view scale of its own behind in the
    // shared state.
    const float ratio = f.state.ViewScale;

    // Ctrl+P: the print dialog, counting the linked list.
    QString summary;
    // Reads the summary and closes the dialog from inside its event loop. summary is captured by
    // reference, which holds because the trigger below returns after the dialog has closed.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmPrint*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        summary = dialog->summaryText();
        dialog->reject();
    });
    f.window->command("mnuPrint")->trigger();
    // The list has one record, marked for printing with one copy, which gives one item, one label
    // and one sheet.
    QCOMPARE(summary, QStringLiteral("1 개 / 1 매 (1 장)"));

    // The preview button: the quick preview; its print button goes on to the print dialog.
    QString page;
    // Stays false unless the second timer really finds a print dialog, so a print button that does
    // nothing fails the test.
    bool dialogAfterPreview = false;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<frmPreView*>(QApplication::activeModalWidget());
        QVERIFY(preview);
        page = preview->findChild<QLineEdit*>(QStringLiteral("txtPageNum"))->text();
        // Scheduled before the click, because the click leads on to the print dialog, and that has
        // to be dismissed from within its own event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<frmPrint*>(QApplication::activeModalWidget());
            dialogAfterPreview = dialog != nullptr;
            if (dialog) dialog->reject();
        });
        preview->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    });
    f.window->command("keyPreView")->trigger();
    QCOMPARE(page, QStringLiteral("1/1"));
    QVERIFY(dialogAfterPreview);
    QCOMPARE(f.state.ViewScale, ratio);
}

void TestDesignWindow::listPanelFollowsTheLink() {
    LinkedDesignWindowFixture f(samplePath_);
    QLabel* panel = f.window->statusPanel("keyDBName");
    QCOMPARE(panel->text(), QStringLiteral("데이타 연동 안함"));
    // The link is set directly in the state, so it is the refresh call that brings the change to
    // the panel. The panel shows the file name without its folder.
    f.state.doc.link.DataUsed = true;
    f.state.doc.link.DataDBPath = home_->path(QStringLiteral("주소록.adb"));
    f.state.doc.link.DataTblName = QStringLiteral("DATA1");
    f.list.wlRefreshDataState();
    QCOMPARE(panel->text(), QStringLiteral("주소록.adb"));
    f.state.doc.link.DataUsed = false;
    f.list.wlRefreshDataState();
    QCOMPARE(panel->text(), QStringLiteral("데이타 연동 안함"));
}

void TestDesignWindow::homePageOpensTheProductAddress() {
    BrowserStandIn browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    {
        DesignWindowFixture f(samplePath_);
        QAction* item = f.window->command(QStringLiteral("mnuHomePage"));
        QCOMPARE(item->text(), QStringLiteral("홈페이지 연결..."));
        QVERIFY(item->isEnabled());
        item->trigger();
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(productUrl())});
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // Without an address there is nothing to open.
    setProgramSetting(settings::Web, QStringLiteral("Product"), QString());
    DesignWindowFixture f(samplePath_);
    QVERIFY(!f.window->command(QStringLiteral("mnuHomePage"))->isEnabled());
    // Settings outlive a window, so the address is put back for windows opened later in the run.
    setProgramSetting(settings::Web, QStringLiteral("Product"),
                      QStringLiteral("https://tamion.example.org/"));
}

void TestDesignWindow::recentFileThatWasDeletedDoesNothing() {
    // 60 mm wide on purpose: the sample is 90 mm wide, so the width check at the end tells whether
    // the deleted design replaced it.
    const QString gone = home_->writeDesign(QStringLiteral("곧지움.ald"), sampleDesign(60, 30));
    DesignWindowFixture f(samplePath_);
    // Entered in the state by hand as the second recent file, and the file is deleted before the
    // command tries to open it.
    f.state.RecentFiles[1] = gone;
    QFile::remove(gone);
    f.window->command("mnuRecentFiles1")->trigger();
    QCOMPARE(f.state.doc.stock.Width, 90.f);
    QVERIFY(f.prompter.shown().isEmpty());
}

void TestDesignWindow::closeAsksOnlyWhenModifiedAndStoresTextDefaults() {
    {
        DesignWindowFixture f(samplePath_);
        bool unloaded = false;
        // unloaded tells that the window has really closed. It must be sent after an accepted
        // close and must not be sent when the user cancels.
        QObject::connect(f.window.get(), &frmDesign::unloaded, [&] { unloaded = true; });
        QVERIFY(f.window->close());
        QVERIFY(f.prompter.shown().isEmpty());
        QVERIFY(unloaded);
    }
    DesignWindowFixture f(samplePath_);
    bool unloaded = false;
    QObject::connect(f.window.get(), &frmDesign::unloaded, [&] { unloaded = true; });
    f.state.Modified = true;
    // Cancel has to stop the close itself, so close() returns false and the same window can be
    // closed again below.
    f.prompter.queueAnswer(tamion::MsgResult::Cancel);
    QVERIFY(!f.window->close());
    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown()[0].text, QStringLiteral("디자인 파일을 저장하시겠습니까?"));
    QCOMPARE(f.prompter.shown()[0].title, QStringLiteral("파일 저장 확인"));
    QVERIFY(!unloaded);

    f.state.wlDefaultFontName = QStringLiteral("굴림체");
    f.state.wlDefaultFontSize = 15;
    // No closes without saving the design, yet the text defaults and the recent files must still
    // be stored.
    f.prompter.queueAnswer(tamion::MsgResult::No);
    QVERIFY(f.window->close());
    QVERIFY(unloaded);
    QCOMPARE(programSetting(settings::View, QStringLiteral("DFontName")), QStringLiteral("굴림체"));
    QCOMPARE(programSetting(settings::View, QStringLiteral("DFontSize")), QStringLiteral("15"));
    QCOMPARE(programSetting(settings::RecentFile, QStringLiteral("0")), samplePath_);
}

void TestDesignWindow::screenshotsAt100And200Percent() {
    // The sample design and how the window shows it, kept beside the test for a person to look at.
    const QString keep = QDir(EDITOR_OUTPUT_DIR).filePath(QStringLiteral("sample-address-label.ald"));
    // QFile::copy refuses to overwrite, so the file from an earlier run goes first. The result of
    // remove is ignored because on a first run there is nothing to delete.
    QFile::remove(keep);
    QVERIFY(QFile::copy(samplePath_, keep));
    DesignWindowFixture f(samplePath_, {1100, 760});
    QVERIFY(f.window->grab().save(QDir(EDITOR_OUTPUT_DIR).filePath(QStringLiteral("design-window-100.png"))));
    // Typed without a percent sign: the window has to accept the bare number and write it back to
    // the box as 200%.
    f.window->cboReduce()->setEditText(QStringLiteral("200"));
    f.window->wlApplyViewRatio(true);
    QCOMPARE(f.window->cboReduce()->currentText(), QStringLiteral("200%"));
    // Twice the scale gives 5102.36 * 2 / 15 = 680.3 by 2834.65 * 2 / 15 = 377.95, rounded to 680
    // x 378.
    QCOMPARE(f.window->picWork()->size(), QSize(680, 378));
    QVERIFY(f.window->grab().save(QDir(EDITOR_OUTPUT_DIR).filePath(QStringLiteral("design-window-200.png"))));
}

// Supplies main() with an application object and runs the test class. The include after it is
// needed because classes with Q_OBJECT are defined in a .cpp file, and it has to follow their
// definitions.
QTEST_MAIN(TestDesignWindow)
#include "tst_design_window.moc"
