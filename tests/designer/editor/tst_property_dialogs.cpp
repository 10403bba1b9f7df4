// The shape, colour, serial-number and date/time dialogs, driven as a user drives them.

#include "DialogDriving.h"
#include "editor/ColorPalette.h"
#include "editor/ColorSwatch.h"
#include "editor/DateTimeFormats.h"
#include "editor/ShapeStyles.h"
#include "editor/frmColorPicker.h"
#include "editor/frmDateTime.h"
#include "editor/frmPropLine.h"
#include "editor/frmSerialNum.h"
#include "prompt/ScriptedPrompter.h"
#include "render/Markup.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace drenvik;
using namespace drenvik::test;
using tamion::MsgIcon;
using tamion::MsgResult;
using tamion::ScriptedPrompter;

// Checks the editor's small property dialogs together with the plain functions behind them.
// Table-driven tests compare the colour, style, corner, serial and date helpers with expected
// values row by row. Dialog tests come in two forms: some hand whenModalOpens a callback and then
// make the call that opens the modal dialog, so the callback acts as the user before the call
// returns; others build the form, call show() and invoke its OK handler directly, which lets them
// inspect a dialog that refused to close. ScriptedPrompter stands in for message boxes, supplying
// queued answers and keeping what was shown.
Q_DECLARE_METATYPE(drenvik::SerialFill)

namespace {

// Replaces the box's whole text by typing, so the value passes through the spin box's own
// validation as a user's would. The old text must be selected first, or the digits would be added
// to it. The final check catches a value the box's range rejects, but on failure it returns from
// this helper only and the calling test carries on.
void setSpin(QSpinBox* box, int value) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::number(value));
    QCOMPARE(box->value(), value);
}

// Packs red into the lowest byte and blue into the third: rgbOf(10, 20, 30) is 10 + 20 * 256 + 30
// * 65536 = 1971210. Although the return type is QRgb, this is the reverse of Qt's own channel
// order, so qRed() on the result would give the blue part.
QRgb rgbOf(int red, int green, int blue) {
    return Rgb(red) | Rgb(green) << 8 | Rgb(blue) << 16;
}

} // namespace

// Qt Test runs the private slots in declaration order on one object. A slot ending in _data is not
// a test itself: it fills the table for the slot of the same name without the suffix, which then
// runs once per row. Renaming one of a pair without the other breaks that link.
class TestPropertyDialogs : public QObject {
    Q_OBJECT
private slots:
    void paletteSwatchValues_data();
    void paletteSwatchValues();
    void paletteReturnsTheClickedSwatch();
    void paletteEscAndCurrentSwatchKeepTheColour();
    void paletteCustomColourThroughTheColourDialog();

    void shapeStylePositionsAreTags_data();
    void shapeStylePositionsAreTags();
    void cornerPercentChecks_data();
    void cornerPercentChecks();
    void shapeDialogChangesStyleWidthAndFill();
    void shapeDialogRefusesABadCornerPercent();
    void shapeDialogShowsALinesColour();

    void serialCodeFromDialogValues_data();
    void serialCodeFromDialogValues();
    void serialStartLongerThanLengthAsks();
    void serialBadInputIsRefused_data();
    void serialBadInputIsRefused();
    void serialCodeReadsBack();

    void dateTimeFormats_data();
    void dateTimeFormats();
    void dateTimeDialogReturnsTheChosenText();
};

// ---- colour palette ----

void TestPropertyDialogs::paletteSwatchValues_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<uint>("rgb");
    QTest::newRow("row 1 col 1 black") << 0 << uint(rgbOf(0, 0, 0));
    QTest::newRow("row 1 col 2") << 1 << uint(rgbOf(156, 33, 0));
    QTest::newRow("row 2 col 6 blue") << 13 << uint(rgbOf(0, 0, 255));
    QTest::newRow("row 3 col 1 red") << 16 << uint(rgbOf(255, 0, 0));
    QTest::newRow("row 4 col 3 yellow") << 26 << uint(rgbOf(255, 255, 0));
    QTest::newRow("row 5 col 1 cream") << 32 << uint(rgbOf(255, 255, 222));
    QTest::newRow("row 5 col 3 cream again") << 34 << uint(rgbOf(255, 255, 222));
    QTest::newRow("row 5 col 8 white") << 39 << uint(rgbOf(255, 255, 255));
}

// Compares the constant table and the built widgets separately, so a swatch wired to the wrong
// entry fails even when the table is right. Index 13 is column 5 of row 1 counted from 0, which
// puts its swatch at x = 6 + 18 * 5 = 96 and y = 6 + 18 = 24.
void TestPropertyDialogs::paletteSwatchValues() {
    QFETCH(int, index);
    QFETCH(uint, rgb);
    QCOMPARE(PaletteColors[index], Rgb(rgb));
    frmColorPicker palette(0xABCDEF);
    QCOMPARE(palette.swatch(index)->color(), Rgb(rgb));
    // Swatches at (90 + 270 x column, 90 + 270 x row) twips, 15 twips a pixel.
    QCOMPARE(palette.swatch(index)->pos(), QPoint(6 + 18 * (index % 8), 6 + 18 * (index / 8)));
    QCOMPARE(palette.swatch(index)->size(), QSize(12, 12));
}

void TestPropertyDialogs::paletteReturnsTheClickedSwatch() {
    QWidget owner;
    // The callback has to be registered before GetColor, which does not return until the palette
    // closes.
    whenModalOpens([](QWidget* dialog) {
        auto* palette = qobject_cast<frmColorPicker*>(dialog);
        // A failed check inside a callback returns from the callback alone, which keeps the lines
        // below from using a null pointer; the test function itself still continues.
        QVERIFY(palette);
        // Opened on blue: the marker lies 3 pixels up and left of the blue swatch.
        QVERIFY(palette->marker()->isVisible());
        QCOMPARE(palette->marker()->pos(), palette->swatch(13)->pos() - QPoint(3, 3));
        // Hovering alone must move the marker, before any click: from (93, 21) beside swatch 13 to
        // (3, 39) beside swatch 16.
        QTest::mouseMove(palette->swatch(16));
        QCOMPARE(palette->marker()->pos(), palette->swatch(16)->pos() - QPoint(3, 3));
        click(palette->swatch(16));
    });
    // 16711680 is 255 * 65536, pure blue with blue in the third byte. The result 255 is pure red,
    // the colour of swatch 16.
    QCOMPARE(GetColor(16711680, QPoint(200, 150), &owner), Rgb(255));
}

// Covers the two ways to leave with the colour unchanged: Escape, and a click on the swatch that
// shows the current colour. The first uses a colour outside the palette, so the returned value can
// only be the one passed in, not a nearby swatch.
void TestPropertyDialogs::paletteEscAndCurrentSwatchKeepTheColour() {
    const Rgb odd = rgbOf(1, 2, 3);
    whenModalOpens([odd](QWidget* dialog) {
        auto* palette = qobject_cast<frmColorPicker*>(dialog);
        QVERIFY(!palette->marker()->isVisible()); // no swatch holds the colour
        QCOMPARE(palette->lblCColor()->color(), odd);
        QTest::keyClick(palette, Qt::Key_Escape);
    });
    QCOMPARE(GetColor(odd, QPoint(10, 10)), odd);
    whenModalOpens([](QWidget* dialog) { click(qobject_cast<frmColorPicker*>(dialog)->lblCColor()); });
    QCOMPARE(GetColor(255, QPoint(10, 10)), Rgb(255));
}

void TestPropertyDialogs::paletteCustomColourThroughTheColourDialog() {
    whenModalOpens([](QWidget* dialog) {
        auto* palette = qobject_cast<frmColorPicker*>(dialog);
        // The colour dialog starts from black; the user picks a colour and confirms.
        whenModalOpens([](QWidget* custom) {
            auto* colours = qobject_cast<QColorDialog*>(custom);
            QVERIFY(colours);
            QCOMPARE(colours->currentColor(), QColor(Qt::black));
            colours->setCurrentColor(QColor(10, 20, 30));
            colours->accept();
        });
        click(palette->cmdCustom());
    });
    QCOMPARE(GetColor(0, QPoint(10, 10)), rgbOf(10, 20, 30));
}

// ---- shapes ----

void TestPropertyDialogs::shapeStylePositionsAreTags_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("dialogStyle");
    QTest::newRow("circle filled") << int(otOval) << 1 << true << 3 << "동그라미(채우기)";
    QTest::newRow("circle unfilled") << int(otOval) << 1 << false << 1 << "동그라미";
    QTest::newRow("rectangle filled") << int(otRectangle) << 0 << true << 2 << "직사각형(채우기)";
    QTest::newRow("rounded square") << int(otRoundRect) << 1 << false << 1 << "둥근 정사각형";
    QTest::newRow("line ignores the fill box") << int(otLine) << 2 << true << 2 << "수평선";
    QTest::newRow("vertical line") << int(otLine) << 3 << false << 3 << "수직선";
}

// The tag must serve as an index into shapeDialogStyles, since the dialog finds its style text by
// it. The band lists only two styles for a closed shape because fill is a separate box there, and
// four for a line.
void TestPropertyDialogs::shapeStylePositionsAreTags() {
    QFETCH(int, kind);
    QFETCH(int, position);
    QFETCH(bool, filled);
    QFETCH(int, tag);
    QFETCH(QString, dialogStyle);
    QCOMPARE(shapeTagFromBand(qint16(kind), position, filled), tag);
    QCOMPARE(shapeDialogStyles(qint16(kind)).value(tag), dialogStyle);
    QCOMPARE(shapeBandStyles(qint16(kind)).size(), kind == otLine ? 4 : 2);
}

// Each text goes through two functions: whileTyping is the cleaned number expected during entry,
// and fault is the message expected on confirming. The accepted range includes both 1 and 50.
// "05.0" is valid and shortens to "5", while the faulty rows expect no cleaned number.
void TestPropertyDialogs::cornerPercentChecks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("whileTyping");
    QTest::addColumn<QString>("fault");
    const QString range = QStringLiteral("\r\n입력 가능 범위는 1%에서 50%까지 입니다.\r\n다시 입력하십시요");
    QTest::newRow("five") << "5"
                          << "5" << QString();
    QTest::newRow("shortest text") << "05.0"
                                   << "5" << QString();
    QTest::newRow("fifty") << "50"
                           << "50" << QString();
    QTest::newRow("too large") << "55" << QString() << QStringLiteral("숫자가 너무 큽니다.") + range;
    QTest::newRow("too small") << "0" << QString() << QStringLiteral("숫자가 너무 작습니다.") + range;
    QTest::newRow("not a number") << "abc" << QString()
                                  << QStringLiteral("올바른 숫자가 아닙니다.\r\n다시 입력하십시요");
}

void TestPropertyDialogs::cornerPercentChecks() {
    QFETCH(QString, text);
    QFETCH(QString, whileTyping);
    QFETCH(QString, fault);
    QCOMPARE(cornerPercentWhileTyping(text), whileTyping);
    QCOMPARE(cornerPercentFault(text), fault);
}

void TestPropertyDialogs::shapeDialogChangesStyleWidthAndFill() {
    ScriptedPrompter prompter;
    // Starts as style 1, an unfilled rounded square, with width 2, a black line and a white fill.
    // By the end the style is 3, which is 1 plus 2 for fill, and the width is 4.
    ShapeProperties properties{1, 2, 0, 0, 0xFFFFFF, QStringLiteral("20")};
    whenModalOpens([](QWidget* dialog) {
        auto* shape = qobject_cast<frmPropLine*>(dialog);
        QVERIFY(shape);
        QCOMPARE(shape->cboStyle()->currentText(), QStringLiteral("둥근 정사각형"));
        QCOMPARE(shape->cboLineWidth()->currentText(), QStringLiteral("2"));
        // isHidden() reports whether the label itself was hidden, regardless of its parent's
        // state, so it isolates the dialog's own decision about the fill colour.
        QVERIFY(shape->lblColor(1)->isHidden()); // no fill
        // A filled style has to be chosen before the fill label can be clicked, because the label
        // is hidden for unfilled styles.
        choose(shape->cboStyle(), QStringLiteral("둥근 정사각형(채우기)"));
        QVERIFY(!shape->lblColor(1)->isHidden());
        choose(shape->cboLineWidth(), QStringLiteral("4"));
        typeInto(shape->txtRoundRadius(), QStringLiteral("35"));
        // Each colour label opens its own palette, so a new callback is registered before each of
        // the two clicks.
        whenModalOpens([](QWidget* palette) { click(qobject_cast<frmColorPicker*>(palette)->swatch(16)); });
        click(shape->lblColor(0));
        whenModalOpens([](QWidget* palette) { click(qobject_cast<frmColorPicker*>(palette)->swatch(26)); });
        click(shape->lblColor(1));
        click(shape->findChild<QPushButton*>(QStringLiteral("cmdOk")));
    });
    QVERIFY(wlProperty(otRoundRect, properties, prompter));
    // Swatch 16 gives the line colour 255 (red) and swatch 26 the fill colour 255 + 255 * 256 =
    // 65535 (yellow).
    QCOMPARE(properties, (ShapeProperties{3, 4, 0, 255, 65535, QStringLiteral("35")}));
    QVERIFY(prompter.shown().isEmpty());

    // Cancel gives back nothing.
    const ShapeProperties before = properties;
    // Changes the style before pressing Escape, so the comparison below would catch a dialog that
    // wrote edits into the caller's properties as they were made.
    whenModalOpens([](QWidget* dialog) {
        choose(qobject_cast<frmPropLine*>(dialog)->cboStyle(), QStringLiteral("둥근 직사각형"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QVERIFY(!wlProperty(otRoundRect, properties, prompter));
    QCOMPARE(properties, before);
}

// Uses show() and a direct call to the OK handler instead of a modal run, so the test can look at
// the dialog after the refusal: still open, one warning shown and the corner text back at a usable
// number.
void TestPropertyDialogs::shapeDialogRefusesABadCornerPercent() {
    ScriptedPrompter prompter;
    frmPropLine dialog(otRoundRect, {0, 1, 0, 0, 0xFFFFFF, QStringLiteral("not set")}, prompter);
    dialog.show();
    QCOMPARE(dialog.txtRoundRadius()->text(), QStringLiteral("20")); // not a number: 20
    typeInto(dialog.txtRoundRadius(), QStringLiteral("55"));
    dialog.cmdOk_Click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(prompter.shown().size(), 1);
    QVERIFY(prompter.shown().first().text.startsWith(QStringLiteral("숫자가 너무 큽니다.")));
    QCOMPARE(prompter.shown().first().title, QStringLiteral("숫자 입력 오류"));
    QCOMPARE(prompter.shown().first().icon, MsgIcon::Warning);
    QCOMPARE(dialog.txtRoundRadius()->text(), QStringLiteral("20"));
}

// A line has neither fill nor corners, so both of those controls must be hidden.
void TestPropertyDialogs::shapeDialogShowsALinesColour() {
    ScriptedPrompter prompter;
    frmPropLine dialog(otLine, {2, 3, 1, 0x00FF00, 0xFFFFFF, {}}, prompter);
    dialog.show();
    QCOMPARE(dialog.cboStyle()->count(), 4);
    QCOMPARE(dialog.cboStyle()->currentText(), QStringLiteral("수평선"));
    QCOMPARE(dialog.lblColor(0)->color(), Rgb(0x00FF00));
    QVERIFY(dialog.lblColor(1)->isHidden());
    QVERIFY(dialog.txtRoundRadius()->isHidden());
    // The pen style of a line is kept.
    QCOMPARE(dialog.properties().lineStyle, 1.0f);
}

// ---- serial numbers ----

void TestPropertyDialogs::serialCodeFromDialogValues_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("length");
    // A custom type can be a test column only because it was declared to Qt's meta-type system,
    // and the type here must match the one named in QFETCH exactly.
    QTest::addColumn<SerialFill>("fill");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("thirdLabel");
    QTest::newRow("zeros with a prefix") << "A-"
                                         << "1"
                                         << "" << 1 << 5 << SerialFill::Zeros << "{$2,A-,1,,1,3}"
                                         << "A-003";
    QTest::newRow("spaces and a suffix") << ""
                                         << "7"
                                         << "호" << 10 << 4 << SerialFill::Spaces << "{$1,,7,호,10,3}"
                                         << " 27호";
    QTest::newRow("no fill") << "No."
                             << "100"
                             << "" << 5 << 6 << SerialFill::None << "{$0,No.,100,,5,3}"
                             << "No.110";
    QTest::newRow("decimal start") << ""
                                   << "1.5"
                                   << "" << 2 << 3 << SerialFill::Zeros << "{$2,,1.5,,2,3}"
                                   << "5.5";
    // A negative step is valid: 10 - 3 - 3 = 4, padded to two digits as "04".
    QTest::newRow("counting down") << ""
                                   << "10"
                                   << "" << -3 << 2 << SerialFill::Zeros << "{$2,,10,,-3,2}"
                                   << "04";
    // The largest digit count the dialog accepts: 254 zeros before the 3.
    QTest::newRow("large digit count")
        << ""
        << "1"
        << "" << 1 << 255 << SerialFill::Zeros << "{$2,,1,,1,255}" << QString(254, u'0') + u'3';
}

void TestPropertyDialogs::serialCodeFromDialogValues() {
    QFETCH(QString, prefix);
    QFETCH(QString, start);
    QFETCH(QString, suffix);
    QFETCH(int, step);
    QFETCH(int, length);
    QFETCH(SerialFill, fill);
    QFETCH(QString, code);
    QFETCH(QString, thirdLabel);
    ScriptedPrompter prompter;
    SerialCode serial; // what the Insert menu opens with: empty parts, step 1, length 0, no fill
    // Capturing everything by reference works because the callback runs while snGetSerialNum is
    // still open and the fetched values are in scope.
    whenModalOpens([&](QWidget* dialog) {
        auto* form = qobject_cast<frmSerialNum*>(dialog);
        QVERIFY(form);
        QCOMPARE(form->udIncrease()->value(), 1);
        QCOMPARE(form->udLength()->value(), 0);
        QVERIFY(form->optFill(SerialFill::None)->isChecked());
        typeInto(form->txtPreStatic(), prefix);
        typeInto(form->txtStart(), start);
        typeInto(form->txtNxtStatic(), suffix);
        setSpin(form->udIncrease(), step);
        setSpin(form->udLength(), length);
        click(form->optFill(fill));
        click(form->findChild<QPushButton*>(QStringLiteral("cmdOk")));
    });
    QVERIFY(snGetSerialNum(serial, prompter));
    QCOMPARE(prompter.shownTexts(), QStringList());
    QCOMPARE(serialCodeText(serial), code);
    // Parsing the expected text must give back the very structure the dialog filled, so writing
    // and reading a code stay inverse to each other.
    QCOMPARE(parseSerialCode(code), std::optional<SerialCode>(serial));
    // The third label of a run (counter 2) as the print run writes it.
    QCOMPARE(wlParseMarkup(QStringLiteral("0{&굴림,10,biuS,0}") + code, false,
                           RenderData{.runActive = true, .serialCounter = 2})
                 .first()
                 .text,
             thirdLabel);
}

void TestPropertyDialogs::serialStartLongerThanLengthAsks() {
    ScriptedPrompter prompter;
    frmSerialNum dialog(SerialCode{}, prompter);
    dialog.show();
    typeInto(dialog.txtStart(), QStringLiteral("987"));
    // "987" needs three places, so a length of 2 is too short and OK has to ask before going on.
    setSpin(dialog.udLength(), 2);
    dialog.cmdOk_Click(); // unanswered: No keeps the dialog open
    // A QDialog's result is Rejected even before it is closed, so this check needs the visibility
    // check beside it to show that the dialog stayed open.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.isVisible());
    QVERIFY(prompter.shown().last().text.startsWith(
        QStringLiteral("번호 길이가 총 일련번호의 길이보다 작습니다.")));
    // The answer must be queued before OK is pressed again. Yes raises the length to 3 to fit the
    // start value, and with no fixed texts all 3 are digits.
    prompter.queueAnswer(MsgResult::Yes);
    dialog.cmdOk_Click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.udLength()->value(), 3);
    QCOMPARE(dialog.code().digits, 3);
}

// Each row breaks one rule and leaves the length large enough for its start value, so the question
// about a short length does not join the expected message. Step 0 gets the same message as a start
// that is not a number. Commas separate the fields of a code and } ends it, so fixed texts may not
// hold them.
void TestPropertyDialogs::serialBadInputIsRefused_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("message");
    const QString notNumber = QStringLiteral("시작값과 증가값은 숫자여야 합니다. 올바른 숫자가 아닙니다.");
    QTest::newRow("empty start") << "" << 1 << "" << 3 << notNumber;
    QTest::newRow("start not a number") << "1x" << 1 << "" << 3 << notNumber;
    QTest::newRow("step 0") << "1" << 0 << "" << 3 << notNumber;
    QTest::newRow("comma in prefix") << "1" << 1 << "A,B" << 6
                                     << QStringLiteral(
                                            "앞 고정값과 뒤 고정값에는 쉼표(,)와 }를 쓸 수 없습니다.");
    // The cap applies to digits, not to the total length: 257 less one character for "N" is 256,
    // one too many.
    QTest::newRow("digits beyond the cap")
        << "1" << 1 << "N" << 257 << QStringLiteral("번호는 255 자리까지 채울 수 있습니다.");
}

void TestPropertyDialogs::serialBadInputIsRefused() {
    QFETCH(QString, start);
    QFETCH(int, step);
    QFETCH(QString, prefix);
    QFETCH(int, length);
    QFETCH(QString, message);
    ScriptedPrompter prompter;
    frmSerialNum dialog(SerialCode{}, prompter);
    dialog.show();
    typeInto(dialog.txtStart(), start);
    typeInto(dialog.txtPreStatic(), prefix);
    setSpin(dialog.udIncrease(), step);
    setSpin(dialog.udLength(), length);
    dialog.cmdOk_Click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Comparing the whole list demands exactly one message, so a second warning for the same input
    // would fail too.
    QCOMPARE(prompter.shownTexts(), QStringList{message});
    QCOMPARE(prompter.shown().first().icon, MsgIcon::Warning);
}

void TestPropertyDialogs::serialCodeReadsBack() {
    // Reopening a code shows its whole length: digits plus the fixed texts.
    const auto code = parseSerialCode(QStringLiteral("{$2,A-,1,,1,3}"));
    QVERIFY(code);
    ScriptedPrompter prompter;
    frmSerialNum dialog(*code, prompter);
    // 3 digits plus the 2 characters of "A-"; this undoes the subtraction made when the dialog
    // writes a code.
    QCOMPARE(dialog.udLength()->value(), 5);
    QCOMPARE(dialog.txtPreStatic()->text(), QStringLiteral("A-"));
    QVERIFY(dialog.optFill(SerialFill::Zeros)->isChecked());
    // Each text has one defect: a missing last field, a fill that is not a number, a fractional
    // step, and no braces.
    for (const char* broken : {"{$2,A-,1,,1}", "{$x,A,1,,1,3}", "{$2,A,1,,1.5,3}", "$2,A,1,,1,3"})
        QVERIFY2(!parseSerialCode(QString::fromLatin1(broken)), broken);
    // From the editor: the selected code opens the dialog and its replacement comes back.
    whenModalOpens([](QWidget* dialog) {
        auto* form = qobject_cast<frmSerialNum*>(dialog);
        QCOMPARE(form->udLength()->value(), 5);
        // "10" with "A-" takes 4 of the 5 places, so no question about the length appears and the
        // digit count stays 3.
        typeInto(form->txtStart(), QStringLiteral("10"));
        click(form->findChild<QPushButton*>(QStringLiteral("cmdOk")));
    });
    QCOMPARE(wlEditSerialCode(QStringLiteral("{$2,A-,1,,1,3}"), prompter), QStringLiteral("{$2,A-,10,,1,3}"));
    whenModalOpens([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    // Cancelling returns nullopt and not the old code, so the caller can tell that there is
    // nothing to replace.
    QCOMPARE(wlEditSerialCode(QStringLiteral("{$2,A-,1,,1,3}"), prompter), std::nullopt);
    QCOMPARE(wlEditSerialCode(QStringLiteral("{#이름}"), prompter), std::nullopt); // no dialog
}

// ---- date and time ----

void TestPropertyDialogs::dateTimeFormats_data() {
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    const QDateTime afternoon(QDate(2026, 12, 18), QTime(14, 5, 9));
    const QDateTime morning(QDate(2027, 3, 1), QTime(9, 7, 3));
    const QDateTime midnight(QDate(2026, 1, 4), QTime(0, 30, 0));
    QTest::newRow("0 afternoon") << afternoon << 0 << "26-12-18";
    QTest::newRow("1 friday") << afternoon << 1 << "2026년 12월 18일 금요일";
    QTest::newRow("1 monday") << morning << 1 << "2027년 03월 01일 월요일";
    QTest::newRow("1 sunday") << midnight << 1 << "2026년 01월 04일 일요일";
    QTest::newRow("2") << morning << 2 << "2027/03/01";
    QTest::newRow("3 afternoon") << afternoon << 3 << "2026년 12월 18일 오후 02시 05분 09초";
    QTest::newRow("4 morning") << morning << 4 << "오전 09시 07분 03초";
    QTest::newRow("5 afternoon is 24-hour") << afternoon << 5 << "14시 05분 09초";
    QTest::newRow("6 afternoon") << afternoon << 6 << "12/18/26 02:05:09 오후";
    QTest::newRow("7 midnight is 12") << midnight << 7 << "12:30:00 오전";
    QTest::newRow("8 morning") << morning << 8 << "09:07:03";
    QTest::newRow("out of range") << morning << 9 << "";
}

void TestPropertyDialogs::dateTimeFormats() {
    QFETCH(QDateTime, instant);
    QFETCH(int, position);
    QFETCH(QString, text);
    QCOMPARE(dateTimeText(position, instant), text);
}

void TestPropertyDialogs::dateTimeDialogReturnsTheChosenText() {
    // The list shows the opening instant; confirming formats the instant of the click.
    QDateTime now(QDate(2026, 12, 18), QTime(14, 5, 9));
    // The clock reads the local variable by reference, so changing it inside the callback moves
    // time forward for the dialog as well.
    const Clock clock = [&now] { return now; };
    whenModalOpens([&now](QWidget* dialog) {
        auto* list = qobject_cast<frmDateTime*>(dialog)->lstDateTime();
        QCOMPARE(list->count(), 9);
        QCOMPARE(list->item(5)->text(), QStringLiteral("14시 05분 09초"));
        list->setFocus();
        // Home fixes the starting row whatever was selected on opening, and five presses of Down
        // then reach row 5, the 24-hour time.
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        // Advances time after the list was filled but before OK, so the list still says 09 seconds
        // while the returned text must say 11.
        now = now.addSecs(2);
        click(dialog->findChild<QPushButton*>(QStringLiteral("cmdOk")));
    });
    QCOMPARE(wlGetDateTime(nullptr, clock), QStringLiteral("14시 05분 11초"));
    // Cancel yields an empty string, which no listed format produces for a real instant.
    whenModalOpens(
        [](QWidget* dialog) { click(dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"))); });
    QCOMPARE(wlGetDateTime(nullptr, clock), QString());
}

// Supplies main() with a QApplication, which must exist before any widget is created. The moc
// output is included below because a Q_OBJECT class defined in a .cpp needs its meta-object code
// in the same translation unit.
QTEST_MAIN(TestPropertyDialogs)
#include "tst_property_dialogs.moc"
