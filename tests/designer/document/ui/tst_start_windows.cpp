/*
 * Drives the launcher, splash and about windows with synthetic clicks, keys and moves, then checks
 * what they ran, whether they closed and which pixels they painted. The launcher reaches the rest
 * of the program through the callbacks in LauncherActions, which the tests replace with recorders.
 * Child widgets are looked up by object name, so renaming one breaks these tests even though
 * everything still compiles. Settings go to a fresh folder for each test, and the splash's busy
 * pointer is state shared by the whole application.
 */
#include "document/session/ProgramSettings.h"
#include "document/session/Startup.h"
#include "document/ui/HotSpot.h"
#include "document/ui/frmAbout.h"
#include "document/ui/frmChoice.h"
#include "document/ui/frmSplash.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace drenvik;

// The launcher, splash and about windows.
class TestStartWindows : public QObject {
    Q_OBJECT
private slots:
    void init();

    void launcherLayout();
    void hotSpotActions_data();
    void hotSpotActions();
    void launcherClosesTheSplashWhenItLoads();
    void pressOutsideHotSpotsDragsTheWindow();
    void launcherPictureShowsItsPlates();

    void splashStatusAndClosing_data();
    void splashStatusAndClosing();

    void aboutWindow();
    void splashAndAboutPictures();
    void openUrlHandsTheAddressToTheBrowser();

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestStartWindows::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", dir_->path().toUtf8());
}

void TestStartWindows::launcherLayout() {
    // No callbacks are set here, so building the launcher must not depend on having them.
    frmChoice launcher({});
    QCOMPARE(launcher.windowTitle(), QStringLiteral("Drenvik"));
    QVERIFY(launcher.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(launcher.size(), QSize(669, 511)); // 10035 x 7665 twips at 15 twips a pixel
    // The position in this list is the number in the object name: entry 6 is the geometry of
    // imgClick_6, the close mark. The table of hot spot actions uses the same numbers.
    const QList<QRect> expected{{378, 210, 210, 53}, {337, 311, 231, 53}, {292, 400, 210, 50},
                                {8, 451, 210, 22},   {8, 473, 210, 23},   {522, 472, 116, 23},
                                {333, 444, 58, 46}};
    for (int i = 0; i < expected.size(); ++i) {
        auto* spot = launcher.findChild<HotSpot*>(QStringLiteral("imgClick_%1").arg(i));
        QVERIFY2(spot, qPrintable(QString::number(i)));
        QCOMPARE(spot->geometry(), expected[i]);
        QCOMPARE(spot->cursor().shape(), Qt::PointingHandCursor);
    }
}

void TestStartWindows::hotSpotActions_data() {
    QTest::addColumn<int>("spot");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("closes");
    QTest::newRow("postal guide") << 0 << "guide" << false;
    QTest::newRow("postal finder") << 1 << "finder" << false;
    QTest::newRow("designer") << 2 << "designer" << true;
    QTest::newRow("postal web site") << 3 << "url:https://post.test/" << false;
    QTest::newRow("product web site") << 4 << "url:https://product.test/" << false;
    QTest::newRow("shop") << 5 << "url:https://shop.test/" << false;
    // An empty text means that no action may run; it is compared as an empty list, not as a list
    // holding one empty text.
    QTest::newRow("close") << 6 << "" << true;
}

void TestStartWindows::hotSpotActions() {
    QFETCH(int, spot);
    QFETCH(QString, expected);
    QFETCH(bool, closes);
    // The three addresses differ, so a hot spot that reads the wrong setting shows up in the
    // result.
    setProgramSetting(settings::Web, QStringLiteral("PostalService"), QStringLiteral("https://post.test/"));
    setProgramSetting(settings::Web, QStringLiteral("Product"), QStringLiteral("https://product.test/"));
    setProgramSetting(settings::Web, QStringLiteral("Shop"), QStringLiteral("https://shop.test/"));
    QStringList ran;
    LauncherActions actions;
    actions.openPostalGuide = [&] { ran << QStringLiteral("guide"); };
    actions.openPostalFinder = [&] { ran << QStringLiteral("finder"); };
    actions.openDesigner = [&] { ran << QStringLiteral("designer"); };
    actions.openUrl = [&](const QString& url) { ran << QStringLiteral("url:") + url; };
    frmChoice launcher(actions);
    launcher.show();
    QVERIFY(QTest::qWaitForWindowExposed(&launcher));
    auto* hotSpot = launcher.findChild<HotSpot*>(QStringLiteral("imgClick_%1").arg(spot));
    QTest::mouseClick(hotSpot, Qt::LeftButton);
    // Comparing the whole list also catches an action that runs twice or a second one that runs
    // along with it.
    QCOMPARE(ran, expected.isEmpty() ? QStringList() : QStringList{expected});
    QCOMPARE(launcher.isVisible(), !closes);
}

void TestStartWindows::launcherClosesTheSplashWhenItLoads() {
    frmSplash splash;
    splash.show();
    LauncherActions actions;
    actions.closeSplash = [&] { splash.close(); };
    frmChoice launcher(actions);
    // Building the launcher must leave the splash up; closeSplash is due only when the launcher is
    // shown.
    QVERIFY(splash.isVisible());
    launcher.show();
    QVERIFY(!splash.isVisible());
    QVERIFY(!QApplication::overrideCursor()); // the splash's busy pointer is gone with it
}

void TestStartWindows::pressOutsideHotSpotsDragsTheWindow() {
    frmChoice launcher({});
    launcher.show();
    QVERIFY(QTest::qWaitForWindowExposed(&launcher));
    launcher.move(100, 100);
    const QPoint start = launcher.pos();
    const QPoint grip(20, 20); // on the picture, no hot spot there
    // A child at this point would receive a real press in place of the launcher, so the picture
    // there must belong to the window itself.
    QVERIFY(!launcher.childAt(grip));
    QTest::mousePress(&launcher, Qt::LeftButton, {}, grip);
    // Built by hand to control the button state: a move has no button as its cause, but the left
    // one is reported as held, which is what marks a drag. sendEvent delivers it before returning.
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(40, 25)),
                     QPointF(launcher.mapToGlobal(grip + QPoint(40, 25))), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&launcher, &move);
    QTest::mouseRelease(&launcher, Qt::LeftButton, {}, grip + QPoint(40, 25));
    // The window must move by exactly the pointer's way, 40 and 25 pixels, and not jump so that
    // its corner lands under the pointer.
    QCOMPARE(launcher.pos(), start + QPoint(40, 25));
}

void TestStartWindows::launcherPictureShowsItsPlates() {
    frmChoice launcher({});
    // grab() renders the window without showing it. Widget geometry is used below as image
    // coordinates, which holds at a device pixel ratio of 1.
    const QImage shot = launcher.grab().toImage();
    if (qEnvironmentVariableIsSet("TAMION_SAVE_SHOTS")) shot.save(QStringLiteral("/tmp/launcher.png"));
    // The artwork lies under the hot spots: the two postal plates are paper, the designer plate is filled
    // with the accent colour, the close mark is dark red.
    for (const char* postal : {"imgClick_0", "imgClick_1"}) {
        // For imgClick_0, at 378, 210 and 210 x 53 in size, the sampled pixel is (390, 236).
        const QRect plate = launcher.findChild<HotSpot*>(QString::fromLatin1(postal))->geometry();
        QCOMPARE(QColor(shot.pixel(plate.left() + 12, plate.center().y())), QColor(0xfb, 0xfa, 0xf5));
    }
    const QRect designer = launcher.findChild<HotSpot*>(QStringLiteral("imgClick_2"))->geometry();
    QCOMPARE(QColor(shot.pixel(designer.left() + 12, designer.center().y())), QColor(0xe0, 0x6c, 0x2f));
    const QRect close = launcher.findChild<HotSpot*>(QStringLiteral("imgClick_6"))->geometry();
    // The centre (361, 466) is shifted to (353, 467), a point that has to lie on the painted mark.
    QCOMPARE(QColor(shot.pixel(close.center().x() - 8, close.center().y() + 1)), QColor(0x8a, 0x2b, 0x1f));
}

void TestStartWindows::splashStatusAndClosing_data() {
    QTest::addColumn<int>("key"); // 0: a click instead
    QTest::newRow("click") << 0;
    QTest::newRow("enter") << int(Qt::Key_Return);
    QTest::newRow("esc") << int(Qt::Key_Escape);
}

void TestStartWindows::splashStatusAndClosing() {
    QFETCH(int, key);
    frmSplash splash;
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    // The splash sets an application-wide pointer while it is up; each way of closing it must take
    // that pointer away again, or it would stay over the windows that follow.
    QVERIFY(QApplication::overrideCursor());
    splash.wlSplashStatus(QStringLiteral("도구 막대를 초기화합니다."));
    QCOMPARE(splash.findChild<QLabel*>(QStringLiteral("lblStatus"))->text(),
             QStringLiteral("도구 막대를 초기화합니다."));
    if (key == 0)
        QTest::mouseClick(&splash, Qt::LeftButton);
    else
        QTest::keyClick(&splash, Qt::Key(key));
    QVERIFY(!splash.isVisible());
    QVERIFY(!QApplication::overrideCursor());
}

void TestStartWindows::aboutWindow() {
    // Stored before the window is built, because the description is read right after construction,
    // before show().
    setProgramSetting(settings::About, QStringLiteral("Contact"), QStringLiteral("help@tamion.test"));
    {
        frmAbout about;
        QCOMPARE(about.windowTitle(), QStringLiteral("타미온 정보"));
        auto* text = about.findChild<QLabel*>(QStringLiteral("lblDescription"));
        QVERIFY(text->text().endsWith(QStringLiteral("help@tamion.test")));
        about.show();
        QTest::mouseClick(about.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QCOMPARE(about.result(), int(QDialog::Accepted));
        QVERIFY(!about.isVisible());
    }
    // The text and the picture close the window just as the button does. Each pass builds a new
    // window, since the click has closed the one before.
    for (const char* clicked : {"lblDescription", "picIcon"}) {
        frmAbout about;
        about.show();
        QTest::mouseClick(about.findChild<QLabel*>(QString::fromLatin1(clicked)), Qt::LeftButton);
        QVERIFY2(!about.isVisible(), clicked);
    }
}

// Both pictures come from the shipped artwork at their own size, framed in the program's blue.
void TestStartWindows::splashAndAboutPictures() {
    frmSplash splash;
    frmAbout about;
    // Takes the first label in child order, so the splash has to create its picture before other
    // labels such as lblStatus.
    const QPixmap splashPicture = splash.findChildren<QLabel*>().first()->pixmap();
    const QPixmap aboutPicture = about.findChild<QLabel*>(QStringLiteral("picIcon"))->pixmap();
    // The device-independent size leaves out the pixel ratio, so the expected values also hold for
    // artwork drawn at a higher resolution.
    QCOMPARE(splashPicture.deviceIndependentSize().toSize(), QSize(440, 240)); // 6600 x 3600 twips
    QCOMPARE(aboutPicture.deviceIndependentSize().toSize(), QSize(160, 200));  // 2400 x 3000 twips
    for (const QPixmap& picture : {splashPicture, aboutPicture})
        QCOMPARE(QColor(picture.toImage().pixel(2, 40)), QColor(0x1f, 0x5f, 0x8b));
}

// Receives what the desktop would give the browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Qt finds this slot at run time by the text "open" given to setUrlHandler, so renaming it
    // would still compile but catch nothing.
    void open(const QUrl& url) { urls << url; }
};

void TestStartWindows::openUrlHandsTheAddressToTheBrowser() {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    wlOpenUrl(QStringLiteral("https://www.epost.go.kr/"));
    // The handler is registered for the whole application, so it is removed before the catcher
    // goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QStringLiteral("https://www.epost.go.kr/"))});
}

QTEST_MAIN(TestStartWindows)
#include "tst_start_windows.moc"
