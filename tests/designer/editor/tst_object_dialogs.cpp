// The property dialogs and insertions as the design window runs them: the object edit command on shapes, the
// band's shape and picture frames, the Insert menu's picture, serial number and date, and the field tool.

#include "DialogDriving.h"
#include "EditorFixture.h"
#include "editor/ColorSwatch.h"
#include "editor/PropertyBand.h"
#include "editor/RtfInput.h"
#include "editor/ShapeBand.h"
#include "editor/TextInput.h"
#include "editor/frmColorPicker.h"
#include "editor/frmDateTime.h"
#include "editor/frmFieldInput.h"
#include "editor/frmImageTool.h"
#include "editor/frmPropLine.h"
#include "editor/frmSerialNum.h"
#include "lists/ListFile.h"
#include "render/PictureImage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

using namespace drenvik;
using namespace drenvik::test;

// Runs the window's own commands and band controls, then reads the result straight from the
// document in the fixture's state. Objects are addressed by position: 0 is the frame, 1 the
// two-line text, 3 the circle, 4 the line, 6 the round rectangle and 7 the picture. Changing the
// order of the sample breaks these tests.
class TestObjectDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void shapeEditCommandChangesTheFrameAndCanBeUndone();
    void bandFillBoxAndLineStyle();
    void bandCornerPercentLiveAndConfirmed();
    void bandPictureFitDropsDesignOnly();
    void insertPictureFromAFile();
    void insertSerialNumberAndDate();
    void fieldToolAppendsCodesToTheCurrentText();

private:
    // Created in initTestCase and kept for the whole run, because the sample design and the files
    // made by later tests are written under it.
    std::unique_ptr<EditorHome> home_;
    // The design that every test after initTestCase opens in a window fixture of its own.
    QString samplePath_;
};

// Extends the sample design with two objects the band tests need and saves it under a Korean file
// name, so loading is exercised with a non-ASCII path as well.
void TestObjectDialogs::initTestCase() {
    home_ = std::make_unique<EditorHome>();
    DesignDocument design = sampleDesign();
    DesignObject rounded = makeObject(otRoundRect, 3000, 1500, 1500, 900);
    // For a round rectangle Cont holds the corner percentage as text; the band test expects to
    // find this 20 in its box.
    rounded.Cont = QStringLiteral("20");
    rounded.Tag2 = 1;
    // The last argument is the Tag: 101 is fit mode 1 plus 100 for design-only.
    DesignObject picture = makeObject(otPicture, 200, 1500, 1200, 900, 101);
    // Appended at the end so the sample's own objects keep their positions; these two become 6 and
    // 7.
    design.Objects << rounded << picture;
    samplePath_ = home_->writeDesign(QStringLiteral("견본.ald"), design);
}

// Sets a colour and a line width in one run of the dialog, then checks the document, the band and
// the undo in turn. The handler is set up before the command is triggered, since the dialog is
// modal and the lines after the trigger are reached once it has closed.
void TestObjectDialogs::shapeEditCommandChangesTheFrameAndCanBeUndone() {
    DesignWindowFixture f(samplePath_);
    f.window->canvasEditor().selectOnly(0); // the frame
    // Refreshes the band for the new selection before any check reads it.
    f.window->wlUpdatePropertyBand();
    QAction* edit = f.window->command("mnuObjEdit");
    QVERIFY(edit->isEnabled());
    // A copy, not a reference: the edit overwrites the element, and the undo checks need the old
    // colour and width.
    const DesignObject before = f.state.doc.Objects[0];
    // A red 2-point frame.
    whenModalOpens([](QWidget* dialog) {
        auto* shape = qobject_cast<frmPropLine*>(dialog);
        // A failing QVERIFY in a lambda leaves the lambda, not the test, so the clicks below are
        // skipped while the checks after the trigger still run.
        QVERIFY(shape);
        choose(shape->cboLineWidth(), QStringLiteral("2"));
        // The palette is a second modal window on top of the dialog, so its handler has to be
        // waiting before the colour label is clicked.
        whenModalOpens([](QWidget* palette) { click(qobject_cast<frmColorPicker*>(palette)->swatch(16)); });
        click(shape->lblColor(0));
        click(shape->findChild<QPushButton*>(QStringLiteral("cmdOk")));
    });
    edit->trigger();
    const DesignObject& frame = f.state.doc.Objects[0];
    // Red sits in the lowest byte of the colour value, so pure red is 255.
    QCOMPARE(frame.ColorF, Rgb(255));
    // For shapes Tag2 is the line width, stored as a float.
    QCOMPARE(frame.Tag2, 2.0f);
    QVERIFY(f.state.Modified);
    // The band follows the new values.
    QCOMPARE(f.window->propertyBand()->fraShape()->lblColor1()->color(), Rgb(255));
    QCOMPARE(f.window->propertyBand()->cboLineWidth()->currentText(), QStringLiteral("2"));
    QVERIFY(f.window->command("mnuUndo")->isEnabled());
    // A single undo must bring back both colour and width, so OK has to record the two changes as
    // one step.
    f.window->command("mnuUndo")->trigger();
    // Read again by index, since the undo may have replaced the list behind the reference taken
    // above.
    QCOMPARE(f.state.doc.Objects[0].ColorF, before.ColorF);
    QCOMPARE(f.state.doc.Objects[0].Tag2, before.Tag2);
}

// Follows the Tag of a circle and of a line through the band's controls. For the circle the fill
// box is worth 2 in the Tag: 1 is the outline alone and 3 is the same shape filled.
void TestObjectDialogs::bandFillBoxAndLineStyle() {
    DesignWindowFixture f(samplePath_);
    ShapeBand* band = f.window->propertyBand()->fraShape();
    // The filled circle: "동그라미" with the fill box ticked.
    f.window->canvasEditor().selectOnly(3);
    f.window->wlUpdatePropertyBand();
    QCOMPARE(f.window->propertyBand()->caption(), QStringLiteral("원"));
    QCOMPARE(band->cboShapeStyle()->currentText(), QStringLiteral("동그라미"));
    QVERIFY(band->chkShpFil()->isChecked());
    // isHidden tells whether this widget itself was hidden, whatever the state of its parents;
    // isVisible would also depend on the window being shown.
    QVERIFY(!band->chkShpFil()->isHidden());
    // The box starts ticked, so this click removes the fill and leaves Tag 1; the second click
    // brings back 3.
    click(band->chkShpFil());
    QCOMPARE(f.state.doc.Objects[3].Tag, qint16(1));
    QVERIFY(f.window->command("mnuUndo")->isEnabled());
    click(band->chkShpFil());
    QCOMPARE(f.state.doc.Objects[3].Tag, qint16(3));
    // The fill colour from the palette under its swatch.
    whenModalOpens([](QWidget* palette) { click(qobject_cast<frmColorPicker*>(palette)->swatch(26)); });
    click(band->lblColor2());
    // Red and green both full: 255 + 255 * 256 = 65535, which is yellow. ColorB takes the fill
    // colour, while the frame's colour is in ColorF.
    QCOMPARE(f.state.doc.Objects[3].ColorB, Rgb(65535));

    // The line: four styles, no fill box; "수평선" is Tag 2.
    f.window->canvasEditor().selectOnly(4);
    f.window->wlUpdatePropertyBand();
    QCOMPARE(f.window->propertyBand()->caption(), QStringLiteral("선"));
    // The same combo box serves all shapes, so its entries must be refilled when the selection
    // moves from the circle to the line.
    QCOMPARE(band->cboShapeStyle()->count(), 4);
    QVERIFY(band->chkShpFil()->isHidden());
    QVERIFY(band->lblColor2()->isHidden());
    // Set directly in the document so that choosing the horizontal line is certain to be a change.
    // The band does not see such a write, hence the refresh after it.
    f.state.doc.Objects[4].Tag = 0;
    f.window->wlUpdatePropertyBand();
    choose(band->cboShapeStyle(), QStringLiteral("수평선"));
    // The style is checked after Return has confirmed it; the line width below is expected in the
    // document from the choice alone.
    QTest::keyClick(band->cboShapeStyle(), Qt::Key_Return);
    QCOMPARE(f.state.doc.Objects[4].Tag, qint16(2));
    choose(band->cboLineWidth(), QStringLiteral("5"));
    QCOMPARE(f.state.doc.Objects[4].Tag2, 5.0f);
}

// Separates what typing does from what Return does. A valid number reaches the object while it is
// typed but leaves no undo step; the range is complained about on Return and not before.
void TestObjectDialogs::bandCornerPercentLiveAndConfirmed() {
    DesignWindowFixture f(samplePath_);
    ShapeBand* band = f.window->propertyBand()->fraShape();
    f.window->canvasEditor().selectOnly(6);
    f.window->wlUpdatePropertyBand();
    QVERIFY(!band->txtRoundRadius()->isHidden());
    QCOMPARE(band->txtRoundRadius()->text(), QStringLiteral("20"));
    // Typing 5 shows it at once, without a snapshot.
    f.window->canvasEditor().forgetUndo();
    // The undo list was emptied just above, so canUndo can turn true only through this typing.
    typeInto(band->txtRoundRadius(), QStringLiteral("5"));
    QCOMPARE(f.state.doc.Objects[6].Cont, QStringLiteral("5"));
    QVERIFY(!f.window->canvasEditor().canUndo());
    QTest::keyClick(band->txtRoundRadius(), Qt::Key_Return);
    QCOMPARE(f.state.doc.Objects[6].Cont, QStringLiteral("5"));
    // 5 lies within the range, so confirming it shows no message.
    QVERIFY(f.prompter.shown().isEmpty());
    // 55 is refused when confirmed: the message, and the box back at 20.
    typeInto(band->txtRoundRadius(), QStringLiteral("55"));
    // The number that is too large never gets into the object while typed; Cont stays at the last
    // accepted 5.
    QCOMPARE(f.state.doc.Objects[6].Cont, QStringLiteral("5"));
    QTest::keyClick(band->txtRoundRadius(), Qt::Key_Return);
    // Only the start of the message is compared, which leaves the rest of its wording free.
    QVERIFY(f.prompter.shownTexts().last().startsWith(QStringLiteral("숫자가 너무 큽니다.")));
    QCOMPARE(band->txtRoundRadius()->text(), QStringLiteral("20"));
}

// The picture starts with Tag 101, fit 1 and design-only. Choosing another fit in the band writes
// the bare mode, 2 and not 102, so the design-only mark goes with the old value.
void TestObjectDialogs::bandPictureFitDropsDesignOnly() {
    DesignWindowFixture f(samplePath_);
    f.window->canvasEditor().selectOnly(7);
    f.window->wlUpdatePropertyBand();
    PictureBand* band = f.window->propertyBand()->fraPicture();
    QVERIFY(band->isVisible());
    // The entry shown belongs to fit 1, so the band has to leave out the 100 when it looks up the
    // text.
    QCOMPARE(band->cboPicAttrib()->currentText(), QStringLiteral("원래 크기대로 보여줍니다."));
    choose(band->cboPicAttrib(), QStringLiteral("원래 모양대로 테두리에 맞춥니다."));
    QTest::keyClick(band->cboPicAttrib(), Qt::Key_Return);
    QCOMPARE(f.state.doc.Objects[7].Tag, qint16(2));
}

// Opens the picture chooser twice, once to cancel and once to pick a file, and counts the objects
// after both.
void TestObjectDialogs::insertPictureFromAFile() {
    const QString logo = home_->path(QStringLiteral("logo.png"));
    // Width and height differ, so the size check at the end would notice swapped sides or another
    // picture.
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QVERIFY(image.save(logo));
    DesignWindowFixture f(samplePath_);
    QAction* insert = f.window->command("mnuInsert1");
    QVERIFY(insert->isEnabled());
    QVERIFY(f.window->command("keyPicture")->isEnabled());
    // Taken before either run; the cancelled one must leave it unchanged and the confirmed one
    // must add exactly one.
    const int count = int(f.state.doc.Objects.size());
    // Cancelled: nothing is created.
    whenModalOpens([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    insert->trigger();
    QCOMPARE(f.state.doc.Objects.size(), count);
    // The answer the scripted prompter gives when Browse asks for a file, so no system file dialog
    // opens.
    f.prompter.queueFile(logo);
    whenModalOpens([](QWidget* dialog) {
        auto* tool = qobject_cast<frmImageTool*>(dialog);
        QVERIFY(tool);
        click(tool->cmdBrowse());
        click(tool->findChild<QPushButton*>(QStringLiteral("cmdOk")));
    });
    insert->trigger();
    QCOMPARE(f.state.doc.Objects.size(), count + 1);
    const DesignObject& picture = f.state.doc.Objects.last();
    QCOMPARE(picture.Type, qint16(otPicture));
    // The object keeps both the path, in Cont, and the picture's data, in Pic.
    QCOMPARE(picture.Cont, logo);
    QCOMPARE(pictureImage(picture.Pic).size(), QSize(64, 32));
    // The band shows the picture's caption, so the new object has become the selected one.
    QCOMPARE(f.window->propertyBand()->caption(), QStringLiteral("그림"));
    QVERIFY(f.window->command("mnuUndo")->isEnabled());
}

// Inserts a serial number and then a date. Both runs add to the same document, so the counts go up
// from the first value: one more, two more, and still two after the cancelled dialog.
void TestObjectDialogs::insertSerialNumberAndDate() {
    DesignWindowFixture f(samplePath_);
    const int count = int(f.state.doc.Objects.size());
    whenModalOpens([](QWidget* dialog) {
        auto* serial = qobject_cast<frmSerialNum*>(dialog);
        QVERIFY(serial);
        typeInto(serial->txtStart(), QStringLiteral("1"));
        serial->udLength()->setValue(4);
        // Start 1, length 4 and zero filling together give 0001 as the first number.
        click(serial->optFill(SerialFill::Zeros));
        click(serial->findChild<QPushButton*>(QStringLiteral("cmdOk")));
    });
    f.window->command("mnuInsert8")->trigger();
    QCOMPARE(f.state.doc.Objects.size(), count + 1);
    const DesignObject& serial = f.state.doc.Objects.last();
    // A serial number is an ordinary text object whose Cont carries a code; it has no object type
    // of its own.
    QCOMPARE(serial.Type, qint16(otText));
    QVERIFY2(serial.Cont.startsWith(u'0') && serial.Cont.endsWith(QStringLiteral("}{$2,,1,,1,4}")),
             qPrintable(serial.Cont));
    // The canvas shows the first number.
    QCOMPARE(wlParseMarkup(serial.Cont, false, {}).last().text, QStringLiteral("0001"));
    QVERIFY(f.window->command("mnuUndo")->isEnabled());

    whenModalOpens([](QWidget* dialog) {
        auto* list = qobject_cast<frmDateTime*>(dialog)->lstDateTime();
        // The third entry is today's date as year/month/day, which the check below builds again.
        list->setCurrentRow(2);
        click(dialog->findChild<QPushButton*>(QStringLiteral("cmdOk")));
    });
    f.window->command("mnuInsert9")->trigger();
    QCOMPARE(f.state.doc.Objects.size(), count + 2);
    // Only the end is compared, because Cont can hold more than the visible text, like the 0 in
    // front of the serial number.
    QVERIFY(f.state.doc.Objects.last().Cont.endsWith(
        QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))));
    // Cancelled: nothing more.
    whenModalOpens([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    f.window->command("mnuInsert9")->trigger();
    QCOMPARE(f.state.doc.Objects.size(), count + 2);
}

// Takes the field tool through three situations: a selected text, a text open for editing, and an
// object that cannot take a field. The tool is modeless, so the same window stays open throughout
// and the test works on the design beside it.
void TestObjectDialogs::fieldToolAppendsCodesToTheCurrentText() {
    const QString listPath = home_->path(QStringLiteral("주소록.adb"));
    {
        // The inner block closes the list file before the design window opens it.
        auto db = createListFile(listPath, {QStringLiteral("이름"), QStringLiteral("주소")});
        // The first two columns were not in the list passed to createListFile; the file has them
        // by itself, and the tool must not offer them.
        db->execute(QStringLiteral("INSERT INTO [DATA1] ([인쇄선택], [인쇄매수], [이름], [주소]) "
                                   "VALUES (TRUE, 1, '김철수', '서울')"));
    }
    LinkedDesignWindowFixture f(samplePath_);
    QAction* link = f.window->command("mnuLink");
    QVERIFY(!link->isEnabled()); // no list yet
    f.prompter.queueFile(listPath, 1);
    f.window->command("keyDBOpen")->trigger();
    QVERIFY(link->isEnabled());

    f.window->canvasEditor().selectOnly(1); // the two-line text
    f.window->wlUpdatePropertyBand();
    const QString before = f.state.doc.Objects[1].Cont;
    link->trigger();
    // The command returns with the tool still open, so it is looked up by object name among the
    // window's children.
    auto* tool = f.window->findChild<frmFieldInput*>(QStringLiteral("frmFieldInput"));
    QVERIFY(tool);
    QVERIFY(tool->isVisible());
    // Showing the tool must not take activation from the design window, where the text is edited.
    QVERIFY(tool->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(tool->lstField()->count(), 2); // no system fields
    tool->lstField()->setCurrentRow(0);
    // Clicked before both adds, so the two fields are added with opposite settings. The expected
    // text has one line break, between the fields, and none after the second.
    click(tool->chkAutoBreak());
    click(tool->findChild<QPushButton*>(QStringLiteral("cmdAdd")));
    tool->lstField()->setCurrentRow(1);
    click(tool->chkAutoBreak());
    QTest::keyClick(tool->lstField(), Qt::Key_Return); // Enter released in the list
    click(tool->findChild<QPushButton*>(QStringLiteral("cmdComma")));
    // Everything is appended to the old content: the first field, the break with the 0 that begins
    // the new line, the second field, then the comma.
    QCOMPARE(f.state.doc.Objects[1].Cont, before + QStringLiteral("{#이름}\n0{#주소},"));
    QVERIFY(f.window->command("mnuUndo")->isEnabled());
    // Turned on before editing starts, so the checks below also prove that field codes outlive an
    // edit while field data is shown.
    f.window->command("mnuDataView")->trigger();
    QVERIFY(f.state.ShowFieldData);

    // While the text is being edited, the code goes in at the caret and survives the end of editing.
    f.window->textInput().wlBeginTextInput();
    QVERIFY(f.window->textInput().active());
    RtfInput* editor = f.window->textInput().rtfInput();
    // With the caret at the very start, text added at the caret and text appended to the end can
    // be told apart.
    editor->moveCursor(QTextCursor::Start);
    tool->lstField()->setCurrentRow(1);
    click(tool->findChild<QPushButton*>(QStringLiteral("cmdAdd")));
    click(tool->findChild<QPushButton*>(QStringLiteral("cmdComma")));
    QVERIFY(editor->toPlainText().startsWith(QStringLiteral("{#주소},")));
    // Ends the edit and writes the text back to the object; the document is read after this call.
    f.window->textInput().EndRtfInput();
    const QString edited = f.state.doc.Objects[1].Cont;
    QVERIFY(edited.contains(QStringLiteral("{#이름}"))); // what was there before editing is kept
    // One code was appended before the edit and one was typed at the start during it.
    QCOMPARE(edited.count(QStringLiteral("{#주소},")), 2);

    // With a rectangle: a separator changes nothing, a field says why and the tool closes.
    f.window->canvasEditor().selectOnly(0);
    // A copy of the whole object, so a change to any compared member would show.
    const DesignObject frame = f.state.doc.Objects[0];
    click(tool->findChild<QPushButton*>(QStringLiteral("cmdSpace")));
    QCOMPARE(f.state.doc.Objects[0], frame);
    // Becomes null if closing deletes the tool, which keeps the last check from reading a deleted
    // widget.
    QPointer<frmFieldInput> closing = tool;
    click(tool->findChild<QPushButton*>(QStringLiteral("cmdAdd")));
    QCOMPARE(f.prompter.shown().last().title, QStringLiteral("입력 불가"));
    QVERIFY(f.prompter.shownTexts().last().startsWith(QStringLiteral("현재 입력상태가 아니거나")));
    // Lets pending events run, so a close that was posted for later counts too. The tool may then
    // be deleted or merely hidden.
    QApplication::processEvents();
    QVERIFY(!closing || !closing->isVisible());
}

QTEST_MAIN(TestObjectDialogs)
#include "tst_object_dialogs.moc"
