// Input forms of list files: the two tables written and read back, damaged rows, the designer's placing and
// dragging rules, and the list manager's designer and form view driven as a user drives them.
#include "../render/RenderFixture.h"
#include "../editor/DialogDriving.h"
#include "ListFixtures.h"
#include "ListManagerTest.h"
#include "ScriptedListChooser.h"
#include "ScriptedListPicker.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "lists/InputFormLayout.h"
#include "lists/InputForms.h"
#include "lists/ListLink.h"
#include "lists/ui/FormDesigner.h"
#include "lists/ui/FormSurface.h"
#include "lists/ui/InputFormDesign.h"
#include "lists/ui/RecordForm.h"
#include "lists/ui/frmDataInput.h"
#include "postal/RoadDirectory.h"
#include "postal/RoadSource.h"
#include "postal/RoadWiz.h"
#include "prompt/ScriptedPrompter.h"
#include "settings/Settings.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace drenvik;
using drenvik::test::typeText;
using drenvik::test::pictureFile;
using tamion::MsgIcon;
using tamion::MsgResult;
using tamion::ScriptedPrompter;
using tamion::db::Database;
using tamion::db::FieldDef;
using tamion::db::FieldType;

// QVariant must know InputElement, because addColumn<InputElement>() and QFETCH carry whole
// elements through the test data table.
Q_DECLARE_METATYPE(drenvik::InputElement)

namespace {

// Builds one element from a rectangle in the form's own units, not pixels. Coordinates narrow to
// float here, so a value that is to compare equal after saving should be one float holds exactly.
InputElement element(qint16 kind, QRectF box, const QString& cont, Picture picture = {}) {
    InputElement e;
    e.Type = kind;
    e.Left = float(box.left());
    e.Top = float(box.top());
    e.Width = float(box.width());
    e.Height = float(box.height());
    e.Cont = cont;
    e.Pic = std::move(picture);
    // Asked after Type is set. Kinds without a font keep the default font values, so a loaded
    // element of such a kind has to come back with those defaults to compare equal.
    if (e.hasFont()) {
        e.FontName = QStringLiteral("굴림");
        e.FontSize = 12;
        e.FontColor = 0x0000FF;
    }
    return e;
}


// A field's stored value in the first record of DATA1.
QVariant storedValue(const QString& path, const QString& field) {
    // Opens the file anew instead of using the window's recordset, so the value returned is what
    // reached the disk.
    auto database = Database::open(path);
    // The ordering fixes which record counts as the first one, as a table has no order of its own.
    auto records = database->openRecordset(QStringLiteral("SELECT * FROM [DATA1] ORDER BY [일련번호]"));
    return records->value(field);
}

} // namespace

// Qt Test runs each private slot as a test, and one with a matching _data slot once per table row.
// The helpers above the slots are not slots and are not run by themselves. The tables and the drag
// rules are tested through plain functions; the later tests drive a real window, with answers
// queued in picker_ and prompter_ before the action that asks for them.
class TestInputForms : public ListManagerTest {
    Q_OBJECT

private:

    // A card list: 이름, 전화 (text), 메모 (memo), 사진 (picture), two records.
    QString makeCardList(const QString& name) {
        const QString path = dir_.filePath(name);
        // The data-driven tests come here once per row with the same name, so a file of that name
        // has to go before a new one is made.
        QFile::remove(path);
        fixtures::makeListFile(path, {QStringLiteral("이름"), QStringLiteral("전화")},
                               {{true, {QStringLiteral("김민수"), QStringLiteral("02-123-4567")}},
                                {true, {QStringLiteral("이영희"), QStringLiteral("051-765-4321")}}});
        // These two columns are added after the records exist, so both records start with no memo
        // and no picture. The connection ends with this function, before a caller opens the file
        // again.
        auto database = Database::open(path);
        database->addField(ListTableName, FieldDef{QStringLiteral("메모"), FieldType::Memo});
        database->addField(ListTableName, FieldDef{QStringLiteral("사진"), FieldType::LongBinary});
        return path;
    }
    // Opens the list and shows its manager window. Returns null if the list or the window does not
    // open, so callers check the result before using window_.
    frmDataInput* openManager(const QString& path) {
        if (!list_->wlOpenDataSource(path, dbListFile)) return nullptr;
        // Written before the window is built, so that a mode left in the settings by an earlier
        // test does not decide how this one starts.
        tamion::setSettingText(QStringLiteral("DataForm"), QStringLiteral("Mode"), QStringLiteral("0"));
        window_ = new frmDataInput(*list_, *picker_, {});
        if (!window_->wlOpen()) return nullptr;
        window_->resize(1000, 640);
        window_->show();
        window_->activateWindow();
        // A window that is not exposed in time only gives a warning; the test carries on and may
        // then fail at a later step.
        if (!QTest::qWaitForWindowExposed(window_)) qWarning("the list manager is not shown");
        return window_;
    }
    // Finds a widget by its object name in the current window_, which must be set. The result is
    // null if no widget has both that name and type T.
    template <typename T> T* child(const char* name) const {
        return window_->findChild<T*>(QString::fromLatin1(name));
    }
    // Presses a button as a user would. QVERIFY2 leaves only this helper when it fails: the
    // failure is recorded, but the calling test goes on to its next line.
    void click(const char* button) {
        auto* b = child<QPushButton>(button);
        QVERIFY2(b, button);
        // A disabled button swallows a mouse click without a sign, so this is checked first to
        // make the cause of a failure plain.
        QVERIFY2(b->isEnabled(), button);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void chooseField(const QString& name) {
        auto* fields = child<QListWidget>("lstFields");
        // An exact match that must be found once; otherwise the current row stays as it was and a
        // following insert would use the wrong field.
        const auto found = fields->findItems(name, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        fields->setCurrentItem(found.first());
    }
    // Stores a form without a background through saveInputForm, for tests that need a form in the
    // file before the window opens.
    static void saveForm(Database& database, const QString& name, QSizeF page, const QList<InputElement>& elements) {
        InputForm form;
        form.name = name;
        form.PageWidth = float(page.width());
        form.PageHeight = float(page.height());
        form.elements = elements;
        saveInputForm(database, form);
    }
    static void saveForms(Database& database, const QStringList& names) {
        // Each form gets a caption and a text box, both for 이름, so each adds two element rows. The
        // counts of 2 in the tests below rest on this.
        for (const QString& name : names)
            saveForm(database, name, {6000, 4000},
                     {element(ieCaption, {60, 0, 600, 210}, QStringLiteral("이름")),
                      element(ieTextField, {750, 0, 1200, 210}, QStringLiteral("이름"))});
    }

private slots:

    // ---- the tables ----

    void elementsRoundTrip_data() {
        // One row for each kind of element, as the kinds differ in what they use: text, a field
        // name, or a picture.
        QTest::addColumn<InputElement>("stored");
        const Picture photo{pictureFile({8, 6}, Qt::red)};
        QTest::newRow("caption") << element(ieCaption, {60, 300, 900, 270},
                                            QStringLiteral("고객 카드 · 연락처"));
        QTest::newRow("text field") << element(ieTextField, {1050, 300, 1200, 210}, QStringLiteral("주소"));
        QTest::newRow("memo field") << element(ieMemoField, {60, 600, 3000, 900}, QStringLiteral("메모"));
        QTest::newRow("picture field")
            << element(iePictureField, {4000, 60, 1500, 1800}, QStringLiteral("사진"));
        QTest::newRow("picture") << element(iePicture, {4000, 2000, 1200, 900}, QString(), photo);
        // 75.5 and 15.25 are exact in binary, so a fraction can be compared after the round trip
        // without a tolerance. The BMP checks a second picture format.
        QTest::newRow("picture as bmp") << element(iePicture, {75.5, 15.25, 750, 750}, QString(),
                                                   Picture{pictureFile({3, 3}, Qt::blue, "BMP")});
    }
    // Saves a form around the element under test, closes the file, and compares the whole form
    // read back.
    void elementsRoundTrip() {
        QFETCH(InputElement, stored);
        const QString path = makeCardList(QStringLiteral("round.adb"));
        auto database = Database::open(path);
        // A new list has no form tables, so the save below has to create them itself.
        QVERIFY(!hasInputFormTables(*database));
        InputForm form;
        // The quotes and the space in the name would break a statement that had the name pasted
        // into it unescaped.
        form.name = QStringLiteral("거래처 카드 '가'");
        form.PageWidth = 7200;
        form.PageHeight = 5400.5f;
        // The second element shows that the order is kept and that reading goes on after the
        // element under test.
        form.elements << stored << element(ieCaption, {60, 0, 600, 210}, QStringLiteral("둘째"));
        form.background = Picture{pictureFile({20, 10}, Qt::yellow)};
        saveInputForm(*database, form);
        QVERIFY(hasInputFormTables(*database));

        // Drops the connection first, so the form is read from the file by a new one and not from
        // anything the old one held.
        database.reset();
        auto reopened = Database::open(path);
        const auto loaded = loadInputForm(*reopened, form.name);
        QVERIFY(loaded);
        // Checked apart from the form itself: a row left out would otherwise show only as a
        // difference between two whole forms.
        QCOMPARE(loaded->skippedRows, 0);
        QCOMPARE(loaded->form, form);
        const QList<InputFormEntry> forms = inputFormList(*reopened);
        QCOMPARE(forms.size(), 1);
        QCOMPARE(forms[0].name, form.name);
    }

    void savingAgainReplacesAndDeleteRemoves() {
        const QString path = makeCardList(QStringLiteral("replace.adb"));
        auto database = Database::open(path);
        QVERIFY(ensureInputFormTables(*database));
        QVERIFY(!ensureInputFormTables(*database)); // a second time makes nothing
        saveForms(*database, {QStringLiteral("가"), QStringLiteral("나")});
        // One element in place of the two saved before. If saving only added or overwrote rows, an
        // old element would remain and the comparison below would fail.
        InputForm smaller;
        smaller.name = QStringLiteral("가");
        smaller.PageWidth = 3000;
        smaller.PageHeight = 2000;
        smaller.elements << element(ieMemoField, {60, 60, 2000, 900}, QStringLiteral("메모"));
        saveInputForm(*database, smaller);
        QCOMPARE(loadInputForm(*database, QStringLiteral("가"))->form, smaller);
        // The other form keeps its two elements, so replacing 가 touches only its own rows. The
        // list still holds two forms, not three.
        QCOMPARE(loadInputForm(*database, QStringLiteral("나"))->form.elements.size(), 2);
        QCOMPARE(inputFormList(*database).size(), 2);

        QVERIFY(deleteInputForm(*database, QStringLiteral("가")));
        // The second delete finds nothing and reports it by returning false.
        QVERIFY(!deleteInputForm(*database, QStringLiteral("가")));
        QVERIFY(!loadInputForm(*database, QStringLiteral("가")));
        // Reads the element table directly, because rows left behind by a deleted form would not
        // show through loadInputForm.
        auto rows = database->openRecordset(QStringLiteral("SELECT * FROM [InputDesign]"));
        QCOMPARE(rows->recordCount(), 2); // only 나's elements are left
    }

    void damagedRowsAreLeftOut_data() {
        QTest::addColumn<QVariantList>("row"); // Type, Top, Left, Width, Height, Cont, Pic
        // Each row holds one fault and is otherwise plausible, so a failure points to the single
        // check concerned. The values follow the column order of the INSERT below.
        QTest::newRow("unknown kind") << QVariantList{9, 0, 0, 900, 210, QStringLiteral("x"), QVariant()};
        QTest::newRow("no width") << QVariantList{0, 0, 0, QVariant(), 210, QStringLiteral("x"), QVariant()};
        QTest::newRow("zero height") << QVariantList{1, 0, 0, 900, 0, QStringLiteral("이름"), QVariant()};
        QTest::newRow("bound without field") << QVariantList{1, 0, 0, 900, 210, QString(), QVariant()};
        QTest::newRow("picture that is none")
            << QVariantList{4, 0, 0, 900, 900, QString(), QByteArray("not a picture")};
        QTest::newRow("background without picture") << QVariantList{5, 0, 0, 0, 0, QString(), QVariant()};
    }
    // Adds one bad row to a good form and expects the form to load without it, with the bad row
    // counted.
    void damagedRowsAreLeftOut() {
        QFETCH(QVariantList, row);
        const QString path = makeCardList(QStringLiteral("damaged.adb"));
        auto database = Database::open(path);
        saveForms(*database, {QStringLiteral("카드")});
        // The form's number ties an element row to its form; without it in InputNum the bad row
        // would not belong to 카드.
        const int number = inputFormList(*database).first().number;
        // Goes straight into the table instead of through saveInputForm, which takes elements and
        // not raw column values such as a null width.
        database->execute(
            QStringLiteral("INSERT INTO [InputDesign] ([Type], [Top], [Left], [Width], [Height], "
                           "[Cont], [Pic], [InputNum]) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            row + QVariantList{number});
        const auto loaded = loadInputForm(*database, QStringLiteral("카드"));
        QVERIFY(loaded);
        // Two good elements and one counted row. The background stays null even when the bad row
        // is itself a background.
        QCOMPARE(loaded->skippedRows, 1);
        QCOMPARE(loaded->form.elements.size(), 2);
        QVERIFY(loaded->form.background.isNull());
    }

    // ---- placing and dragging ----

    void dragRules_data() {
        QTest::addColumn<QRectF>("start");
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<bool>("heightResizable");
        QTest::addColumn<QPointF>("travel");
        QTest::addColumn<QRectF>("result");
        // The rows below place the resize zone 60 units inside the right and bottom edges: a press
        // at x 2441 resizes (2500 - 60 = 2440), one at 2439 moves.
        const QRectF box(1000, 1000, 1500, 1200); // right edge 2500, bottom 2200
        QTest::newRow("move") << box << QPointF(1500, 1500) << true << QPointF(-300, 450)
                              << QRectF(700, 1450, 1500, 1200);
        // The width grows from 1500 to 1500 + 600 = 2100 and the 90 of vertical travel is dropped.
        // The width can change although heightResizable is false.
        QTest::newRow("widen at the right edge")
            << box << QPointF(2450, 1500) << false << QPointF(600, 90) << QRectF(1000, 1000, 2100, 1200);
        // 1500 - 1400 would leave 100, so the width is held at 750. The left edge stays at 1000.
        QTest::newRow("narrow stops at 750")
            << box << QPointF(2441, 1500) << true << QPointF(-1400, 0) << QRectF(1000, 1000, 750, 1200);
        // The same limit for the height: 1200 - 900 = 300 becomes 750.
        QTest::newRow("lower stops at 750")
            << box << QPointF(1500, 2150) << true << QPointF(0, -900) << QRectF(1000, 1000, 1500, 750);
        // The same press as in the row above, but with a fixed height the bottom zone does not
        // count, so the box moves: top 1000 - 900 = 100.
        QTest::newRow("bottom of a caption moves")
            << box << QPointF(1500, 2150) << false << QPointF(0, -900) << QRectF(1000, 100, 1500, 1200);
        QTest::newRow("just outside the edge zone moves")
            << box << QPointF(2439, 2139) << true << QPointF(15, 15) << QRectF(1015, 1015, 1500, 1200);
    }
    void dragRules() {
        QFETCH(QRectF, start);
        QFETCH(QPointF, press);
        QFETCH(bool, heightResizable);
        QFETCH(QPointF, travel);
        QFETCH(QRectF, result);
        // Two steps: dragAt decides from the press point what the drag does, and dragResult
        // applies the travel to the box as it was at the start, not to an already dragged one.
        QCOMPARE(dragResult(start, dragAt(start, press, heightResizable), travel), result);
    }

    void insertionPlaces() {
        // The first argument is the row number and the second the page height. Captions step by
        // 300, so row 4 lies at 1200; texts step by 330, so row 3 lies at 990.
        QCOMPARE(fieldCaptionPlace(0, 3000), QPointF(60, 0));
        QCOMPARE(fieldCaptionPlace(4, 3000), QPointF(60, 1200));
        QCOMPARE(fieldCaptionPlace(10, 3000), QPointF(60, 0)); // ten rows of 300 wrap
        QCOMPARE(textPlace(3, 3000), QPointF(60, 990));
        QCOMPARE(textPlace(9, 3000), QPointF(60, 0)); // 3000 / 330 rounds to nine rows
        // The box starts 90 after the caption's right edge (60 + 600 + 90 = 750) and keeps the
        // caption's top. Its height is 330, not the caption's 210.
        QCOMPARE(fieldBoxPlace(ieTextField, {60, 300, 600, 210}), QRectF(750, 300, 1200, 330));
        QCOMPARE(heightForFontSize(12), 270.0);
        // 72 is still accepted as a size, while 72.5 and 0 are not.
        QVERIFY(acceptedFontSize(72) && !acceptedFontSize(0) && !acceptedFontSize(72.5));
    }

    // ---- the list manager ----

    void designedFormEditsTheRecord() {
        // Follows one form through its whole life: designed, saved, shown, and used to edit a
        // record that is then read from the file.
        path_ = makeCardList(QStringLiteral("카드.adb"));
        frmDataInput* window = openManager(path_);
        QVERIFY(window);
        QAction* design = window->command(QStringLiteral("mnuFormDesign"));
        QVERIFY(design->isEnabled());
        QVERIFY(!window->command(QStringLiteral("mnuFormDelete"))->isEnabled()); // the default form shows
        design->trigger();
        QVERIFY(window->isDesignMode());
        // Entering design mode is enough to create the tables; nothing has been saved yet.
        QVERIFY(hasInputFormTables(*list_->ListDatabase()));
        QVERIFY(!window->command(QStringLiteral("mnuFile"))->isEnabled());
        QVERIFY(!design->isEnabled());
        QVERIFY(window->command(QStringLiteral("mnuFormView"))->isEnabled());
        QCOMPARE(child<QLabel>("lblFormName")->text(), QStringLiteral("새 디자인"));
        // The key column 일련번호 is in DATA1 as well but must not be offered, so the whole list is
        // compared and not just searched.
        QStringList offered;
        for (int i = 0; i < child<QListWidget>("lstFields")->count(); ++i)
            offered << child<QListWidget>("lstFields")->item(i)->text();
        QCOMPARE(offered, (QStringList{QStringLiteral("이름"), QStringLiteral("전화"), QStringLiteral("메모"),
                                       QStringLiteral("사진")}));

        // Queued before the click, because the click itself asks for the text and the scripted
        // picker has to answer at once.
        picker_->texts.push_back(QStringLiteral("고객 카드"));
        click("cmdInsertText");
        chooseField(QStringLiteral("이름"));
        click("cmdInsertField");
        chooseField(QStringLiteral("사진"));
        click("cmdInsertField");
        FormDesigner* designer = window->formDesign()->designer();
        // One text, then a caption and a box for each of the two fields: 1 + 2 + 2. The box for 이름
        // is therefore at index 2 and the one for 사진 at index 4.
        QCOMPARE(designer->elements().size(), 5);
        QCOMPARE(child<QLabel>("lblFormName")->text(), QStringLiteral("디자인 변경"));
        // A copy, since the drag below changes both the element and its place in the list, and the
        // old position is needed for comparison.
        const InputElement nameBox = designer->elements()[2];
        QCOMPARE(nameBox.Type, qint16(ieTextField));
        QCOMPARE(nameBox.Cont, QStringLiteral("이름"));
        QCOMPARE(designer->elementWidget(2)->text(), QStringLiteral("{이름}"));
        QCOMPARE(designer->elements()[4].Type, qint16(iePictureField));

        // Drag the name box by its middle 30 pixels right and 20 down.
        QWidget* surface = designer->surface();
        // Twenty pixels left of the centre keeps the press well away from the right edge, where it
        // would widen the box instead of moving it.
        const QPoint middle = designer->elementWidget(2)->geometry().center() - QPoint(20, 0);
        QTest::mousePress(surface, Qt::LeftButton, {}, middle);
        QTest::mouseMove(surface, middle + QPoint(30, 20));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, middle + QPoint(30, 20));
        const InputElement moved = designer->elements().last(); // chosen, so in front
        QCOMPARE(moved.Cont, QStringLiteral("이름"));
        // One pixel is 15 units: 30 pixels right give 450 and 20 down give 300. The unchanged
        // width shows that this was a move and not a resize.
        QCOMPARE(moved.Left, nameBox.Left + 450);
        QCOMPARE(moved.Top, nameBox.Top + 300);
        QCOMPARE(moved.Width, nameBox.Width);

        picker_->texts.push_back(QStringLiteral("고객 카드"));
        click("cmdSaveAs");
        // A design that has no name yet offers its placeholder title as the suggested name.
        QCOMPARE(picker_->presets.last(), QStringLiteral("새 디자인"));
        QCOMPARE(child<QLabel>("lblFormName")->text(), QStringLiteral("고객 카드"));
        window->command(QStringLiteral("mnuFormView"))->trigger();
        QVERIFY(!window->isDesignMode());
        QVERIFY(prompter_->shown().isEmpty()); // saved: leaving asks nothing
        QCOMPARE(window->inputFormName(), QStringLiteral("고객 카드"));
        QVERIFY(window->command(QStringLiteral("mnuFormDelete"))->isEnabled());

        RecordForm* form = window->inputForm();
        // Only the 이름 box is a line edit; the captions and the picture field are labels.
        QCOMPARE(form->findChildren<QLineEdit*>().size(), 1);
        // Boxes are looked up by the field's index in the recordset, not by their order on the
        // form.
        QLineEdit* box = form->box(list_->ListRecordset()->fieldIndex(QStringLiteral("이름")));
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("김민수"));
        QCOMPARE(box->geometry(), elementRect(moved));
        box->setFocus();
        // Selecting the old text makes the typing replace it; otherwise the new name would be
        // inserted into the old one.
        box->selectAll();
        typeText(box, QStringLiteral("김유리"));

        // A photo put into the picture field by a double-click goes into the record.
        const QString photo = dir_.filePath(QStringLiteral("photo.png"));
        QFile file(photo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pictureFile({30, 40}, Qt::green));
        file.close();
        // The file dialog opened by the double-click takes its answer from this queue, so the path
        // goes in first.
        prompter_->queueFile(photo);
        // Captions are labels too, so the object name's prefix is what separates picture fields
        // from them.
        const auto fields = form->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^picField")));
        QCOMPARE(fields.size(), 1);
        QLabel* pictureField = fields.first();
        QVERIFY(pictureField);
        QTest::mouseDClick(pictureField, Qt::LeftButton);
        QVERIFY(!pictureField->pixmap().isNull());
        QCOMPARE(prompter_->fileRequests().last().title, QStringLiteral("그림 파일 열기"));

        // Closing is what is relied on to store the edits, without a question. Only after that are
        // the values read from the file.
        window->close();
        QVERIFY(prompter_->shownTexts().isEmpty());
        QCOMPARE(storedValue(path_, QStringLiteral("이름")).toString(), QStringLiteral("김유리"));
        // Compared byte for byte, so the picture file must go into the record as it is and not be
        // encoded again.
        QCOMPARE(storedValue(path_, QStringLiteral("사진")).toByteArray(), pictureFile({30, 40}, Qt::green));
    }

    void unsavedDesignAsksBeforeLeaving() {
        path_ = makeCardList(QStringLiteral("ask.adb"));
        frmDataInput* window = openManager(path_);
        QVERIFY(window);
        window->wlEnterDesignMode();
        chooseField(QStringLiteral("메모"));
        click("cmdInsertField");
        // A memo column gets a memo box: the kind of box follows from the type of the chosen
        // field.
        QCOMPARE(window->formDesign()->designer()->elements().last().Type, qint16(ieMemoField));

        // The shortcut is sent to the window itself, as a key could get past a menu that is only
        // greyed out. A request for a file name would show that it did.
        QTest::keyClick(window, Qt::Key_F12); // the File menu's export is off while designing
        QVERIFY(prompter_->fileRequests().isEmpty());

        prompter_->queueAnswer(MsgResult::Cancel);
        window->command(QStringLiteral("mnuBrowseView"))->trigger();
        QVERIFY(window->isDesignMode()); // cancelled: still designing
        QCOMPARE(prompter_->shown().last().text,
                 QStringLiteral("디자인이 변경되었으나 저장되지 않았습니다.\n저장하시겠습니까?"));
        QCOMPARE(prompter_->shown().last().title, QStringLiteral("저장확인"));

        // Two answers are needed: Yes to saving, then a name, because this design has not been
        // saved before.
        prompter_->queueAnswer(MsgResult::Yes);
        picker_->texts.push_back(QStringLiteral("메모 카드"));
        window->command(QStringLiteral("mnuBrowseView"))->trigger();
        QVERIFY(!window->isDesignMode());
        QVERIFY(window->isBrowseMode());
        QCOMPARE(inputFormList(*list_->ListDatabase()).size(), 1);

        // Back in the designer with the form, a change dropped with 아니오 leaves the saved form as it was.
        QVERIFY(window->wlShowInputForm(QStringLiteral("메모 카드")));
        window->wlEnterDesignMode();
        QCOMPARE(window->formDesign()->designer()->elements().size(), 2);
        // Selection comes first, as the delete button works on the selected element. With one of
        // two elements gone, the design counts as changed again.
        window->formDesign()->designer()->select(1);
        click("cmdDeleteElement");
        prompter_->queueAnswer(MsgResult::No);
        click("cmdDesignExit"); // the frame's exit closes the window
        // The window goes away through the event loop and not within the click, so this has to
        // wait. list_ outlives it and still gives access to the file.
        QTRY_VERIFY(!window_);
        QCOMPARE(loadInputForm(*list_->ListDatabase(), QStringLiteral("메모 카드"))->form.elements.size(), 2);
    }

    void formMenuListsFiveAndTheRest() {
        path_ = makeCardList(QStringLiteral("six.adb"));
        {
            // The inner block closes this connection before the manager opens the same file.
            auto database = Database::open(path_);
            saveForms(*database, {QStringLiteral("하나"), QStringLiteral("둘"), QStringLiteral("셋"),
                                  QStringLiteral("넷"), QStringLiteral("다섯"), QStringLiteral("여섯")});
        }
        frmDataInput* window = openManager(path_);
        QVERIFY(window);
        // Reads the menu anew at each call, because its entries change when a form is deleted.
        const auto entries = [window] {
            QStringList texts;
            for (QAction* action : window->formChoiceMenu()->actions())
                if (!action->isSeparator()) texts << action->text();
            return texts;
        };
        // The first five forms come in the order they were saved. The sixth is missing here and is
        // reached only through the list entry.
        QCOMPARE(entries(),
                 (QStringList{QStringLiteral("하나"), QStringLiteral("둘"), QStringLiteral("셋"),
                              QStringLiteral("넷"), QStringLiteral("다섯"),
                              QStringLiteral("목록에서 선택....."), QStringLiteral("기본입력 형식")}));
        picker_->choices.push_back(QStringLiteral("여섯"));
        window->command(QStringLiteral("mnuFormFromList"))->trigger();
        QCOMPARE(picker_->captions.last(), QStringLiteral("화면 양식 선택"));
        QCOMPARE(window->inputFormName(), QStringLiteral("여섯"));

        prompter_->queueAnswer(MsgResult::Ok);
        window->command(QStringLiteral("mnuFormDelete"))->trigger();
        QCOMPARE(prompter_->shown().last().text, QStringLiteral("현재 입력 형식을 지웁니다."));
        QCOMPARE(prompter_->shown().last().title, QStringLiteral("입력형식 지우기"));
        // An empty form name stands for the default form, which cannot be deleted; hence the
        // disabled command.
        QVERIFY(window->inputFormName().isEmpty());
        QVERIFY(!window->command(QStringLiteral("mnuFormDelete"))->isEnabled());
        QCOMPARE(inputFormList(*list_->ListDatabase()).size(), 5);
        QCOMPARE(entries().size(), 7); // five forms still offer the list entry
        // The menu names count from 0, so mnuForm1 is the second form, 둘.
        window->command(QStringLiteral("mnuForm1"))->trigger();
        QCOMPARE(window->inputFormName(), QStringLiteral("둘"));
    }

    void f3FillsThePostalBoxOfASavedForm() {
        const QString roadPath = dir_.filePath(QStringLiteral("ROAD.MDB"));
        // The import runs only when the road database is not there yet in the test folder.
        if (!QFile::exists(roadPath))
            importRoadFiles(roadFilesIn(QStringLiteral(TAMION_SOURCE_DIR "/data/postal/road")), roadPath);
        // Declared before the window, because the action below holds a reference to it and hands
        // out its address; it must live as long as the window can ask for it.
        RoadWiz road(*prompter_);
        road.setDBPath(roadPath);
        path_ = dir_.filePath(QStringLiteral("우편.adb"));
        QFile::remove(path_);
        // Address and postal code start empty, so what is found in them later comes from the
        // typing and the lookup.
        fixtures::makeListFile(path_,
                               {QStringLiteral("이름"), QStringLiteral("주소"), QStringLiteral("우편번호")},
                               {{true, {QStringLiteral("김민수"), QString(), QString()}}});
        {
            auto database = Database::open(path_);
            saveForm(*database, QStringLiteral("봉투"), {8000, 3000},
                     {element(ieTextField, {60, 60, 1000, 330}, QStringLiteral("우편번호")),
                      element(ieTextField, {60, 600, 5000, 330}, QStringLiteral("주소"))});
        }
        QVERIFY(list_->wlOpenDataSource(path_, dbListFile));
        DataInputActions actions;
        actions.postalService = [&road]() -> PostalService* { return &road; };
        // Built here and not through openManager, which passes empty actions and so would leave F3
        // without a postal service.
        window_ = new frmDataInput(*list_, *picker_, std::move(actions));
        QVERIFY(window_->wlOpen());
        window_->show();
        window_->activateWindow();
        // Keyboard focus needs an active window; merely being exposed is not enough for setFocus
        // and the key events below.
        QVERIFY(QTest::qWaitForWindowActive(window_));
        QVERIFY(window_->wlShowInputForm(QStringLiteral("봉투")));
        RecordForm* form = window_->inputForm();
        // The number in the name follows the element's order in the form: 0 is the postal code,
        // saved first, and 1 the address.
        QLineEdit* address = form->findChild<QLineEdit*>(QStringLiteral("txtInput1"));
        QLineEdit* code = form->findChild<QLineEdit*>(QStringLiteral("txtInput0"));
        QVERIFY(address && code);
        QVERIFY(address->isVisible()); // made while the form view was showing
        address->setFocus();
        typeText(address, QStringLiteral("테헤란로 152"));
        // F3 is pressed in the address box, yet it fills two: the address is completed in place
        // and the code goes to the box bound to 우편번호.
        QTest::keyClick(address, Qt::Key_F3);
        QCOMPARE(address->text(),
                 QStringLiteral("서울특별시 강남구 테헤란로 152 (역삼동, 강남파이낸스센터) "));
        // The digits are full-width characters, so a comparison with plain ASCII digits would
        // fail. They are stored in that form too.
        QCOMPARE(code->text(), QStringLiteral("０６２３６"));
        window_->close();
        QCOMPARE(storedValue(path_, QStringLiteral("우편번호")).toString(), QStringLiteral("０６２３６"));
    }

    void missingFieldAndDamagedRowStillOpen() {
        path_ = makeCardList(QStringLiteral("gone.adb"));
        {
            auto database = Database::open(path_);
            // makeCardList creates no 팩스 field, so the first box is bound to something the list
            // lacks, while the second is in order.
            saveForm(*database, QStringLiteral("옛 카드"), {6000, 3000},
                     {element(ieTextField, {60, 60, 1200, 210}, QStringLiteral("팩스")),
                      element(ieTextField, {60, 400, 1200, 210}, QStringLiteral("전화"))});
            // This row has no size, text or picture, so it cannot become an element and is counted
            // as left out.
            database->execute(QStringLiteral("INSERT INTO [InputDesign] ([Type], [InputNum]) VALUES (7, ?)"),
                              {inputFormList(*database).first().number});
        }
        frmDataInput* window = openManager(path_);
        QVERIFY(window);
        QVERIFY(window->wlShowInputForm(QStringLiteral("옛 카드")));
        // The message counts only the unreadable row. The box without a field is readable and is
        // shown, but disabled and with the reason as its placeholder.
        QCOMPARE(prompter_->shownTexts(),
                 QStringList{
                     QStringLiteral("입력 형식 '옛 카드'에 읽을 수 없는 요소가 1개 있어 빼고 보여 줍니다.")});
        auto* gone = window->inputForm()->findChild<QLineEdit*>(QStringLiteral("txtInput0"));
        QVERIFY(gone);
        QVERIFY(gone->text().isEmpty());
        QVERIFY(!gone->isEnabled());
        QCOMPARE(gone->placeholderText(), QStringLiteral("'팩스' 필드가 목록에 없습니다"));
        QVERIFY(child<QLabel>("lblHint")->text().contains(QStringLiteral("팩스")));
        // One unusable box must not affect its neighbour, which still shows the first record's
        // value and can be edited.
        QLineEdit* phone =
            window->inputForm()->box(list_->ListRecordset()->fieldIndex(QStringLiteral("전화")));
        QVERIFY(phone && phone->isEnabled());
        QCOMPARE(phone->text(), QStringLiteral("02-123-4567"));

        // Shown messages pile up, so the earlier one is cleared to leave only what the next call
        // shows.
        prompter_->clear();
        QVERIFY(!window->wlShowInputForm(QStringLiteral("없는 형식")));
        QCOMPARE(prompter_->shownTexts(), QStringList{QStringLiteral("문제있음")});
        // A form that cannot be found leaves the current one in place.
        QCOMPARE(window->inputFormName(), QStringLiteral("옛 카드"));
    }
};

// Supplies main() with an application object, which the widgets need. The moc file is included
// below because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestInputForms)
#include "tst_input_forms.moc"
