/*
 * Drives a design window through its keys, menu commands and messages from other program
 * instances, and checks the messages shown, the design state and the drawn pages. A new home and
 * program folder are made for each test and each data row, so a test may delete or add files there
 * freely. The window fixture carries the shared parts: its state holds the open design and its
 * prompter records the messages. Modal windows block the call that opens them, so the code that
 * answers one has to be set up before the command is triggered. Helpers come first, then the test
 * class with its data tables.
 */
#include "../render/MapRecord.h"
#include "DialogDriving.h"
#include "EditorFixture.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "document/Geometry.h"
#include "document/session/InstanceMessages.h"
#include "document/session/ProgramFolders.h"
#include "document/session/ProgramSettings.h"
#include "document/session/SingleInstance.h"
#include "document/session/Startup.h"
#include "document/ui/frmAbout.h"
#include "document/ui/frmHelp.h"
#include "lists/ListLink.h"
#include "print/Units.h"
#include "print/ui/frmPreView.h"
#include "render/LabelRenderer.h"
#include "stock/TemplateFiles.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

using namespace drenvik;
using namespace drenvik::test;

namespace {

const QString Shipped = QStringLiteral(TAMION_SHARE_DIR);

// What the template window asks: nothing of lists but their source.
class NoChoices : public ListChooser {
public:
    QString chooseTable(const QStringList&) override { return {}; }
    std::optional<TextFormat> chooseTextFormat() override { return std::nullopt; }
    QString chooseDataSource() override { return {}; }
    std::optional<QString> askPassword(const QString&) override { return std::nullopt; }
};

// The records of a list file marked for printing, in the list's order, as a renderer reads them.
QList<QList<QPair<QString, QVariant>>> printedRecords(const QString& listPath) {
    // Read-only, so that reading the list cannot alter the file the open design is linked to. The
    // recordset is declared after the database and is therefore destroyed before it.
    auto db = tamion::db::Database::open(listPath, {}, {.readOnly = true});
    // The query names no order, so the records come as the engine yields them. The preview test
    // relies on this being the order in which the cells are filled.
    auto records = db->openRecordset(QStringLiteral("SELECT * FROM [DATA1] WHERE 인쇄선택 = TRUE"));
    QList<QList<QPair<QString, QVariant>>> result;
    for (; !records->eof(); records->moveNext()) {
        QList<QPair<QString, QVariant>> values;
        for (const tamion::db::FieldDef& field : records->fields())
            values.append({field.name, records->value(field.name)});
        result.append(values);
    }
    return result;
}

// Pixels that differ between two images inside a box.
int differingPixels(const QImage& a, const QImage& b, const QRect& box) {
    // QRect's bottom and right are the last row and column inside the box, hence the <= in both
    // loops: a 10 by 10 box compares 100 pixels. The box must lie within both images.
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Clicks the link whose text is `text` in a page, where it is drawn.
void clickLink(QTextBrowser* browser, const QString& text) {
    // Finds the first occurrence in the document. A failed check leaves this helper only; the
    // calling test is marked as failed but runs on.
    const QTextCursor found = browser->document()->find(text);
    QVERIFY(!found.isNull());
    QTextCursor middle = found;
    // Halfway through the match, so a selection from 10 to 18 gives position 14, well inside the
    // link. The rectangle is in viewport coordinates, which is why the click goes to the viewport.
    // Nothing scrolls here, so the link has to be in the visible part of the page.
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    const QPoint at = browser->cursorRect(middle).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
}

QToolButton* toolButton(QWidget* window, const QString& action) {
    auto* bar = window->findChild<QToolBar*>();
    return qobject_cast<QToolButton*>(bar->widgetForAction(window->findChild<QAction*>(action)));
}

// Receives the addresses the desktop would open in its browser.
class BrowserStandIn : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Has to be a slot of a Q_OBJECT class, because QDesktopServices calls its handler by name
    // through the meta-object.
    void open(const QUrl& url) { opened << url; }
};

// Counts the warnings the program logs about messages it ignores.
class IgnoredMessages {
public:
    // Only one object may live at a time. The counter and the saved handler are static, and a
    // second object would save this class's own handler as the previous one, so that forwarding a
    // message would call itself without end.
    IgnoredMessages() {
        count_ = 0;
        previous_ = qInstallMessageHandler(&IgnoredMessages::handle);
    }
    ~IgnoredMessages() { qInstallMessageHandler(previous_); }
    int count() const { return count_; }

private:
    // Static because Qt takes a plain function pointer. Warnings of the two categories are counted
    // and swallowed; everything else goes on to the handler that was there before, so other output
    // still reaches the test log. A null category is treated as an empty one.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        const QByteArray category(context.category ? context.category : "");
        if (type == QtWarningMsg && (category == "tamion.instance" || category == "tamion.execute"))
            ++count_;
        else
            previous_(type, context, text);
    }
    static inline int count_ = 0;
    static inline QtMessageHandler previous_ = nullptr;
};

// Answers every template window that opens while it lives: notes the templates it offers, then presses
// 취소 (or 확인 with `accept`).
class TemplateWindowAnswers : public QObject {
public:
    // Polls every 20 ms. The timer also runs in the event loop of a modal window, so it can answer
    // while the call that opened the window is still blocked, and it can answer several windows
    // one after another.
    explicit TemplateWindowAnswers(bool accept = false) : accept_(accept) {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* window = QApplication::activeModalWidget();
            // Other modal windows are left alone; only the template window's title leads to an
            // answer.
            if (!window || window->windowTitle() != QStringLiteral("템플릿 선택")) return;
            QStringList entries;
            auto* list = window->findChild<QListWidget*>(QStringLiteral("lstPset"));
            for (int row = 0; row < list->count(); ++row)
                entries << list->item(row)->text();
            // Noted before the click that ends the window. A window without templates still adds
            // an entry, an empty string, so the number of entries is the number of windows
            // answered.
            offered << entries.join(u',');
            window->findChild<QPushButton*>(accept_ ? QStringLiteral("cmdOK") : QStringLiteral("cmdCancel"))
                ->click();
        });
        timer_.start();
    }
    QStringList offered; // per window, its entries joined by commas

private:
    QTimer timer_;
    bool accept_;
};

// The companion programs' templates, as a user would have put them in the Template folder.
void writeCompanionTemplates(const QString& appFolder) {
    // The same sample design is written under all three names, so only the file name tells the
    // tests which kind of template was offered.
    for (const QString& name : {QStringLiteral("com_전화번호부.ald"), QStringLiteral("hum_인명부.ald"),
                                QStringLiteral("lk_기업정보.ald")})
        writeDesignFile(templateFolder(appFolder) + u'/' + name, sampleDesign());
}

} // namespace

class TestDesignCommands : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each row of a data-driven test as well, so rows cannot
    // see each other's files.
    void init();
    void cleanup();
    void quickAddressLabelLinksTheSampleList();
    void quickAddressLabelWithoutItsFiles_data();
    void quickAddressLabelWithoutItsFiles();
    void helpOpensOnItsContentsAndFollowsLinks();
    void helpPagesAreWholeAndLinked_data();
    void helpPagesAreWholeAndLinked();
    void manualProgram_data();
    void manualProgram();
    void homePageOpensInTheBrowser();
    void executeStringsOverTheSocket_data();
    void executeStringsOverTheSocket();
    void companionLinkWithoutItsFiles_data();
    void companionLinkWithoutItsFiles();
    void secondStartOpensItsFileInTheRunningWindow();

private:
    std::unique_ptr<EditorHome> home_;
    QString appFolder_;
};

void TestDesignCommands::init() {
    home_ = std::make_unique<EditorHome>();
    // Read after the home is made, so that the test uses the environment as it stands from then
    // on.
    appFolder_ = qEnvironmentVariable("TAMION_HOME");
    // The program folder as a first start makes it from the shipped data.
    QVERIFY(installShippedData(appFolder_, Shipped));
}

void TestDesignCommands::cleanup() {
    home_.reset();
}

// F7 and 확인 in the template window: the first address template, as a new design linked to the sample list,
// whose preview shows one label for each sample record with that record's name and address.
void TestDesignCommands::quickAddressLabelLinksTheSampleList() {
    NoChoices chooser;
    // The braces matter: with round brackets this line would declare a function instead of
    // creating the window.
    DesignWindowFixture f{QString()};
    ListLink list(f.state.doc.link, f.prompter, chooser);
    f.window->followLink(list);
    f.window->activateWindow();
    // The F7 shortcut is matched only in the active window, so the key must not be sent before
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));

    QString offered;
    // Registered before the key press, because keyClick returns only after the template window has
    // closed. That is also why the captured name can be compared right after it without waiting.
    whenModalOpens([&](QWidget* window) {
        auto* templates = window->findChild<QListWidget*>(QStringLiteral("lstPset"));
        offered = templates->currentItem()->text();
        click(window->findChild<QPushButton*>(QStringLiteral("cmdOK")));
    });
    QTest::keyClick(f.window.get(), Qt::Key_F7);
    QCOMPARE(offered, templateFiles(appFolder_, AddressTemplateKind).first());
    QVERIFY2(f.prompter.shownTexts().isEmpty(), qPrintable(f.prompter.shownTexts().join(u'|')));

    const QString templatePath = templateFolder(appFolder_) + u'/' + offered;
    const DesignDocument shipped = readDesignFile(templatePath, true);
    QCOMPARE(f.state.doc.Objects.size(), shipped.Objects.size());
    QCOMPARE(f.state.doc.stock.Name, shipped.stock.Name);
    QVERIFY(f.state.doc.link.DataUsed);
    QCOMPARE(f.state.doc.link.DBType, qint16(dbListFile));
    // Compared as file infos, so that two spellings of the same path count as equal.
    QCOMPARE(QFileInfo(f.state.doc.link.DataDBPath), QFileInfo(addressListPath(appFolder_)));
    // A new design: saving asks for a name instead of overwriting the template.
    QCOMPARE(f.state.DesignPath, f.state.untitledDesignPath());
    QVERIFY(f.state.Modified);
    QCOMPARE(f.window->statusPanel("keyDBName")->text(), QStringLiteral("주소록.adb"));

    const auto records = printedRecords(addressListPath(appFolder_));
    QVERIFY(records.size() >= 8);
    QImage page;
    // Set only at the end of the handler's checks. A failed check in the handler leaves just the
    // handler, and this flag then makes the test itself stop.
    bool previewed = false;
    // 1440 twips to the inch over 96 pixels to the inch gives 15. The preview's real resolution
    // replaces it below.
    float twipsPerPixel = 15;
    whenModalOpens([&](QWidget* window) {
        auto* preview = qobject_cast<frmPreView*>(window);
        QVERIFY(preview);
        // The page and its scale are taken while the preview is open, since the code after the
        // trigger runs only when it has closed.
        page = preview->page();
        twipsPerPixel = float(tamion::print::twipsPerPixel(preview->logicalDpiX()));
        previewed = true;
        preview->reject();
    });
    f.window->command("mnuPreview")->trigger();
    QVERIFY(previewed && !page.isNull());

    // Each cell holds the label of its record: of the sample records drawn in that cell, its own is the one
    // that matches (the names and addresses differ from record to record).
    const LabelStock& stock = f.state.doc.stock;
    // Cells run left to right, then down: with 3 columns, index 5 is column 2, row 1. The pitch is
    // the gap between labels and is added to the label size, so a left margin of 5, a gap of 2 and
    // a width of 60 put column 2 at 5 + 62 * 2 = 129 mm. The rounding to whole twips is applied to
    // the complete offset, so it does not add up from column to column.
    const auto cellOrigin = [&](int index) {
        const int col = index % stock.Cols, row = index / stock.Cols;
        return QPointF(
            roundHalfEven((stock.LeftMargin + (stock.HPitch + stock.Width) * col) * f.state.MmTwipsX),
            roundHalfEven((stock.TopMargin + (stock.VPitch + stock.Height) * row) * f.state.MmTwipsY));
    };
    // A list shorter than the sheet leaves cells without a record, and a longer one goes beyond
    // this page; only cells that have a record here are compared.
    const int cells = std::min<int>(records.size(), stock.Cols * stock.Rows);
    // Draws one record's label alone in the given cell, on a white image of the page's size and at
    // the preview's scale, so that its pixels line up with the preview's.
    const auto drawn = [&](int cell, int record) {
        QImage image(page.size(), page.format());
        image.fill(Qt::white);
        QPainter painter(&image);
        RenderTarget target;
        target.painter = &painter;
        target.PixelTwipsX = target.PixelTwipsY = twipsPerPixel;
        target.MmTwipsX = f.state.MmTwipsX;
        target.MmTwipsY = f.state.MmTwipsY;
        // The render data keeps only a pointer to this record, so it has to live until the label
        // is drawn.
        const MapRecord values(records.at(record));
        RenderData data;
        data.record = &values;
        data.dataUsed = true;
        data.runActive = true;
        const QPointF origin = cellOrigin(cell);
        wlDrawLabel(target, f.state.doc, data, -1, origin.x(), origin.y());
        return image;
    };
    for (int cell = 0; cell < cells; ++cell) {
        // From twips to pixels: an offset of 1500 twips at 15 twips per pixel is pixel 100.
        const QPointF origin = cellOrigin(cell) / twipsPerPixel;
        // Inside the cell's outline, which the preview draws and a label alone does not.
        const QRect inside =
            QRect(origin.toPoint(), QSize(int(stock.Width * f.state.MmTwipsX / twipsPerPixel),
                                          int(stock.Height * f.state.MmTwipsY / twipsPerPixel)))
                .adjusted(3, 3, -3, -3);
        // Every candidate record is drawn into this cell, so 8 cells mean 64 drawings. The strict
        // comparison keeps the first of equal candidates, so two records with identical labels
        // would fail for the later cell.
        int best = -1, bestDifference = INT_MAX;
        for (int record = 0; record < cells; ++record) {
            const int difference = differingPixels(page, drawn(cell, record), inside);
            if (difference < bestDifference) {
                bestDifference = difference;
                best = record;
            }
        }
        QCOMPARE(best, cell);
        // The best match must also be a close one: fewer than one pixel in a hundred may differ.
        // For an inside of 194 by 94 pixels the limit is 18236 / 100 = 182, so 181 differing
        // pixels still pass.
        QVERIFY2(bestDifference < inside.width() * inside.height() / 100,
                 qPrintable(QString::number(bestDifference)));
    }
}

void TestDesignCommands::quickAddressLabelWithoutItsFiles_data() {
    // A file name filter for the template folder, so it may hold wildcards or one exact name.
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("messages");
    // The window still opens without templates; 확인 then names no file.
    QTest::newRow("no address template")
        << QStringLiteral("주소용*.ald")
        << QStringList{QStringLiteral("라벨 인쇄에 필요한 템플릿 파일을 찾을 수 없습니다."),
                       QStringLiteral("템플릿 파일을 선택하지 않았습니다.")};
    // Here a template can still be chosen, so the message about choosing none does not follow.
    QTest::newRow("no sample list") << QStringLiteral("주소록.adb")
                                    << QStringList{QStringLiteral(
                                           "라벨 인쇄에 필요한 템플릿 파일을 찾을 수 없습니다.")};
}

// A missing template or list is said so, and the open design stays as it was.
void TestDesignCommands::quickAddressLabelWithoutItsFiles() {
    QFETCH(QString, removed);
    QFETCH(QStringList, messages);
    const QDir folder(templateFolder(appFolder_));
    for (const QString& name : folder.entryList({removed}, QDir::Files))
        QVERIFY(QFile::remove(folder.filePath(name)));
    const QString designPath = home_->writeDesign(QStringLiteral("내 라벨.ald"), sampleDesign());
    NoChoices chooser;
    DesignWindowFixture f(designPath);
    ListLink list(f.state.doc.link, f.prompter, chooser);
    f.window->followLink(list);
    const QList<DesignObject> before = f.state.doc.Objects;

    whenModalOpens([](QWidget* window) { click(window->findChild<QPushButton*>(QStringLiteral("cmdOK"))); });
    f.window->command("keyWizard")->trigger();
    // The whole list is compared in order, so an additional or repeated message fails as well.
    QCOMPARE(f.prompter.shownTexts(), messages);
    for (const auto& shown : f.prompter.shown())
        QCOMPARE(shown.icon, tamion::MsgIcon::Error);
    QCOMPARE(f.state.DesignPath, designPath);
    QCOMPARE(f.state.doc.Objects.size(), before.size());
    QVERIFY(!f.state.doc.link.DataUsed);
    QVERIFY(!f.state.Modified);
}

// F1 opens the pages on their contents; a click on a link shows that page, 뒤로 the contents again.
void TestDesignCommands::helpOpensOnItsContentsAndFollowsLinks() {
    DesignWindowFixture f{QString()};
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTest::keyClick(f.window.get(), Qt::Key_F1);
    auto* help = f.window->findChild<frmHelp*>();
    QVERIFY(help);
    // The link is clicked at its position on the screen, so the window has to be shown and laid
    // out first.
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QCOMPARE(help->windowTitle(), QStringLiteral("도움말 - 타미온 도움말"));
    QTextBrowser* page = help->browser();
    QVERIFY(page->toPlainText().contains(QStringLiteral("주소 라벨 빨리 만들기")));
    QVERIFY(!toolButton(help, QStringLiteral("cmdBack"))->isEnabled());

    clickLink(page, QStringLiteral("명령줄에서 쓰기"));
    // Polls until the browser has moved to the page, and only then are the title and text checked.
    QTRY_COMPARE(page->source().fileName(), QStringLiteral("commandline.html"));
    QCOMPARE(help->windowTitle(), QStringLiteral("도움말 - 명령줄에서 쓰기"));
    QVERIFY(page->toPlainText().contains(QStringLiteral("drenvik --print")));

    click(toolButton(help, QStringLiteral("cmdBack")));
    QCOMPARE(page->source().fileName(), HelpContentsPage);
    QVERIFY(toolButton(help, QStringLiteral("cmdForward"))->isEnabled());
    // F1 again brings the same window back on its contents.
    clickLink(page, QStringLiteral("인쇄하기"));
    QTRY_COMPARE(page->source().fileName(), QStringLiteral("printing.html"));
    f.window->command("mnuHelp")->trigger();
    QCOMPARE(f.window->findChildren<frmHelp*>().size(), 1);
    QCOMPARE(page->source().fileName(), HelpContentsPage);
    QVERIFY(f.prompter.shown().isEmpty());
}

void TestDesignCommands::helpPagesAreWholeAndLinked_data() {
    QTest::addColumn<QString>("page");
    const QStringList pages = QDir(helpFolder()).entryList({QStringLiteral("*.html")}, QDir::Files);
    // A wrong or empty help folder would otherwise give no rows and so check no page.
    QVERIFY(pages.size() >= 7);
    for (const QString& page : pages)
        QTest::newRow(qPrintable(page)) << page;
}

// Every page is UTF-8 Korean text with a title, reachable from the contents, and links only to pages that are
// there.
void TestDesignCommands::helpPagesAreWholeAndLinked() {
    QFETCH(QString, page);
    const QDir folder(helpFolder());
    QFile file(folder.filePath(page));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder works only when its result is converted to a string, so the error check has to
    // come after this line.
    const QString text = utf8(file.readAll());
    QVERIFY(!utf8.hasError());
    const QRegularExpressionMatch title =
        QRegularExpression(QStringLiteral("<title>([^<]+)</title>")).match(text);
    QVERIFY(title.hasMatch());
    QVERIFY(title.captured(1).contains(QRegularExpression(QStringLiteral("\\p{Hangul}"))));
    QVERIFY(text.count(QRegularExpression(QStringLiteral("\\p{Hangul}"))) > 200);

    // Takes the target up to the closing quote or a #, so a link to a section of a page is checked
    // as the page alone. A link that starts with # has nothing before it and does not match.
    static const QRegularExpression link(QStringLiteral("href=\"([^\"#]+)"));
    for (const QRegularExpressionMatch& target : link.globalMatch(text)) {
        const QString name = target.captured(1);
        if (name.contains(u':')) continue; // a web address
        QVERIFY2(QFileInfo(folder.filePath(name)).isFile(), qPrintable(name));
    }
    QFile contents(folder.filePath(HelpContentsPage));
    QVERIFY(contents.open(QIODevice::ReadOnly));
    // The contents page must link to each page directly. The closing quote is part of the search,
    // so a link to a section of the page does not count. The contents page itself is exempt.
    if (page != HelpContentsPage)
        QVERIFY2(contents.readAll().contains("href=\"" + page.toUtf8() + '"'), qPrintable(page));
}

void TestDesignCommands::manualProgram_data() {
    QTest::addColumn<QString>("program"); // the manual's text, or none
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("runs");
    QTest::newRow("none") << QString() << false << false;
    QTest::newRow("not a program") << QStringLiteral("설명서") << false << false;
    // The script names its file without a folder, so the file shows up in the program folder only
    // if the program was started with that as its working folder.
    QTest::newRow("a program") << QStringLiteral("#!/bin/sh\ntouch manual-ran\n") << true << true;
}

// The manual program in the program folder starts there; without one the message says so.
void TestDesignCommands::manualProgram() {
    QFETCH(QString, program);
    QFETCH(bool, executable);
    QFETCH(bool, runs);
    const QString manual = appFolder_ + QStringLiteral("/tmmanual");
    // Null means that no file is made at all; an empty text would still create one.
    if (!program.isNull()) {
        QFile file(manual);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(program.toUtf8());
        // Closing writes the buffered text out, and some systems refuse to run a file that is
        // still open for writing.
        file.close();
        if (executable) QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
    }
    DesignWindowFixture f{QString()};
    f.window->command("mnuManual")->trigger();
    if (runs) {
        // The manual runs as a process of its own, so its trace may appear some time after the
        // command has returned.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(appFolder_ + QStringLiteral("/manual-ran")), 30000);
        QVERIFY(f.prompter.shown().isEmpty());
    } else {
        QCOMPARE(f.prompter.shownTexts(), QStringList{QStringLiteral("전자메뉴얼 파일을 찾을 수 없습니다.")});
        QCOMPARE(f.prompter.shown().first().icon, tamion::MsgIcon::Error);
    }
}

void TestDesignCommands::homePageOpensInTheBrowser() {
    BrowserStandIn browser;
    // Handlers are registered per scheme; with both taken over, no real browser starts whichever
    // one the address uses.
    for (const QString& scheme : {QStringLiteral("http"), QStringLiteral("https")})
        QDesktopServices::setUrlHandler(scheme, &browser, "open");
    setProgramSetting(settings::Web, QStringLiteral("Product"),
                      QStringLiteral("https://tamion.example/라벨"));
    DesignWindowFixture f{QString()};
    f.window->command("mnuHomePage")->trigger();
    // Removed before the comparisons, because a failed one leaves the function and would leave Qt
    // with a handler object that no longer exists.
    for (const QString& scheme : {QStringLiteral("http"), QStringLiteral("https")})
        QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(browser.opened, QList<QUrl>{QUrl::fromUserInput(productUrl())});
    // The comparison above would also hold for some other address from productUrl; the host shows
    // that the one from the setting was used.
    QCOMPARE(browser.opened.first().host(), QStringLiteral("tamion.example"));
}

void TestDesignCommands::executeStringsOverTheSocket_data() {
    // The raw bytes as sent: a topic, a tab and the text. In the rows that are accepted, the text
    // begins with the two capital letters of its kind, with or without a space after them.
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("offered"); // the templates the window offers; empty: no template window
    QTest::newRow("PC") << QByteArray("execute\tPC 02-000-1001") << QStringLiteral("com_전화번호부.ald");
    QTest::newRow("PM") << QByteArray("execute\tPM김민준") << QStringLiteral("hum_인명부.ald");
    QTest::newRow("LK") << QByteArray("execute\tLK") << QStringLiteral("lk_기업정보.ald");
    QTest::newRow("unknown") << QByteArray("execute\tXY 1") << QString();
    QTest::newRow("lower case") << QByteArray("execute\tpc 1") << QString();
    QTest::newRow("empty") << QByteArray("execute\t") << QString();
    // Begins like an accepted message but is 10 + 65536 = 65546 bytes long, and is expected to be
    // ignored.
    QTest::newRow("64 KB") << QByteArray("execute\tPC") + QByteArray(64 * 1024, 'x') << QString();
    QTest::newRow("not UTF-8") << QByteArray("execute\tPC \xff\xfe\xc0") << QString();
    QTest::newRow("no topic") << QByteArray("PC 1") << QString();
    QTest::newRow("unknown topic") << QByteArray("run\tPC 1") << QString();
}

// A companion program's execute string picks a template of its kind; anything else is ignored and logged
// once, and the window goes on answering (the LK sent after it opens its template window).
void TestDesignCommands::executeStringsOverTheSocket() {
    QFETCH(QByteArray, message);
    QFETCH(QString, offered);
    writeCompanionTemplates(appFolder_);
    // The runtime folder lies in the test's own home, which keeps this instance apart from a
    // designer running on the same desktop.
    SingleInstance running(QStringLiteral("commands"), home_->path(QStringLiteral("runtime")));
    QVERIFY(running.acquire());
    DesignWindowFixture f{QString()};
    connect(&running, &SingleInstance::executeReceived, f.window.get(), &frmDesign::wlExecute);
    const QString designPath = f.state.DesignPath;

    // Installed once the window is up, so that warnings logged while it was being built are not
    // counted.
    IgnoredMessages ignored;
    TemplateWindowAnswers answers;
    // The second message marks the end of the first: once its window has been answered, the first
    // has been dealt with, so a message that should do nothing needs no fixed waiting time.
    QVERIFY(SingleInstance::send(running.serverName(), {message, executeMessage("LK")}));
    // For the PC row two windows are expected, the phone book template and then the LK one; for an
    // ignored message only the LK one; for the LK row the same template twice.
    QStringList expected{QStringLiteral("lk_기업정보.ald")};
    if (!offered.isEmpty()) expected.prepend(offered);
    QTRY_COMPARE_WITH_TIMEOUT(answers.offered, expected, 30000);
    QCOMPARE(ignored.count(), offered.isEmpty() ? 1 : 0);
    // Each window is cancelled, and each cancel gives one message, so there are as many messages
    // as windows.
    QCOMPARE(f.prompter.shownTexts(),
             QStringList(expected.size(), QStringLiteral("템플릿 파일을 선택하지 않았습니다.")));
    QCOMPARE(f.state.DesignPath, designPath);
    QVERIFY(!f.state.Modified);
}

void TestDesignCommands::companionLinkWithoutItsFiles_data() {
    QTest::addColumn<bool>("templates");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("no template") << false
                                 << QStringList{
                                        QStringLiteral("라벨 인쇄에 필요한 템플릿 파일을 찾을 수 없습니다."),
                                        QStringLiteral("템플릿 파일을 선택하지 않았습니다.")};
    QTest::newRow("no memo file") << true
                                  << QStringList{QStringLiteral(
                                         "라벨 인쇄에 필요한 템플릿 파일을 찾을 수 없습니다.")};
}

// Without the companion's files the template messages appear, and the open design stays as it was.
void TestDesignCommands::companionLinkWithoutItsFiles() {
    QFETCH(bool, templates);
    QFETCH(QStringList, messages);
    if (templates) writeCompanionTemplates(appFolder_);
    const QString designPath = home_->writeDesign(QStringLiteral("내 라벨.ald"), sampleDesign());
    DesignWindowFixture f(designPath);
    const qsizetype objects = f.state.doc.Objects.size();
    // Presses 확인 rather than 취소, so that the row with templates gets past the choice and on to the
    // missing memo file.
    TemplateWindowAnswers answers(true);
    f.window->wlExecute(QStringLiteral("PC 02-000-1001"));
    // Waits instead of comparing at once, so the test does not depend on whether the window is
    // answered before wlExecute returns.
    QTRY_COMPARE_WITH_TIMEOUT(f.prompter.shownTexts(), messages, 30000);
    for (const auto& shown : f.prompter.shown())
        QCOMPARE(shown.icon, tamion::MsgIcon::Error);
    // One window in both rows; without templates its entry is the empty string.
    QCOMPARE(answers.offered, QStringList{templates ? QStringLiteral("com_전화번호부.ald") : QString()});
    QCOMPARE(f.state.DesignPath, designPath);
    QCOMPARE(f.state.doc.Objects.size(), objects);
    QVERIFY(!f.state.Modified);
}

// Double-clicking a design while the designer runs: the second start hands the file over and ends quietly;
// the running window opens it once its open dialog has closed, after asking about its unsaved changes.
void TestDesignCommands::secondStartOpensItsFileInTheRunningWindow() {
    SingleInstance running(QStringLiteral("commands"), home_->path(QStringLiteral("runtime")));
    QVERIFY(running.acquire());
    DesignWindowFixture f{QString()};
    connect(&running, &SingleInstance::openRequested, f.window.get(), &frmDesign::openNamedFile);
    // An unsaved change makes the opening ask first; the answer is queued beforehand, since the
    // question comes from inside the event loop.
    f.state.setModified(true);
    f.prompter.queueAnswer(tamion::MsgResult::No); // do not save the changes
    // The space and the line break in the name show that the path arrives whole. The size of 60 by
    // 30 lets the loaded design be recognised later.
    const QString other = home_->writeDesign(QStringLiteral("두 번째 라벨\n.ald"), sampleDesign(60, 30));

    bool aboutWasOpen = false;
    // Plays the second start inside the same process, with a state and a prompter of its own,
    // while the About window holds up the first. The same instance name and runtime folder lead it
    // to the running one.
    whenModalOpens([&](QWidget* about) {
        AppState second;
        tamion::ScriptedPrompter secondPrompter;
        SingleInstance secondInstance(QStringLiteral("commands"), home_->path(QStringLiteral("runtime")));
        QCOMPARE(wlStartProgram(second, secondPrompter, secondInstance, {}, other), StartResult::HandedOver);
        QVERIFY(secondPrompter.shown().isEmpty());
        // Lets events run for a while, so that the running window could already have received the
        // path. Without this the next line would hold simply because nothing had been delivered
        // yet.
        QTest::qWait(300);
        aboutWasOpen = f.state.DesignPath != other; // nothing happened under the dialog
        qobject_cast<QDialog*>(about)->accept();
    });
    f.window->command("mnuAbout")->trigger();
    // Also fails if a check inside the handler failed, because the flag is then still false.
    QVERIFY(aboutWasOpen);
    QTRY_COMPARE_WITH_TIMEOUT(f.state.DesignPath, other, 30000);
    // Shows that the file's contents were loaded, not just its path taken over.
    QCOMPARE(f.state.doc.stock.Width, 60.0f);
    QCOMPARE(f.prompter.shownTexts(), QStringList{QStringLiteral("디자인 파일을 저장하시겠습니까?")});
}

// Makes the main function. The include after it is needed because classes with Q_OBJECT are
// defined in this source file rather than in a header.
QTEST_MAIN(TestDesignCommands)
#include "tst_design_commands.moc"
