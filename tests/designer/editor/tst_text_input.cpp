// In-place text editing: the codes kept whole by the editor's keys, the text toolbar on the editor and on the
// whole object, and a text typed on the canvas that prints.

#include "DialogDriving.h"
#include "EditorFixture.h"
#include "document/session/TextDefaults.h"
#include "editor/ColorSwatch.h"
#include "editor/DesignCanvas.h"
#include "editor/MarkupFormat.h"
#include "editor/PropertyBand.h"
#include "editor/RtfInput.h"
#include "editor/TextInput.h"
#include "editor/frmColorPicker.h"
#include "editor/frmPropText.h"
#include "print/FontAliases.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDialog>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

using namespace drenvik;
using namespace drenvik::test;

namespace {

// Twips in one millimetre: 1440 to the inch, 25.4 mm to the inch, so about 56.69. Positions and
// sizes in a design object are in twips, while the stock's own width and height are in
// millimetres.
constexpr double Mm = 1440.0 / 25.4;

// Builds the font code expected in front of a run. The flags are read by position and must have at
// least four characters: an upper-case B, I, U or S in its own place switches that style on,
// anything else leaves it off. "Bius" is bold only, "biUs" underlined only. The colour is fixed at
// 0.
QString fontCode(const char* flags, float size = 12, const char* name = "바탕체") {
    return fontCodeText(TextRun{QString(), QString::fromUtf8(name), size, flags[0] == 'B', flags[1] == 'I',
                                flags[2] == 'U', flags[3] == 'S', 0});
}

// A label of 90 by 50 mm, one to the page, with a single text object reaching from 5 to 65 mm
// across and from 5 to 20 mm down. Tests that click on or beside the text rely on these bounds.
DesignDocument textDesign() {
    DesignDocument design;
    design.stock.Name = QStringLiteral("시험 라벨");
    design.stock.Width = 90;
    design.stock.Height = 50;
    design.stock.PageWidth = 90;
    design.stock.PageHeight = 50;
    design.stock.Cols = design.stock.Rows = 1;
    DesignObject text = makeObject(otText, float(5 * Mm), float(5 * Mm), float(60 * Mm), float(15 * Mm));
    // The text starts with wrapping on; clearing the wrap box in the properties dialog turns this
    // into 0.
    text.Tag2 = -1;
    // The leading digit is the line's alignment. The three runs differ in style, size and face on
    // purpose: a command on the whole object must change three codes, and one on a selection just
    // one. The toolbar tests count codes on that basis.
    text.Cont = u'0' + fontCode("Bius") + QStringLiteral("가") + fontCode("biUs", 10) + QStringLiteral("나") +
                fontCode("bius", 14, "굴림") + QStringLiteral("다");
    design.Objects = {text};
    return design;
}

// Clicks the real button instead of triggering its action, so that focus and enabled state count
// as they do for a user. A failed check returns from this helper only; the calling test is marked
// as failed but runs on.
void clickToolButton(PropertyBand* band, const char* key) {
    QWidget* button = band->tbFont()->widgetForAction(band->fontButton(QString::fromLatin1(key)));
    QVERIFY(button != nullptr);
    QVERIFY2(button->isVisible() && button->isEnabled(), key);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Types Hangul the way an input method hands it over: each syllable first shown as pre-edit text, then
// committed; spaces as keys.
void typeHangul(QWidget* widget, const QString& text) {
    // Going by QChar is enough here because a Hangul syllable is a single UTF-16 unit.
    for (const QChar ch : text) {
        if (ch == u' ') {
            QTest::keyClick(widget, Qt::Key_Space);
            continue;
        }
        QInputMethodEvent preedit(QString(ch), {});
        QApplication::sendEvent(widget, &preedit);
        // The commit event has an empty pre-edit string, so the syllable shown provisionally
        // disappears and the same character enters the text once.
        QInputMethodEvent commit;
        commit.setCommitString(QString(ch));
        QApplication::sendEvent(widget, &commit);
    }
}

} // namespace

// Most tests write a design under the shared home, open it in a DesignWindowFixture, drive its
// widgets with simulated input and then read the object's markup from the fixture's state. Edited
// text reaches that markup only when editing ends. A modal dialog blocks the call that opens it,
// so its answer is always queued beforehand and runs inside the dialog's own event loop.
class TestTextInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test pairs a table with its test by name, so a slot and its _data slot must be renamed
    // together.
    void codeKeys_data();
    void codeKeys();
    void braceKeysAreRefused();
    void mouseSelectionTakesWholeCodes();
    void markupFormat_data();
    void markupFormat();
    void secondClickEditsAndCanvasPressEnds();
    void toolbarOnTheWholeObject();
    void angleInput_data();
    void angleInput();
    void colourThroughThePalette_data();
    void colourThroughThePalette();
    void clipboardWhileEditing();
    void typedTextPrints();
    void propertiesDialogTakesTheTabsShown();
    void fontTabKeepsPointsAtDoubleRatio();
    void rotationBoxRefusesLargeAngles();
    void defaultFontSurvivesRestart();
    void defaultFontDialogShowsTheFaceOfAWindowsName();

private:
    // Made in initTestCase and kept until the test object goes, so designs written by one test are
    // still there for the next. Each test uses a file name of its own.
    std::unique_ptr<EditorHome> home_;
};

// Qt Test calls this once before the first test function, so home_ is set wherever it is used.
void TestTextInput::initTestCase() {
    home_ = std::make_unique<EditorHome>();
}

// Caret and selection before (anchor, position), a key, the text and caret after.
void TestTextInput::codeKeys_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("anchorAfter");
    QTest::addColumn<int>("positionAfter");
    // Positions count the gaps between characters: 0 is before the a, 1 before the opening brace,
    // 6 after the closing one and 7 after the b.
    const QString t = QStringLiteral("a{#이름}b"); // the code is positions 1 to 6
    const int none = Qt::NoModifier, shift = Qt::ShiftModifier;
    // A bare caret beside a code never eats into it: Backspace and Delete do nothing there. To
    // remove a code it has to be selected first.
    QTest::newRow("backspace after a code") << t << 6 << 6 << int(Qt::Key_Backspace) << none << t << 6 << 6;
    QTest::newRow("delete before a code") << t << 1 << 1 << int(Qt::Key_Delete) << none << t << 1 << 1;
    QTest::newRow("backspace after text")
        << t << 7 << 7 << int(Qt::Key_Backspace) << none << QStringLiteral("a{#이름}") << 6 << 6;
    QTest::newRow("left over a code") << t << 6 << 6 << int(Qt::Key_Left) << none << t << 1 << 1;
    QTest::newRow("right over a code") << t << 1 << 1 << int(Qt::Key_Right) << none << t << 6 << 6;
    // The anchor stays at 6 and only the position jumps, from 6 to 1, so the selection covers the
    // code in one step.
    QTest::newRow("shift left takes the code") << t << 6 << 6 << int(Qt::Key_Left) << shift << t << 6 << 1;
    QTest::newRow("shift right from the anchor") << t << 0 << 1 << int(Qt::Key_Right) << shift << t << 0 << 6;
    // The same jump backwards: the selection shrinks from 0–6 to 0–1 and does not stop inside the
    // code.
    QTest::newRow("shift left gives the code back")
        << t << 0 << 6 << int(Qt::Key_Left) << shift << t << 0 << 1;
    QTest::newRow("a whole code is deleted")
        << t << 1 << 6 << int(Qt::Key_Backspace) << none << QStringLiteral("ab") << 1 << 1;
    // The selection 0 to 3 holds "a{#". Since it cuts a code, nothing at all is deleted, not even
    // the a, and the selection stays.
    QTest::newRow("half a code is kept") << t << 0 << 3 << int(Qt::Key_Delete) << none << t << 0 << 3;
    QTest::newRow("a closing brace alone is kept")
        << t << 5 << 7 << int(Qt::Key_Backspace) << none << t << 5 << 7;
    // The codes lie at 0–4 and 4–8, so a selection up to 6 holds the first whole and half of the
    // second. The cut one decides: both stay.
    QTest::newRow("one code and half of another")
        << QStringLiteral("{#a}{#b}") << 0 << 6 << int(Qt::Key_Delete) << none << QStringLiteral("{#a}{#b}")
        << 0 << 6;
    // With no text there is no character before the caret to look at; the key must still be
    // harmless.
    QTest::newRow("an empty box") << QString() << 0 << 0 << int(Qt::Key_Backspace) << none << QString() << 0
                                  << 0;
}

void TestTextInput::codeKeys() {
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    tamion::ScriptedPrompter prompter;
    RtfInput box(prompter);
    box.show();
    box.setPlainText(text);
    QTextCursor caret = box.textCursor();
    caret.setPosition(anchor);
    // The first setPosition moves both ends, this one moves only the caret. With equal numbers the
    // result is a bare caret without a selection.
    caret.setPosition(position, QTextCursor::KeepAnchor);
    box.setTextCursor(caret);
    QTest::keyClick(&box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTEST(box.toPlainText(), "after");
    QTEST(box.textCursor().anchor(), "anchorAfter");
    QTEST(box.textCursor().position(), "positionAfter");
    // A refused deletion is silent, unlike a typed brace, which brings up a message.
    QVERIFY(prompter.shown().isEmpty());
}

// Braces mark the codes in the text, so they cannot be typed. Each refused key gives a message of
// its own: three keys pressed, one character entered, two messages.
void TestTextInput::braceKeysAreRefused() {
    tamion::ScriptedPrompter prompter;
    RtfInput box(prompter);
    box.show();
    QTest::keyClicks(&box, QStringLiteral("a"));
    QTest::keyClick(&box, Qt::Key_BraceLeft, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_BraceRight, Qt::ShiftModifier);
    QCOMPARE(box.toPlainText(), QStringLiteral("a"));
    QCOMPARE(prompter.shown().size(), 2);
    QCOMPARE(prompter.shown()[0].text,
             QStringLiteral("위 키는 특수키입니다. 사용자가 입력할 수 없는 키값입니다."));
    QCOMPARE(prompter.shown()[0].title, QStringLiteral("입력 오류"));
    QCOMPARE(prompter.shown()[0].icon, tamion::MsgIcon::Warning);
}

void TestTextInput::mouseSelectionTakesWholeCodes() {
    tamion::ScriptedPrompter prompter;
    RtfInput box(prompter);
    box.resize(400, 100);
    box.show();
    // The click position comes from the laid-out text, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setPlainText(QStringLiteral("주소: {#주소} 끝"));
    QTextCursor inside = box.textCursor();
    inside.setPosition(7); // between 주 and 소 of the code
    // cursorRect is in viewport coordinates, so the click goes to the viewport and not to the box.
    // The code spans positions 4 to 9, and a click at 7 must select all of it.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, box.cursorRect(inside).center());
    QCOMPARE(box.textCursor().selectedText(), QStringLiteral("{#주소}"));
}

// Each row changes one part of the font codes. The other parts, the text between the codes, the
// alignment digits and the line break must come through untouched.
void TestTextInput::markupFormat_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    // Two lines, each with its own alignment digit, 0 and 2. A code holds name, size, style
    // letters and colour, and the three codes differ in all but the repeated colour 0, so a value
    // copied from a neighbour would show.
    const QString three = QStringLiteral("0{&굴림,12,bius,0}가{&바탕,10,bIus,255}나\r\n2{&돋움,9,biuS,0}다");
    QTest::newRow("bold on every code")
        << three << int(FontPart::Bold) << "1"
        << QStringLiteral("0{&굴림,12,Bius,0}가{&바탕,10,BIus,255}나\r\n2{&돋움,9,BiuS,0}다");
    QTest::newRow("italic off") << three << int(FontPart::Italic) << "0"
                                << QStringLiteral(
                                       "0{&굴림,12,bius,0}가{&바탕,10,bius,255}나\r\n2{&돋움,9,biuS,0}다");
    QTest::newRow("size as typed")
        << three << int(FontPart::Size) << "20"
        << QStringLiteral("0{&굴림,20,bius,0}가{&바탕,20,bIus,255}나\r\n2{&돋움,20,biuS,0}다");
    QTest::newRow("name") << three << int(FontPart::Name) << "궁서"
                          << QStringLiteral(
                                 "0{&궁서,12,bius,0}가{&궁서,10,bIus,255}나\r\n2{&궁서,9,biuS,0}다");
    QTest::newRow("colour")
        << three << int(FontPart::Color) << "65280"
        << QStringLiteral("0{&굴림,12,bius,65280}가{&바탕,10,bIus,65280}나\r\n2{&돋움,9,biuS,65280}다");
    // Without a code there is nothing to change, and none is inserted.
    QTest::newRow("text without codes")
        << QStringLiteral("0abc") << int(FontPart::Bold) << "1" << QStringLiteral("0abc");
    // The complete code is changed, while the tail without a closing brace is left as it stands.
    QTest::newRow("an unclosed code stays") << QStringLiteral("0{&굴림,12,bius,0}a{&x") << int(FontPart::Bold)
                                            << "1" << QStringLiteral("0{&굴림,12,Bius,0}a{&x");
}

void TestTextInput::markupFormat() {
    QFETCH(QString, markup);
    QFETCH(int, part);
    QFETCH(QString, value);
    QTEST(wlSetMarkupFormat(markup, FontPart(part), value), "expected");
    // The alignment digit is set at the start of every line, whatever it was before: 0, 2 and 1
    // all become 2. This does not depend on the row and simply repeats with each.
    QCOMPARE(setAlignmentDigits(QStringLiteral("0a\r\n2b\r\n1c"), u'2'), QStringLiteral("2a\r\n2b\r\n2c"));
}

void TestTextInput::secondClickEditsAndCanvasPressEnds() {
    const QString path = home_->writeDesign(QStringLiteral("second.ald"), textDesign());
    DesignWindowFixture f(path);
    DesignCanvas* canvas = f.window->picWork();
    RtfInput* rtf = f.window->textInput().rtfInput();
    // 20 by 10 mm lies inside the text object.
    const QPoint onText = canvas->toPixels(QPointF(20 * Mm, 10 * Mm)).toPoint();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, onText);
    QVERIFY(!rtf->isVisible()); // a first click only selects
    QTest::mouseClick(canvas, Qt::LeftButton, {}, onText);
    QVERIFY(rtf->isVisible());
    QCOMPARE(rtf->toPlainText(), QStringLiteral("가나다"));
    QVERIFY(!f.window->canvasEditor().handlesShown());
    // Nothing has been changed yet, so opening the editor alone must not leave anything to undo.
    QVERIFY(!f.window->command(QStringLiteral("mnuUndo"))->isEnabled());
    // The toolbar shows the caret's format; a press on the canvas only ends editing.
    QVERIFY(f.window->propertyBand()->fontButton(QStringLiteral("keyBold"))->isChecked() ||
            rtf->textCursor().position() == 0);
    // 80 by 40 mm is on the label but outside the text object. An ordinary press there would clear
    // the selection, yet object 0 must still be the current one.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->toPixels(QPointF(80 * Mm, 40 * Mm)).toPoint());
    QVERIFY(!rtf->isVisible());
    QCOMPARE(f.window->editorState().wlCurObj(), 0);                     // the press did nothing else
    QCOMPARE(f.state.doc.Objects[0].Cont, textDesign().Objects[0].Cont); // unchanged markup written back
    QVERIFY(!f.state.Modified);
}

void TestTextInput::toolbarOnTheWholeObject() {
    const QString path = home_->writeDesign(QStringLiteral("toolbar.ald"), textDesign());
    DesignWindowFixture f(path);
    // Setting the edit text does not apply the ratio by itself, hence the call after it. At 200% a
    // point size scaled with the view would show up as 40 instead of 20 in the counts below.
    f.window->cboReduce()->setEditText(QStringLiteral("200%"));
    f.window->wlApplyViewRatio(true);
    PropertyBand* band = f.window->propertyBand();
    QCOMPARE(band->child(), band->tbFont());
    QVERIFY(band->fontButton(QStringLiteral("keyBold"))->isEnabled());
    // Reads the document afresh at each call, so it shows the markup after the latest command.
    const auto cont = [&f] { return f.state.doc.Objects[0].Cont; };
    clickToolButton(band, "keyBold"); // mixed, so a press turns every run bold
    // The style letters follow the comma after the size, and italic is off in all three runs, so
    // ",Bi" matches once for each bold run.
    QCOMPARE(cont().count(QStringLiteral(",Bi")), 3);
    clickToolButton(band, "keyBold");
    QCOMPARE(cont().count(QStringLiteral(",bi")), 3);
    QVERIFY(f.window->command(QStringLiteral("mnuUndo"))->isEnabled());

    QComboBox* size = band->cboFontSize();
    size->setFocus();
    size->lineEdit()->selectAll();
    QTest::keyClicks(size->lineEdit(), QStringLiteral("20"));
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    QCOMPARE(cont().count(QStringLiteral(",20,")), 3); // 20 points whatever the view ratio
    // Text that is no number brings one message, puts the box back to 10 and applies that: the
    // runs go from 20 to 10 points and do not keep 20.
    QTest::keyClicks(size->lineEdit(), QStringLiteral("x"));
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    QCOMPARE(f.prompter.shownTexts(),
             QStringList{QStringLiteral("올바른 숫자가 아닙니다.\r\n다시 입력하십시요")});
    QCOMPARE(size->currentText(), QStringLiteral("10"));
    QCOMPARE(cont().count(QStringLiteral(",10,")), 3);

    // Centring writes 2 as the alignment digit in the markup; the vertical position is kept apart
    // from it, in Tag3, where 2 is the bottom.
    clickToolButton(band, "keyCenter");
    QVERIFY(cont().startsWith(u'2'));
    clickToolButton(band, "keyVertBottom");
    QCOMPARE(f.state.doc.Objects[0].Tag3, 2.0f);
}

void TestTextInput::angleInput_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<qint16>("angle");
    QTest::addColumn<bool>("refused");
    QTest::newRow("45") << QStringLiteral("45") << qint16(45) << false;
    QTest::newRow("a number then text") << QStringLiteral("90도") << qint16(90) << false;
    // An angle above 360 is refused with a message and the object keeps the 30 it started with.
    QTest::newRow("400") << QStringLiteral("400") << qint16(30) << true;
    QTest::newRow("360 is 0") << QStringLiteral("360") << qint16(0) << false;
    // An answer without a number counts as 0 and, unlike 400, brings no message.
    QTest::newRow("no number") << QStringLiteral("abc") << qint16(0) << false;
}

void TestTextInput::angleInput() {
    QFETCH(QString, answer);
    DesignDocument design = textDesign();
    // Starts at 30, an angle no accepted answer gives, so a kept angle can be told from a newly
    // set one.
    design.Objects[0].Tag = 30;
    const QString path = home_->writeDesign(QStringLiteral("angle.ald"), design);
    DesignWindowFixture f(path);
    // Queued before the click, because the click does not return until the input dialog is closed.
    QTimer::singleShot(0, [answer] {
        auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        QVERIFY(input != nullptr);
        QCOMPARE(input->windowTitle(), QStringLiteral("문자열 각도"));
        input->setTextValue(answer);
        input->accept();
    });
    clickToolButton(f.window->propertyBand(), "keyRotate");
    QTEST(f.state.doc.Objects[0].Tag, "angle");
    QFETCH(bool, refused);
    QCOMPARE(f.prompter.shownTexts(),
             refused ? QStringList{QStringLiteral("각도를 0에서 360사이의 정수로 입력하십시요.")}
                     : QStringList());
}

// The colour button drops the palette under itself, starting from black: a swatch colours the whole object
// or the edited selection, and closing without a choice applies black.
void TestTextInput::colourThroughThePalette_data() {
    QTest::addColumn<bool>("editing");
    QTest::newRow("whole object") << false;
    QTest::newRow("edited selection") << true;
}

void TestTextInput::colourThroughThePalette() {
    QFETCH(bool, editing);
    const QString path = home_->writeDesign(QStringLiteral("colour.ald"), textDesign());
    DesignWindowFixture f(path);
    PropertyBand* band = f.window->propertyBand();
    RtfInput* rtf = f.window->textInput().rtfInput();
    if (editing) {
        f.window->command(QStringLiteral("mnuObjEdit"))->trigger();
        // End puts the caret after the last syllable and Shift+Left selects it, so the colour
        // should reach a single run.
        QTest::keyClick(rtf, Qt::Key_End);
        QTest::keyClick(rtf, Qt::Key_Left, Qt::ShiftModifier); // 다
    }
    // Queues the checks and the answer, then clicks the button. The lambda handed over holds
    // copies of the position and the answer, so it does not depend on this function's locals when
    // the palette opens.
    const auto pickColour = [band](std::function<void(frmColorPicker*)> answer) {
        const QWidget* button = band->tbFont()->widgetForAction(band->fontButton(QStringLiteral("keyColor")));
        const QPoint underTheButton = button->mapToGlobal(QPoint(0, button->height()));
        whenModalOpens([underTheButton, answer](QWidget* dialog) {
            auto* palette = qobject_cast<frmColorPicker*>(dialog);
            QVERIFY(palette);
            QCOMPARE(palette->pos(), underTheButton);
            // Holds on the second opening as well, when the text is already red: the palette does
            // not start from the current colour.
            QCOMPARE(palette->lblCColor()->color(), Rgb(0));
            answer(palette);
        });
        clickToolButton(band, "keyColor");
    };
    // While editing, the colour is only in the editor, so editing has to be ended before the
    // markup can be read. That closes the editor, which is why the test opens it again and selects
    // anew before the second choice.
    const auto cont = [&] {
        if (editing) f.window->textInput().EndRtfInput();
        return f.state.doc.Objects[0].Cont;
    };
    pickColour([](frmColorPicker* palette) { click(palette->swatch(16)); }); // red, 255
    const QString red = cont();
    QCOMPARE(red.count(QStringLiteral(",255}")), editing ? 1 : 3);
    if (editing) {
        QVERIFY(red.endsWith(QStringLiteral(",255}다")));
        f.window->command(QStringLiteral("mnuObjEdit"))->trigger();
        QTest::keyClick(rtf, Qt::Key_End);
        QTest::keyClick(rtf, Qt::Key_Left, Qt::ShiftModifier);
    }
    // Escape makes no choice, but black is applied all the same, so no red code is left.
    pickColour([](frmColorPicker* palette) { QTest::keyClick(palette, Qt::Key_Escape); });
    QCOMPARE(cont().count(QStringLiteral(",255}")), 0);
}

void TestTextInput::clipboardWhileEditing() {
    const QString path = home_->writeDesign(QStringLiteral("clip.ald"), textDesign());
    DesignWindowFixture f(path);
    f.window->command(QStringLiteral("mnuObjEdit"))->trigger();
    RtfInput* rtf = f.window->textInput().rtfInput();
    QVERIFY(rtf->isVisible());
    // A marker text: if copying without a selection touched the clipboard, it would be gone.
    QApplication::clipboard()->setText(QStringLiteral("그대로"));
    QTest::keyClick(rtf, Qt::Key_C, Qt::ControlModifier); // nothing selected: the clipboard stays
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("그대로"));
    QTest::keyClick(rtf, Qt::Key_End);
    QTest::keyClick(rtf, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(rtf, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("다"));
    QCOMPARE(rtf->toPlainText(), QStringLiteral("가나"));
    QTest::keyClick(rtf, Qt::Key_Home);
    QTest::keyClick(rtf, Qt::Key_V, Qt::ControlModifier); // rich text: 굴림 14 comes with it
    QCOMPARE(rtf->toPlainText(), QStringLiteral("다가나"));
    // Cut and paste also exist for whole objects. With the editor focused the keys must act on its
    // text, so the one object is neither removed nor doubled.
    QCOMPARE(f.state.doc.Objects.size(), 1); // the objects were not cut or pasted
    f.window->textInput().EndRtfInput();
    // The pasted syllable lands in front of a bold 바탕체 run but keeps its own face, size and plain
    // style instead of taking on its neighbour's.
    QVERIFY(
        f.state.doc.Objects[0].Cont.startsWith(u'0' + fontCode("bius", 14, "굴림") + QStringLiteral("다")));
}

void TestTextInput::typedTextPrints() {
    const QString path = home_->path(QStringLiteral("typed.ald"));
    {
        // Same name as the path above: the window opens this empty design, and saving later
        // overwrites it.
        DesignDocument empty = textDesign();
        empty.Objects.clear();
        home_->writeDesign(QStringLiteral("typed.ald"), empty);
    }
    DesignWindowFixture f(path);
    DesignCanvas* canvas = f.window->picWork();
    f.window->command(QStringLiteral("keyText"))->trigger();
    // Drags a frame from 5, 5 to 85, 25 mm with the text tool; letting go opens the editor on the
    // new object.
    QTest::mousePress(canvas, Qt::LeftButton, {}, canvas->toPixels(QPointF(5 * Mm, 5 * Mm)).toPoint());
    QTest::mouseMove(canvas, canvas->toPixels(QPointF(50 * Mm, 15 * Mm)).toPoint());
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, canvas->toPixels(QPointF(85 * Mm, 25 * Mm)).toPoint());
    RtfInput* rtf = f.window->textInput().rtfInput();
    QVERIFY(rtf->isVisible());
    QVERIFY(rtf->hasFocus());
    typeHangul(rtf, QStringLiteral("홍길동 귀하"));
    // Home and three steps to the right select the name's three syllables and leave the space and
    // the last word out.
    QTest::keyClick(rtf, Qt::Key_Home);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(rtf, Qt::Key_Right, Qt::ShiftModifier);
    clickToolButton(f.window->propertyBand(), "keyBold");
    QVERIFY(rtf->isVisible());                               // the toolbar keeps the editing going
    f.window->command(QStringLiteral("mnuSave"))->trigger(); // ends editing first
    QVERIFY(!rtf->isVisible());
    // Bold on part of the text splits it into two runs. Both expect a new text to start with
    // alignment 0 in plain 바탕체 at 12 points.
    const QString expected =
        u'0' + fontCode("Bius") + QStringLiteral("홍길동") + fontCode("bius") + QStringLiteral(" 귀하");
    QCOMPARE(f.state.doc.Objects[0].Cont, expected);
    // Reads the saved file back, so the check covers the file and not only the state in memory.
    QCOMPARE(readDesignFile(path).Objects[0].Cont, expected);

    const QString pdf = home_->path(QStringLiteral("typed.pdf"));
    // Prints in a separate process that has nothing but the saved file to work from. The
    // executable's path comes from the build as a macro.
    QProcess drenvik;
    drenvik.start(QStringLiteral(DRENVIK_EXECUTABLE),
                  {QStringLiteral("--print"), path, QStringLiteral("--pdf"), pdf});
    QVERIFY(drenvik.waitForFinished(120000));
    QCOMPARE(drenvik.exitCode(), 0);
    QProcess text;
    // Needs pdftotext on the search path; "-" sends the text to standard output. The words must
    // come out joined although they were printed as two runs of different weight.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    QVERIFY2(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("홍길동 귀하")),
             qPrintable(pdf));
}

// Only tabs that were shown are applied. The dialog opens on the rotation tab and the test then
// visits the alignment tab, so angle, wrapping and alignment change while the font codes stay.
void TestTextInput::propertiesDialogTakesTheTabsShown() {
    const QString path = home_->writeDesign(QStringLiteral("dialog.ald"), textDesign());
    DesignWindowFixture f(path);
    const QString before = f.state.doc.Objects[0].Cont;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<frmPropText*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("문자속성"));
        QCOMPARE(dialog->tabs()->currentIndex(), 1);
        QTest::mouseClick(dialog->degrees()->button(90), Qt::LeftButton);
        // A fixed angle makes the box for a free value pointless, so it is switched off.
        QVERIFY(!dialog->udDegree()->isEnabled());
        dialog->tabs()->setCurrentIndex(0);
        QAbstractButton* centre = dialog->horizontal()->button(2);
        // A radio button or check box reacts only on its mark and label, so a click in the middle
        // of a wide one could miss.
        QTest::mouseClick(centre, Qt::LeftButton, {}, QPoint(6, centre->height() / 2)); // on its circle
        QTest::mouseClick(dialog->chkWrap(), Qt::LeftButton, {}, QPoint(6, dialog->chkWrap()->height() / 2));
        QVERIFY(centre->isChecked() && !dialog->chkWrap()->isChecked());
        dialog->accept();
    });
    f.window->command(QStringLiteral("mnuRotate"))->trigger();
    const DesignObject& text = f.state.doc.Objects[0];
    QCOMPARE(text.Tag, qint16(90));
    QCOMPARE(text.Tag2, 0.0f);
    QCOMPARE(text.Cont, QString(u'2' + before.mid(1))); // centred; the font tab was not shown
    // Cancelling a second time round must leave the angle set before.
    QTimer::singleShot(0, [] { qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject(); });
    f.window->command(QStringLiteral("mnuAlign"))->trigger();
    QCOMPARE(f.state.doc.Objects[0].Tag, qint16(90));
}

void TestTextInput::fontTabKeepsPointsAtDoubleRatio() {
    const QString path = home_->writeDesign(QStringLiteral("fonttab.ald"), textDesign());
    DesignWindowFixture f(path);
    f.window->cboReduce()->setEditText(QStringLiteral("200%"));
    f.window->wlApplyViewRatio(true);
    f.window->command(QStringLiteral("mnuObjEdit"))->trigger(); // editing: the dialog reads the editor
    QVERIFY(f.window->textInput().active());
    // Selects the first syllable, so the dialog has a single size to show.
    QTest::keyClick(f.window->textInput().rtfInput(), Qt::Key_Right, Qt::ShiftModifier); // 가, 12 points
    QString shownSize;
    // Capturing by reference is fine here: the trigger below returns only after the dialog is
    // closed, while shownSize still exists.
    QTimer::singleShot(0, [&shownSize] {
        auto* dialog = qobject_cast<frmPropText*>(QApplication::activeModalWidget());
        shownSize = dialog->lstFontSize()->currentItem()->text();
        dialog->lstFontStyle()->setCurrentRow(3); // 굵고 비스듬히
        dialog->accept();
    });
    f.window->command(QStringLiteral("mnuFont"))->trigger();
    // The points of the markup, not the 24 that a size doubled with the view would give.
    QCOMPARE(shownSize, QStringLiteral("12"));
    QVERIFY(f.window->textInput().active()); // the dialog did not end the editing
    f.window->textInput().EndRtfInput();
    QVERIFY(f.state.doc.Objects[0].Cont.startsWith(u'0' + fontCode("BIus") + QStringLiteral("가")));
    QCOMPARE(f.state.doc.Objects[0].Tag, qint16(0)); // the rotation tab was not shown
}

// Uses the dialog without a window, opened on tab 1, which holds the rotation.
void TestTextInput::rotationBoxRefusesLargeAngles() {
    tamion::ScriptedPrompter prompter;
    TextProperties properties;
    properties.angle = 45;
    frmPropText dialog(1, properties, {QStringLiteral("굴림")}, {QStringLiteral("12")}, prompter);
    QCOMPARE(dialog.degrees()->checkedId(), -1); // 기타, with its value
    QCOMPARE(dialog.udDegree()->value(), 45);
    // A value too large gives a message and falls back to 0, whereas the toolbar's angle question
    // keeps the former angle.
    dialog.udDegree()->setValue(400);
    QCOMPARE(prompter.shownTexts(),
             QStringList{QStringLiteral("숫자가 너무 큽니다.\r\n0 부터 359 사이의 숫자를 입력하십시요")});
    QCOMPARE(dialog.udDegree()->value(), 0);
    // One character for each tab, 1 where it was shown. Only the middle one was.
    QCOMPARE(dialog.shownTabs(), QStringLiteral("010"));
    QTimer::singleShot(0, [] { qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject(); });
    // A cancelled dialog reports no tab as shown, whichever it opened on, so the caller has
    // nothing to apply and the properties keep their 45.
    QCOMPARE(wlFontStyleMod(2, properties, {}, {}, prompter), QStringLiteral("000"));
    QCOMPARE(properties.angle, qint16(45));
}

void TestTextInput::defaultFontSurvivesRestart() {
    const QString path = home_->writeDesign(QStringLiteral("default.ald"), textDesign());
    DesignWindowFixture f(path);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        QFont font(QStringLiteral("NanumGothic"), 20);
        font.setBold(true);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
    f.window->command(QStringLiteral("mnuDefaultFont"))->trigger();
    QCOMPARE(f.state.wlDefaultFontName, QStringLiteral("NanumGothic"));
    QCOMPARE(f.state.wlDefaultFontSize, qint16(20));
    // Bold alone is stored as 2.
    QCOMPARE(f.state.wlDefaultFontStyle, 2);
    // A fresh state filled from the stored defaults stands for the next start of the program; it
    // shares nothing with the window's state.
    AppState later;
    wlReadTextDefaults(later);
    QCOMPARE(later.wlDefaultFontName, f.state.wlDefaultFontName);
    QCOMPARE(later.wlDefaultFontSize, qint16(20));
    QCOMPARE(later.wlDefaultFontStyle, 2);
    f.window->command(QStringLiteral("mnuInsert0"))->trigger(); // a new text takes the default
    QVERIFY(f.window->textInput().active());
    f.window->textInput().EndRtfInput();
    // Nothing was typed, so the new object's markup is the alignment digit and one font code with
    // no text after it.
    QCOMPARE(
        f.state.doc.Objects.last().Cont,
        u'0' + fontCodeText(TextRun{QString(), f.state.wlDefaultFontName, 20, true, false, false, false, 0}));
}

// The font dialog lists real faces: a Korean Windows name shows as the face drawn for it, and confirming
// without a change keeps the name.
void TestTextInput::defaultFontDialogShowsTheFaceOfAWindowsName() {
    // Has to come before the QFontInfo query, so that the name is resolved with the aliases in
    // place.
    tamion::print::installKoreanFontAliases();
    // QFontInfo gives the face really used, where QFont would only repeat the name asked for. It
    // is looked up at run time because it depends on the fonts installed.
    const QString drawn = QFontInfo(QFont(QStringLiteral("바탕체"))).family();
    const QString path = home_->writeDesign(QStringLiteral("default-face.ald"), textDesign());
    DesignWindowFixture f(path);
    f.state.wlDefaultFontName = QStringLiteral("바탕체");
    QTimer::singleShot(0, [drawn] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->currentFont().family(), drawn);
        dialog->accept();
    });
    f.window->command(QStringLiteral("mnuDefaultFont"))->trigger();
    // The dialog showed and returned the drawn face, but as nothing was changed the Windows name
    // must not be replaced by it.
    QCOMPARE(f.state.wlDefaultFontName, QStringLiteral("바탕체"));
}

// Makes the application object and runs the slots in the order of their declaration. The moc
// include after it is needed because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_MAIN(TestTextInput)
#include "tst_text_input.moc"
