/*
 * Tests the stock window, the commands that call it and its sheet map, using a temporary program
 * folder and scripted answers in place of message boxes. Some tests build the form directly, load
 * it and read its controls. Others go through the modal calls, and these must queue their steps
 * with whenShown beforehand, because the call does not return until the window closes. Results are
 * then read from the design stock and shadow value that the context was built on, or from the
 * application state.
 */
#include "StockFixtures.h"
#include "document/Geometry.h"
#include "document/session/AppState.h"
#include "document/session/DesignCommands.h"
#include "prompt/ScriptedPrompter.h"
#include "stock/SheetMap.h"
#include "stock/TemplateFiles.h"
#include "stock/ui/SheetMapView.h"
#include "stock/ui/frmSelLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace drenvik;
using namespace tamion::print;

// Qt's meta-type system must know these enums before they can serve as columns in the data tables.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(tamion::print::PrintOrder)
Q_DECLARE_METATYPE(tamion::MsgResult)

namespace {

// A program folder with the small catalogue, and the state the window works on.
struct Fixture {
    // The order of these members matters: the context is initialised last, from the ones above it.
    // The tests read the outcome from designStock and shadow themselves, so the context has to
    // work on these members and not on copies. The shadow starts at -1, which none of the expected
    // results equals.
    QTemporaryDir app;
    LabelStock designStock;
    qint16 shadow = -1;
    tamion::ScriptedPrompter prompter;
    SelLabelContext context{app.path(), designStock, shadow, 15, prompter};

    Fixture() {
        fixtures::writeCatalogueInto(app.path(), fixtures::smallCatalogue());
        designStock = fixtures::smallCatalogue().at(2).stored; // 60 x 30
        // A name and values that no catalogue row has. The OK test can then see them replaced by
        // 0, 0 and 1, and the cancel test can see them survive.
        designStock.Name = QStringLiteral("기존 용지");
        designStock.EWidth = 3;
        designStock.EHeight = 4;
        designStock.StartPos = 7;
    }
};

// Searches the whole tree below the form by object name and type. A missing control ends the test
// program at once, so callers use the result without a null check. Asking for QWidget matches a
// control of whatever class.
template <typename T> T* child(QWidget* form, const char* name) {
    T* found = form->findChild<T*>(QString::fromLatin1(name));
    if (!found) qFatal("no control %s", name);
    return found;
}

// Selects the first entry whose text starts with the prefix. Entries can carry a description after
// the name, so tests pass only the name; the prefix must be distinct enough not to hit an earlier
// entry.
void selectEntry(QWidget* form, const QString& prefix) {
    auto* list = child<QListWidget>(form, "lstPset");
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(prefix)) return list->setCurrentRow(i);
    qFatal("no entry %s", qPrintable(prefix));
}

QString field(QWidget* form, const char* name) {
    return child<QLabel>(form, name)->text();
}

// Runs `steps` on the stock window once it shows modally.
void whenShown(std::function<void(frmSelLabel*)> steps) {
    // The zero timer fires only once an event loop runs, which here is the loop of the modal
    // window. Call this just before the call that opens the window: if no stock window is modal
    // when it fires, the program ends. Whatever the steps capture by reference must live until
    // then.
    QTimer::singleShot(0, [steps] {
        auto* form = qobject_cast<frmSelLabel*>(QApplication::activeModalWidget());
        if (!form) qFatal("the stock window is not showing");
        steps(form);
        if (form->isVisible()) // a failed check above must not leave the test waiting
            form->reject();
    });
}

// A 100 x 150 mm page of 3 x 8 labels: the third column starts at 60 mm, the second row at 22.5 mm.
LabelStock sheetMapStock() {
    // Columns start at 5, 32.5 and 60 mm, each one label of 25 and a gap of 2.5 further on. The
    // eight rows end at 5 + 8 x 15 + 7 x 2.5 = 142.5 mm, which leaves a strip without cells at the
    // foot of the page.
    LabelStock stock;
    stock.PageWidth = 100, stock.PageHeight = 150, stock.LeftMargin = 5, stock.TopMargin = 5;
    stock.Cols = 3, stock.Rows = 8, stock.Width = 25, stock.Height = 15, stock.HPitch = 2.5f,
    stock.VPitch = 2.5f;
    return stock;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row. The class has no fields, so
// nothing carries over from one test to the next.
class TestSelLabel : public QObject {
    Q_OBJECT
private slots:
    void missingCatalogueIsReported();
    void windowOpensOnTheFirstEntry();
    void okReplacesTheDesignStock();
    void cancelLeavesTheDesignStock();
    void landscapeStockIsShownTransposed();
    void valueFieldsAndShapeNames_data();
    void valueFieldsAndShapeNames();
    void emptyCategoryKeepsTheShownStock();
    void shadowFollowsTheShownStockAndTheDesign();
    void changeOfStockScalesObjects();
    void changeOfStockCommandAsksThenScales_data();
    void changeOfStockCommandAsksThenScales();
    void sheetMapClickPicksTheStart_data();
    void sheetMapClickPicksTheStart();
    void sheetMapStoresTheStartInTheStock_data();
    void sheetMapStoresTheStartInTheStock();
    void templateModeListsItsKindAndReturnsThePath();
    void templateModeWithoutFiles();
    void windowIsLaidOutCleanly();
};

void TestSelLabel::missingCatalogueIsReported() {
    QTemporaryDir empty;
    LabelStock stock = fixtures::smallCatalogue().first().stored;
    const LabelStock before = stock;
    qint16 shadow = 0;
    tamion::ScriptedPrompter prompter;
    // The folder holds no catalogue. No steps are queued, so the call has to fail with its message
    // before it opens a window, or the test would wait for a user.
    SelLabelContext context{empty.path(), stock, shadow, 15, prompter};
    QVERIFY(!SelLabel(0, context));
    QCOMPARE(prompter.shownTexts(),
             QStringList{empty.path() +
                         "/system/WL.mdb 파일을 찾을 수 없습니다.\n프로그램을 다시 설치해야 합니다."});
    QCOMPARE(prompter.shown().first().icon, tamion::MsgIcon::Error);
    QCOMPARE(stock.Name, before.Name);
    QCOMPARE(stock.Width, before.Width);
}

void TestSelLabel::windowOpensOnTheFirstEntry() {
    Fixture f;
    frmSelLabel form(f.context);
    // Loading the entries comes first and can fail; only then is the opening state set. The form
    // is not shown here, as its controls can be read without that.
    QVERIFY(form.setPSet());
    form.preSetting();
    QCOMPARE(form.windowTitle(), QStringLiteral("라벨용지 선택"));
    auto* style = child<QComboBox>(&form, "cboStyle");
    QCOMPARE(style->count(), 7);
    QCOMPARE(style->currentText(), QStringLiteral("코드별로 전체 나열"));
    auto* list = child<QListWidget>(&form, "lstPset");
    // The first category lists the whole catalogue, hence nine entries.
    QCOMPARE(list->count(), 9);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(form.workingStock().Name, list->item(0)->text());
    QCOMPARE(child<SheetMapView>(&form, "picLabel")->stock().Name, list->item(0)->text());
}

void TestSelLabel::okReplacesTheDesignStock() {
    Fixture f;
    whenShown([](frmSelLabel* form) {
        // Index 3 is the category with the CD and name badge rows, so the entry is found in a
        // filtered list.
        child<QComboBox>(form, "cboStyle")->setCurrentIndex(3);
        selectEntry(form, "명찰 80x50");
        child<QPushButton>(form, "cmdOK")->click();
    });
    QVERIFY(SelLabel(-1, f.context));
    const LabelStock& s = f.designStock;
    // The name is the entry's text, not the catalogue name alone: "명찰 80x50" has 8 characters and
    // is padded with 4 spaces to 12 before the description.
    QCOMPARE(s.Name, QStringLiteral("명찰 80x50    명찰 10칸"));
    QCOMPARE(s.Landscape, false);
    QCOMPARE(s.Cols, qint16(2));
    QCOMPARE(s.Rows, qint16(5));
    QCOMPARE(s.Width, 80.0f);
    QCOMPARE(s.Height, 50.0f);
    QCOMPARE(s.HPitch, 2.5f);
    QCOMPARE(s.VPitch, 1.5f);
    // From the fixture's centring: (210 - 2 x 80 - 2.5) / 2 = 23.75.
    QCOMPARE(s.LeftMargin, 23.75f);
    QCOMPARE(s.PageHeight, 297.0f);
    QCOMPARE(s.Shape, qint16(1));
    // The start position and the two extra sizes belonged to the old stock (7, 3 and 4) and must
    // not carry over to the new one.
    QCOMPARE(s.StartPos, qint16(1));
    QCOMPARE(s.EWidth, 0.0f);
    QCOMPARE(s.EHeight, 0.0f);
    QVERIFY(f.prompter.shown().isEmpty());
}

void TestSelLabel::cancelLeavesTheDesignStock() {
    Fixture f;
    // A real copy is needed, since the window works on the fixture's stock.
    const LabelStock before = f.designStock;
    whenShown([](frmSelLabel* form) {
        selectEntry(form, "CD Ø117");
        child<QPushButton>(form, "cmdCancel")->click();
    });
    QVERIFY(!SelLabel(0, f.context));
    QCOMPARE(f.designStock.Name, before.Name);
    QCOMPARE(f.designStock.Width, before.Width);
    QCOMPARE(f.designStock.Shape, before.Shape);
    QCOMPARE(f.designStock.EWidth, 3.0f);
    QCOMPARE(f.designStock.StartPos, qint16(7));
}

void TestSelLabel::landscapeStockIsShownTransposed() {
    Fixture f;
    frmSelLabel form(f.context);
    QVERIFY(form.setPSet());
    form.preSetting();
    selectEntry(&form, "엽서 4칸");
    auto* direct = child<QComboBox>(&form, "cboDirect");
    auto* map = child<SheetMapView>(&form, "picLabel");
    QCOMPARE(direct->currentText(), QStringLiteral("가로"));
    QVERIFY(form.workingStock().Landscape);
    // Only the map gets the turned stock: the stored page of 210 x 297 becomes 297 wide, and the
    // label of 100 x 140 becomes 140 x 100. The value fields go on showing the stored figures.
    QCOMPARE(map->stock().PageWidth, 297.0f);
    QCOMPARE(map->stock().Width, 140.0f);
    QCOMPARE(map->stock().Height, 100.0f);
    QCOMPARE(field(&form, "lblPageWidth"), QStringLiteral("210"));
    QCOMPARE(field(&form, "lblWidth"), QStringLiteral("100"));

    // Changing the direction by hand turns the preview back, while the name and the stored figures
    // stay as they are.
    direct->setCurrentText(QStringLiteral("세로"));
    QVERIFY(!form.workingStock().Landscape);
    QCOMPARE(map->stock().PageWidth, 210.0f);
    QCOMPARE(map->stock().Width, 100.0f);
    QCOMPARE(form.workingStock().Name, QStringLiteral("엽서 4칸       엽서 105x148"));
    QCOMPARE(field(&form, "lblPageWidth"), QStringLiteral("210"));
    QCOMPARE(field(&form, "lblWidth"), QStringLiteral("100"));

    // Going back to landscape must start from the stored figures again, giving a page 210 high.
    direct->setCurrentText(QStringLiteral("가로"));
    QCOMPARE(map->stock().Cols, qint16(2));
    QCOMPARE(map->stock().PageHeight, 210.0f);
}

void TestSelLabel::valueFieldsAndShapeNames_data() {
    QTest::addColumn<QString>("entry");
    // The texts must stand in the same order as the label names in the test that reads them.
    QTest::addColumn<QStringList>("fields"); // page w, h, top, left, cols, rows, w, h, v gap, h gap
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("form");
    QTest::newRow("rectangle") << "60x30"
                               << QStringList{"210", "297", "7.5", "12.5", "3", "9", "60", "30", "1.5", "2.5"}
                               << "사각형"
                               << "쉬트";
    // One column has no gap beside it, so the last figure is 0 and the left margin is (210 - 88.9)
    // / 2 = 60.55. The top margin is (297 - 11 x 23.8 - 10 x 1.5) / 2 = 10.1.
    QTest::newRow("rounded, continuous")
        << "연속 1열" << QStringList{"210", "297", "10.1", "60.55", "1", "11", "88.9", "23.8", "1.5", "0"}
        << "둥근사각형"
        << "연속";
    QTest::newRow("circle") << "CD Ø117"
                            << QStringList{"210", "297", "30.75", "46.5", "1", "2", "117", "117", "1.5", "0"}
                            << "원형"
                            << "쉬트";
}

void TestSelLabel::valueFieldsAndShapeNames() {
    QFETCH(QString, entry);
    QFETCH(QStringList, fields);
    Fixture f;
    frmSelLabel form(f.context);
    QVERIFY(form.setPSet());
    selectEntry(&form, entry);
    // Entry i here is compared with figure i of the data row, so a new field needs a name here, a
    // text in each row and a higher loop limit.
    const char* names[] = {"lblPageWidth", "lblPageHeight", "lblTopMargin", "lblLeftMargin", "lblCols",
                           "lblRows",      "lblWidth",      "lblHeight",    "lblVPitch",     "lblHPitch"};
    for (int i = 0; i < 10; ++i)
        QCOMPARE(field(&form, names[i]), fields.at(i));
    QTEST(field(&form, "lblShape"), "shape");
    QTEST(child<QComboBox>(&form, "cboType")->currentText(), "form");
    QCOMPARE(child<QComboBox>(&form, "cboDirect")->currentText(), QStringLiteral("세로"));
}

void TestSelLabel::emptyCategoryKeepsTheShownStock() {
    Fixture f;
    frmSelLabel form(f.context);
    QVERIFY(form.setPSet());
    // A known entry is chosen first, so that it can be recognised after the list has been emptied.
    selectEntry(&form, "L7160");
    child<QComboBox>(&form, "cboStyle")->setCurrentIndex(1); // 인터넷라벨-케스탈: nothing in this catalogue
    QCOMPARE(child<QListWidget>(&form, "lstPset")->count(), 0);
    QVERIFY(form.workingStock().Name.startsWith("L7160"));
    QCOMPARE(field(&form, "lblCols"), QStringLiteral("3"));
}

void TestSelLabel::shadowFollowsTheShownStockAndTheDesign() {
    Fixture f;
    // The fixture is captured by reference, which works because the steps run inside the call
    // below, while it is still alive. The check shows that the shadow changes on selection, before
    // any button is pressed.
    whenShown([&f](frmSelLabel* form) {
        selectEntry(form, "CD Ø117");
        QCOMPARE(f.shadow, qint16(351)); // CInt(0.2 x 117 x 15)
        child<QPushButton>(form, "cmdCancel")->click();
    });
    SelLabel(0, f.context);
    // 0.2 x 30 x 15 = 90, so the 30 mm side counts here and not the 60 mm one.
    QCOMPARE(f.shadow, qint16(90)); // back to the design's 60 x 30 labels
    QCOMPARE(f.shadow, shadowOffset(f.designStock, 15));
}

void TestSelLabel::changeOfStockScalesObjects() {
    Fixture f;
    QList<DesignObject> objects(2);
    objects[0].Left = 100, objects[0].Width = 400, objects[0].Top = 50, objects[0].Height = 300;
    objects[1].Left = 1000, objects[1].Width = 20, objects[1].Top = 900, objects[1].Height = 10;
    // Copied before the window opens, because OK overwrites the fixture's stock and the scaling
    // needs both the old and the new sizes.
    const LabelStock old = f.designStock;
    whenShown([](frmSelLabel* form) {
        selectEntry(form, "90x30");
        child<QPushButton>(form, "cmdOK")->click();
    });
    QVERIFY(SelLabel(-1, f.context));
    scaleObjectsToStock(objects, old, f.designStock);
    // Widths go from 60 to 90, a factor of 1.5, so 100 becomes 150 and 400 becomes 600. Both
    // stocks are 30 high, which leaves the vertical values alone.
    QCOMPARE(objects[0].Left, 150.0f);
    QCOMPARE(objects[0].Width, 600.0f);
    QCOMPARE(objects[0].Top, 50.0f);
    QCOMPARE(objects[0].Height, 300.0f);
    QCOMPARE(objects[1].Left, 1500.0f);
    QCOMPARE(objects[1].Width, 30.0f);
    QCOMPARE(objects[1].Top, 900.0f);
}

void TestSelLabel::changeOfStockCommandAsksThenScales_data() {
    QTest::addColumn<tamion::MsgResult>("answer");
    QTest::addColumn<bool>("windowShows");
    QTest::addColumn<bool>("pressOk");
    QTest::addColumn<float>("left");
    // The expected left edge is 100 x 90 / 60 = 150 when the new stock is taken, and stays 100
    // when either the window or the question is cancelled.
    QTest::newRow("no save, 확인") << tamion::MsgResult::No << true << true << 150.0f;
    QTest::newRow("no save, 취소") << tamion::MsgResult::No << true << false << 100.0f;
    QTest::newRow("cancel the question") << tamion::MsgResult::Cancel << false << false << 100.0f;
}

void TestSelLabel::changeOfStockCommandAsksThenScales() {
    QFETCH(tamion::MsgResult, answer);
    QFETCH(bool, windowShows);
    QFETCH(bool, pressOk);
    QFETCH(float, left);
    Fixture f;
    AppState state;
    state.AppFolder = f.app.path();
    state.doc.stock = f.designStock; // 60 x 30
    // Unsaved changes are what the question about saving is for; the test expects it exactly once.
    state.Modified = true;
    DesignObject o;
    o.Left = 100, o.Width = 400, o.Top = 50, o.Height = 300;
    state.doc.Objects = {o};
    f.prompter.queueAnswer(answer);
    // Steps are queued only if the window will open. After a cancelled question the timer would
    // stay pending, and would end the program if it fired with no stock window modal.
    if (windowShows)
        whenShown([pressOk](frmSelLabel* form) {
            selectEntry(form, "90x30");
            child<QPushButton>(form, pressOk ? "cmdOK" : "cmdCancel")->click();
        });
    wlChangeStock(state, f.prompter, selLabelChoice(state, f.prompter, nullptr));
    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().first().text, QStringLiteral("현재 디자인 파일을 저장하시겠습니까?"));
    QCOMPARE(f.prompter.shown().first().title, QStringLiteral("파일 저장 확인"));
    QCOMPARE(state.doc.Objects.first().Left, left);
    // The object starts with width 400 and left edge 100, so the ratio of 4 holds whether or not
    // it was scaled.
    QCOMPARE(state.doc.Objects.first().Width, 4 * left);
    QCOMPARE(state.doc.Objects.first().Top, 50.0f);
    QCOMPARE(state.doc.Objects.first().Height, 300.0f);
    QCOMPARE(state.doc.stock.Width, pressOk ? 90.0f : 60.0f);
    if (windowShows) QCOMPARE(state.ShadowOffset, qint16(90)); // 0.2 x 30 mm x 15 either way
}

void TestSelLabel::sheetMapClickPicksTheStart_data() {
    QTest::addColumn<PrintOrder>("order");
    QTest::addColumn<QPointF>("clickMm");
    QTest::addColumn<int>("expected");
    // The point at 70, 30 mm lies in the third column and second row. Counted across, that is 3 +
    // 3 = 6; counted down, two full columns of 8 come first, so 16 + 2 = 18.
    QTest::newRow("across") << PrintOrder::Across << QPointF(70, 30) << 6;
    QTest::newRow("down") << PrintOrder::Down << QPointF(70, 30) << 18;
    // 148 mm is still on the page but below the last row, which ends at 142.5. Such a click sets
    // the start to 1.
    QTest::newRow("below the cells") << PrintOrder::Across << QPointF(30, 148) << 1;
}

void TestSelLabel::sheetMapClickPicksTheStart() {
    QFETCH(PrintOrder, order);
    QFETCH(QPointF, clickMm);
    const LabelStock stock = sheetMapStock();
    SheetMapView view;
    view.resize(300, 400);
    // The view starts at 4, which no row expects, so a click that had no effect would be noticed.
    view.setStock(stock, 4);
    view.setOrder(order);
    view.setClickable(true);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy spy(&view, &SheetMapView::startPosChanged);
    const SheetMapSurface surface = view.surface();
    const SheetMapLayout l = sheetMapLayout(sheetGeometry(stock), surface);
    // Turns millimetres into pixels with the same layout the view's surface yields: scale to
    // twips, add the page's origin, then divide by the twips per pixel. The surface is read after
    // the window is exposed, when its size is settled.
    const QPoint pixel(qRound((l.ox + clickMm.x() * l.scale) / surface.twipsPerPixelX),
                       qRound((l.oy + clickMm.y() * l.scale) / surface.twipsPerPixelY));
    QTest::mouseClick(&view, Qt::LeftButton, {}, pixel);
    QCOMPARE(spy.size(), 1);
    QTEST(spy.first().first().toInt(), "expected");
    QTEST(view.startPos(), "expected");
}

void TestSelLabel::sheetMapStoresTheStartInTheStock_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("expected");
    // At 30 twips per millimetre: a click on the third cell of the second row, or a start position given.
    QTest::newRow("click") << 70.0 * 30 << 30.0 * 30 << 6;
    // With y at 0, x is taken as the start position itself and not as a point; 0 and -3 are raised
    // to 1.
    QTest::newRow("five") << 5.0 << 0.0 << 5;
    QTest::newRow("zero") << 0.0 << 0.0 << 1;
    QTest::newRow("negative") << -3.0 << 0.0 << 1;
}

void TestSelLabel::sheetMapStoresTheStartInTheStock() {
    QFETCH(double, x);
    QFETCH(double, y);
    LabelStock stock = sheetMapStock();
    // A start none of the rows expects, so the check at the end proves that the stock was written
    // to.
    stock.StartPos = 9;
    // At 15 twips per pixel this is 3015 x 4515 twips, one pixel more each way than the page of
    // 100 x 150 mm at 30 twips per millimetre. Another size would change the scale that the click
    // coordinates rely on.
    QImage image(201, 301, QImage::Format_RGB32);
    QPainter painter(&image);
    QTEST(wlDrawSheetMap(painter, {image.size(), 15, 15, Qt::gray}, stock, x, y), "expected");
    QTEST(int(stock.StartPos), "expected");
}

void TestSelLabel::templateModeListsItsKindAndReturnsThePath() {
    Fixture f;
    // The template writer does not create folders, so this must come before the first file.
    QDir(f.app.path()).mkpath("Template");
    LabelStock wide = fixtures::smallCatalogue().at(5).stored; // landscape postcards
    LabelStock plain = fixtures::smallCatalogue().at(0).stored;
    for (const char* name : {"주소용 기본.ald", "주소용 큰글씨.ald", "주소용 우편번호.ald"})
        fixtures::writeTemplate(f.app.filePath(QString("Template/") + name), plain);
    // The ending in capitals checks that case does not matter there. The two files after it have
    // other prefixes and must stay out of the list.
    fixtures::writeTemplate(f.app.filePath("Template/주소용 가로.ALD"), wide);
    fixtures::writeTemplate(f.app.filePath("Template/바코드 상품.ald"), plain);
    fixtures::writeTemplate(f.app.filePath("Template/com_회사.ald"), plain);

    QString chosen;
    whenShown([&](frmSelLabel* form) {
        QCOMPARE(form->windowTitle(), QStringLiteral("템플릿 선택"));
        auto* style = child<QComboBox>(form, "cboStyle");
        QCOMPARE(style->count(), 1);
        QCOMPARE(style->currentText(), QStringLiteral("템플릿에서 선택"));
        QVERIFY(!style->isEnabled());
        QVERIFY(!child<QComboBox>(form, "cboDirect")->isEnabled());
        QVERIFY(!child<QComboBox>(form, "cboType")->isEnabled());
        auto* list = child<QListWidget>(form, "lstPset");
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        // The order is by name and differs from the order in which the files were written.
        QCOMPARE(names, (QStringList{"주소용 가로.ALD", "주소용 기본.ald", "주소용 우편번호.ald",
                                     "주소용 큰글씨.ald"}));
        QCOMPARE(list->currentRow(), 0);
        // The landscape template previews transposed, its figures as stored.
        QCOMPARE(child<SheetMapView>(form, "picLabel")->stock().PageWidth, 297.0f);
        QCOMPARE(field(form, "lblPageWidth"), QStringLiteral("210"));
        QCOMPARE(child<QComboBox>(form, "cboDirect")->currentText(), QStringLiteral("가로"));
        list->setCurrentRow(2);
        QCOMPARE(field(form, "lblCols"), QStringLiteral("3"));
        // In this mode the working stock is named after the file, not after the stock saved in it.
        QCOMPARE(form->workingStock().Name, QStringLiteral("주소용 우편번호.ald"));
        child<QPushButton>(form, "cmdOK")->click();
    });
    const LabelStock before = f.designStock;
    chosen = SelTemplate(AddressTemplateKind, f.context);
    QCOMPARE(chosen, f.app.path() + "/Template/주소용 우편번호.ald");
    QCOMPARE(f.designStock.Name, before.Name); // choosing a template leaves the stock to the file's reader
    QCOMPARE(f.shadow, shadowOffset(before, 15));

    // A cancelled choice gives an empty path, and the scripted prompter must not have been asked
    // to show anything in either round.
    whenShown([](frmSelLabel* form) { child<QPushButton>(form, "cmdCancel")->click(); });
    QCOMPARE(SelTemplate(4, f.context), QString());
    QVERIFY(f.prompter.shown().isEmpty());
}

void TestSelLabel::templateModeWithoutFiles() {
    Fixture f;
    // There is no template folder at all, yet the window still opens, with an empty list, and OK
    // must be possible without a selection.
    whenShown([](frmSelLabel* form) {
        QCOMPARE(child<QListWidget>(form, "lstPset")->count(), 0);
        child<QPushButton>(form, "cmdOK")->click();
    });
    const QString chosen = SelTemplate(1, f.context);
    QCOMPARE(f.prompter.shownTexts(), QStringList{"라벨 인쇄에 필요한 템플릿 파일을 찾을 수 없습니다."});
    QCOMPARE(f.prompter.shown().first().icon, tamion::MsgIcon::Error);
    QVERIFY(!QFileInfo(chosen).isFile()); // the caller reports that no template was chosen
}

void TestSelLabel::windowIsLaidOutCleanly() {
    Fixture f;
    frmSelLabel form(f.context);
    QVERIFY(form.setPSet());
    form.preSetting();
    // Three columns and seven rows, both odd, put a label at the very centre of the page. The
    // pixel check at the end needs this: with an even count the centre would fall into a gap.
    selectEntry(&form, "L7160");
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect window = form.rect();
    QList<QWidget*> controls;
    for (const char* name :
         {"cboStyle", "lstPset", "picLabel", "cboDirect", "cboType", "lblPageWidth", "lblPageHeight",
          "lblTopMargin", "lblLeftMargin", "lblCols", "lblRows", "lblWidth", "lblHeight", "lblVPitch",
          "lblHPitch", "lblShape", "cmdOK", "cmdCancel"}) {
        QWidget* w = child<QWidget>(&form, name);
        // Positions are converted to the form's coordinates, since a control's own position is
        // relative to its parent and could not be compared across parents.
        const QRect r(w->mapTo(&form, QPoint(0, 0)), w->size());
        QVERIFY2(w->isVisible() && window.contains(r), name);
        // Comparing only with the controls already collected covers each pair once.
        for (QWidget* other : controls)
            QVERIFY2(!QRect(other->mapTo(&form, QPoint(0, 0)), other->size()).intersects(r), name);
        controls << w;
    }
    QVERIFY(child<QWidget>(&form, "picLabel")->width() >= 120);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(&form, "lstPset"));
    const QImage shot = form.grab().toImage();
    // The picture is written to the working directory, replacing one from an earlier run.
    QVERIFY(shot.save(QStringLiteral("frmSelLabel.png")));
    // The sheet map shows a white page, inside a cell at its centre, on the picture's own background.
    const QWidget* map = child<QWidget>(&form, "picLabel");
    // On a scaled display the grabbed image has more pixels than the form has units, so both
    // points are multiplied by the ratio before reading colours.
    const QPoint centre = map->mapTo(&form, map->rect().center()) * shot.devicePixelRatio();
    const QPoint corner = map->mapTo(&form, QPoint(1, 1)) * shot.devicePixelRatio();
    QCOMPARE(QColor(shot.pixel(centre)), QColor(Qt::white));
    QVERIFY(QColor(shot.pixel(corner)) != QColor(Qt::white));
    form.close();
}

// The macro creates the application object that widgets need. The include below it is required
// because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestSelLabel)
#include "tst_sel_label.moc"
