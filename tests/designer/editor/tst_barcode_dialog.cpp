/*
 * Drives frmBarcode as a user would and checks the settings that come out, the fault label, the
 * preview picture and the messages. Most tests build the dialog on the stack and click its widgets
 * directly; two go through wlGetBarcode, which blocks while the dialog is open, so their clicks
 * are queued on a zero timer beforehand. Each test function makes its own ScriptedPrompter, whose
 * record shows which messages came up or that none did. Where the picture itself matters, the
 * preview is grabbed and its pixels are decoded.
 */
#include "../render/BarcodeReader.h"
#include "DialogDriving.h"
#include "editor/BarcodePreview.h"
#include "editor/frmBarcode.h"
#include "print/FontAliases.h"
#include "prompt/ScriptedPrompter.h"
#include "render/BarcodeDraw.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace drenvik;
using namespace drenvik::test;
using tamion::MsgIcon;
using tamion::ScriptedPrompter;
using S = BarcodeSymbology;

Q_DECLARE_METATYPE(drenvik::BarcodeSymbology)

namespace {

// 전화 must stay out of this list, because one data row depends on a field the list does not have.
const QStringList Fields{QStringLiteral("이름"), QStringLiteral("주소"), QStringLiteral("우편번호")};

// Looks the button up by its Qt object name, so the name passed must match the one set in the
// dialog; findChild gives null when nothing matches, and that null is handed on.
QPushButton* button(QWidget& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace

class TestBarcodeDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { tamion::print::installKoreanFontAliases(); }
    void opensOnTheObjectsSettings_data();
    void opensOnTheObjectsSettings();
    void userPicksQrBoundToAField();
    void serialNumberFromItsParts();
    void invalidValuesAreRefusedBeforeClosing_data();
    void invalidValuesAreRefusedBeforeClosing();
    void optionsFollowTheSymbology_data();
    void optionsFollowTheSymbology();
    void previewShowsTheCodeOrWhyNot();
    void cancelKeepsNothing();
};

// The content alone decides the source: a whole "{$...}" turns on the serial option, a whole
// "{#...}" the field option, and everything else counts as typed text, even when a field token
// sits inside it.
void TestBarcodeDialog::opensOnTheObjectsSettings_data() {
    QTest::addColumn<BarcodeSettings>("initial");
    QTest::addColumn<QString>("source"); // the radio button that is on
    QTest::newRow("typed") << BarcodeSettings{S::Ean13, true, false, QStringLiteral("880123456789")}
                           << "typed";
    QTest::newRow("serial") << BarcodeSettings{S::Code128, false, false, QStringLiteral("{$2,No.,1,-K,5,4}")}
                            << "serial";
    QTest::newRow("field") << BarcodeSettings{S::QrCode, true, false, QStringLiteral("{#주소}")} << "field";
    // 전화 is not among the fields offered, yet the dialog must still open on the field option and
    // give the same token back.
    QTest::newRow("field the list lacks")
        << BarcodeSettings{S::QrCode, true, false, QStringLiteral("{#전화}")} << "field";
    QTest::newRow("text around a field")
        << BarcodeSettings{S::Code39, true, true, QStringLiteral("K-{#우편번호}")} << "typed";
}

void TestBarcodeDialog::opensOnTheObjectsSettings() {
    QFETCH(BarcodeSettings, initial);
    QFETCH(QString, source);
    ScriptedPrompter prompter;
    frmBarcode dialog(initial, Fields, prompter);
    QCOMPARE(dialog.optTyped()->isChecked(), source == u"typed");
    QCOMPARE(dialog.optSerial()->isChecked(), source == u"serial");
    QCOMPARE(dialog.optField()->isChecked(), source == u"field");
    // Nothing has been edited, so reading the widgets back must reproduce the initial settings
    // exactly; otherwise just opening the dialog and confirming it would alter the object.
    QCOMPARE(dialog.settings(), initial);
    QCOMPARE(dialog.picPreview()->settings(), initial);
}

void TestBarcodeDialog::userPicksQrBoundToAField() {
    ScriptedPrompter prompter;
    // Queued before wlGetBarcode is called: the timer fires inside the dialog's own event loop,
    // which is the only time it is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<frmBarcode*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("바코드 입력"));
        choose(dialog->cboSymbology(), QStringLiteral("QR Code"));
        click(dialog->optField());
        // Choosing a source enables its own input and disables the typed box, so a value can be
        // entered for the chosen source only.
        QVERIFY(dialog->cboField()->isEnabled());
        QVERIFY(!dialog->txtValue()->isEnabled());
        choose(dialog->cboField(), QStringLiteral("주소"));
        click(button(*dialog, "cmdOk"));
    });
    const std::optional<BarcodeSettings> chosen =
        wlGetBarcode(BarcodeSettings{S::Code128, true, false, QStringLiteral("ABC")}, Fields, prompter);
    QVERIFY(chosen.has_value());
    // The field token replaces the typed "ABC", while the two flags come through unchanged from
    // the settings passed in.
    QCOMPARE(*chosen, (BarcodeSettings{S::QrCode, true, false, QStringLiteral("{#주소}")}));
    QVERIFY(prompter.shown().isEmpty());
}

void TestBarcodeDialog::serialNumberFromItsParts() {
    ScriptedPrompter prompter;
    frmBarcode dialog(BarcodeSettings{}, Fields, prompter);
    dialog.show();
    click(dialog.optSerial());
    typeInto(dialog.txtPrefix(), QStringLiteral("No."));
    typeInto(dialog.txtStart(), QStringLiteral("7"));
    // The key presses need the focus on the spin box; three steps up leave the width at 3, which
    // is the last part of the content checked below.
    dialog.udWidth()->setFocus();
    QTest::keyClick(dialog.udWidth(), Qt::Key_Up);
    QTest::keyClick(dialog.udWidth(), Qt::Key_Up);
    QTest::keyClick(dialog.udWidth(), Qt::Key_Up);
    click(dialog.chkZeroFill());
    // The part after the start number is empty because nothing was entered for it. With start 7,
    // width 3 and zero fill, the first number printed is 007, so the preview must decode to
    // "No.007".
    QCOMPARE(dialog.settings().content, QStringLiteral("{$2,No.,7,,1,3}"));
    // The preview shows the first number.
    QCOMPARE(barcodereader::zbarValues(dialog.picPreview()->grab().toImage()), QStringList{"No.007"});
    click(button(dialog, "cmdOk"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// Each row pairs a refused value with one that passes for the same symbology. "88012345678A" has
// the same 12 characters as its replacement, so only the letter is at fault; "880123456" has 9
// digits where EAN-8 takes 7 or 8.
void TestBarcodeDialog::invalidValuesAreRefusedBeforeClosing_data() {
    QTest::addColumn<QString>("symbology");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fixed");
    QTest::newRow("letters in EAN-13") << "EAN-13"
                                       << "88012345678A"
                                       << "EAN-13: 숫자만 쓸 수 있습니다."
                                       << "880123456789";
    QTest::newRow("Korean in Code 128")
        << "Code 128"
        << "상자 1"
        << "Code 128: 영문, 숫자, 공백과 기호만 쓸 수 있습니다 (한글은 안 됩니다)."
        << "BOX 1";
    QTest::newRow("EAN-8 too long") << "EAN-8"
                                    << "880123456"
                                    << "EAN-8: 숫자 7자리(검사 숫자를 넣으면 8자리)여야 합니다."
                                    << "8801234";
    QTest::newRow("empty") << "QR Code"
                           << ""
                           << "QR Code: 값이 비어 있습니다."
                           << "큐알";
}

void TestBarcodeDialog::invalidValuesAreRefusedBeforeClosing() {
    QFETCH(QString, symbology);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, fixed);
    ScriptedPrompter prompter;
    frmBarcode dialog(BarcodeSettings{}, Fields, prompter);
    dialog.show();
    choose(dialog.cboSymbology(), symbology);
    typeInto(dialog.txtValue(), value);
    // The label reports the fault while typing, before OK is pressed, and OK then shows the same
    // text as a warning.
    QCOMPARE(dialog.lblFault()->text(), message);
    click(button(dialog, "cmdOk"));
    QCOMPARE(prompter.shownTexts(), QStringList{message});
    QCOMPARE(prompter.shown().first().icon, MsgIcon::Warning);
    QCOMPARE(prompter.shown().first().title, QStringLiteral("바코드 입력"));
    QVERIFY(dialog.isVisible());
    // Rejected is also the result a QDialog starts with, so it is the visibility check above that
    // proves the dialog is still open.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    typeInto(dialog.txtValue(), fixed);
    QVERIFY(dialog.lblFault()->text().isEmpty());
    click(button(dialog, "cmdOk"));
    // Still one message: the second OK, in the same dialog, closes it without another warning.
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestBarcodeDialog::optionsFollowTheSymbology_data() {
    QTest::addColumn<QString>("symbology");
    QTest::addColumn<bool>("checkDigit");
    QTest::addColumn<bool>("showText");
    QTest::newRow("Code 128") << "Code 128" << false << true;
    QTest::newRow("Code 39") << "Code 39" << true << true;
    QTest::newRow("EAN-13 always has one") << "EAN-13" << false << true;
    QTest::newRow("Interleaved 2 of 5") << "Interleaved 2 of 5" << true << true;
    QTest::newRow("QR Code") << "QR Code" << false << false;
    QTest::newRow("PDF417") << "PDF417" << false << false;
}

void TestBarcodeDialog::optionsFollowTheSymbology() {
    QFETCH(QString, symbology);
    QFETCH(bool, checkDigit);
    QFETCH(bool, showText);
    ScriptedPrompter prompter;
    // Both flags start on, so a check digit that ends up off must have been cleared by the change
    // of symbology, and one that stays on must have survived it.
    frmBarcode dialog(BarcodeSettings{S::Code128, true, true, QStringLiteral("1234567")}, Fields, prompter);
    dialog.show();
    choose(dialog.cboSymbology(), symbology);
    QCOMPARE(dialog.chkCheckDigit()->isEnabled(), checkDigit);
    // Only the enabled state of the text option is tested here; its stored value is not.
    QCOMPARE(dialog.chkShowText()->isEnabled(), showText);
    // A check digit the symbology cannot take is not stored.
    QCOMPARE(dialog.settings().checkDigit, checkDigit);
}

void TestBarcodeDialog::previewShowsTheCodeOrWhyNot() {
    ScriptedPrompter prompter;
    frmBarcode dialog(BarcodeSettings{S::QrCode, true, false, QStringLiteral("서울 중구 세종대로 110")},
                      Fields, prompter);
    dialog.show();
    QCOMPARE(barcodereader::zbarValues(dialog.picPreview()->grab().toImage()),
             QStringList{QStringLiteral("서울 중구 세종대로 110")});
    // The Korean address is valid in a QR code but not in EAN-13, so changing the symbology alone
    // turns a readable preview into a fault.
    choose(dialog.cboSymbology(), QStringLiteral("EAN-13"));
    const QImage invalid = dialog.picPreview()->grab().toImage();
    QVERIFY(barcodereader::zbarValues(invalid).isEmpty());
    const QRgb red = QColor::fromRgb(BarcodeFaultColor).rgb();
    int redPixels = 0;
    for (int y = 0; y < invalid.height(); ++y)
        for (int x = 0; x < invalid.width(); ++x)
            redPixels += invalid.pixel(x, y) == red ? 1 : 0;
    // A single one-pixel line across the picture could give at most as many red pixels as the
    // picture is wide, so more than that is needed to count as the box. Only pixels of exactly the
    // fault colour are counted.
    QVERIFY(redPixels > invalid.width()); // the crossed box
    QCOMPARE(dialog.lblFault()->text(), QStringLiteral("EAN-13: 숫자만 쓸 수 있습니다."));
}

void TestBarcodeDialog::cancelKeepsNothing() {
    ScriptedPrompter prompter;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<frmBarcode*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        typeInto(dialog->txtValue(), QStringLiteral("바뀐 값"));
        click(button(*dialog, "cmdCancel"));
    });
    // The typed change is dropped and an empty optional comes back; the check below also rules out
    // a question about losing it.
    QVERIFY(!wlGetBarcode(BarcodeSettings{S::QrCode, true, false, QStringLiteral("처음")}, Fields, prompter));
    QVERIFY(prompter.shown().isEmpty());
}

QTEST_MAIN(TestBarcodeDialog)
#include "tst_barcode_dialog.moc"
