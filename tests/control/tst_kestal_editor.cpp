// The simple label editor, driven with the mouse and keys as a user does: placing, moving and sizing
// elements, fonts and colours, "확인", "취소" and saving the layout into the template file.

#include "core/DataLine.h"
#include "core/TemplateFile.h"
#include "prompt/ScriptedPrompter.h"
#include "widgets/ColorPalette.h"
#include "widgets/KestalControl.h"
#include "widgets/LabelEditor.h"
#include "widgets/LabelElement.h"
#include "widgets/StockPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kestal;

namespace {

// Opens the label editor of a KestalControl and works it with mouse and key events, then checks
// the elements' items, the state of the commands and the layout the control holds. Elements are
// known by number: the data fields from 1 on, texts from FirstTextElement and pictures from
// FirstPictureElement. Positions and sizes in an item are twips while the mouse works in pixels,
// so expected values are converted with twipsPerPixel. Edits reach the control's layout through
// "확인" and the template file through saving. Before each test init builds a new control and opens
// its editor, and cleanup takes the control down again.
const TemplateItem* findField(const QList<TemplateItem>& items, const QString& name) {
    for (const TemplateItem& item : items)
        if (item.kind == ItemKind::Field && item.text == name) return &item;
    return nullptr;
}

// Types Korean text into `widget`, one character a key press.
void typeText(QWidget* widget, const QString& text) {
    // QTest::keyClicks reduces each character to Latin-1, which would lose Korean text. Sending
    // the character as the event's text with an unknown key code brings it through whole.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Lists the fields on offer in the editor, which are those not placed on the label at the moment.
QStringList fieldList(const LabelEditor& editor) {
    QStringList names;
    for (int i = 0; i < editor.lstprLbl->count(); ++i)
        names << editor.lstprLbl->item(i)->text();
    return names;
}

} // namespace

class KestalEditorTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        home_ = std::make_unique<QTemporaryDir>();
        // Has to be set before the control is built, so that its template file is looked for in
        // the temporary folder.
        qputenv("KESTAL_HOME", home_->filePath(QStringLiteral("kestal")).toUtf8());
        control_ = std::make_unique<KestalControl>(prompter_);
        control_->resize(1100, 700);
        control_->show();
        QVERIFY(QTest::qWaitForWindowExposed(control_.get()));
        QTest::mouseClick(control_->editButton(), Qt::LeftButton);
        QVERIFY(control_->editorOpen());
        // Fetched only after the click has opened the editor. The tests use this pointer
        // throughout, even after closing and reopening the editor.
        editor_ = control_->editor();
    }
    // The control was built with a reference to the prompter, so it goes first. The prompter lives
    // on through all tests and must be emptied, or its recorded messages and leftover answers
    // would show up in the next one.
    void cleanup() {
        control_.reset();
        prompter_.clear();
    }

    void opensOnTheCurrentStock() {
        QCOMPARE(editor_->Label3->text(), control_->currentStock().displayName());
        for (int number = 1; number <= DataFieldCount; ++number)
            QVERIFY(editor_->element(number));
        QCOMPARE(editor_->element(FirstTextElement)->item().text, QStringLiteral("귀하"));
        QVERIFY(fieldList(*editor_).isEmpty());
        // The label size is stored in tenths of a millimetre, turned into twips and then into
        // pixels. For example, 254 tenths are one inch or 1440 twips, which at 15 twips per pixel
        // makes 96 pixels.
        const QSize label(
            qRound(control_->currentStock().labelWidth * TenthMmTwips / editor_->twipsPerPixel()),
            qRound(control_->currentStock().labelHeight * TenthMmTwips / editor_->twipsPerPixel()));
        QCOMPARE(editor_->surface()->size(), label);
        QVERIFY(!control_->stockPanel()->isVisible());
    }

    // A deleted field is offered again at its place in the field order, and placed again by a double-click.
    void deletingAndPlacingFields() {
        // Field 4 is deleted before field 2, so the list can only read "업종", "주소1" if it is sorted
        // by field number and not by the order of deletion.
        for (int number : {4, 2}) {
            // The point lies near the top left corner, away from the right and bottom edges, where
            // a press would start sizing.
            QTest::mouseClick(editor_->element(number), Qt::LeftButton, {}, QPoint(5, 3));
            QCOMPARE(editor_->selection(), number);
            QTest::mouseClick(editor_->cmdDelete, Qt::LeftButton);
        }
        QCOMPARE(fieldList(*editor_), (QStringList{QStringLiteral("업종"), QStringLiteral("주소1")}));
        QVERIFY(!editor_->element(4));

        QListWidgetItem* address = editor_->lstprLbl->item(1);
        // visualItemRect is in viewport coordinates, so the clicks go to the viewport and not to
        // the list widget itself.
        const QRect row = editor_->lstprLbl->visualItemRect(address);
        QTest::mouseClick(editor_->lstprLbl->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(editor_->lstprLbl->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(fieldList(*editor_), QStringList{QStringLiteral("업종")});
        LabelElement* placed = editor_->element(4);
        QVERIFY(placed);
        QCOMPARE(editor_->selection(), 4);
        // A field that is placed again starts from fixed values, not from where it was before: 65
        // twips from the left and top, and 2880 twips or two inches wide.
        QCOMPARE(placed->item().left, 65.f);
        QCOMPARE(placed->item().top, 65.f);
        QCOMPARE(placed->item().width, 2880.f);
        QCOMPARE(placed->item().height, 210.f);

        QTest::mouseClick(editor_->cmdClear, Qt::LeftButton);
        QVERIFY(editor_->elements().isEmpty());
        // Only the data fields come back into the list; the text element that was cleared too is
        // not offered there.
        QCOMPARE(fieldList(*editor_), dataFieldNames());
    }

    // Each command is on only when it has something to act on: placing needs a chosen field, deleting a
    // selection, the font, size, style and colour commands a text or field element, clearing any element.
    void commandsAreOnOnlyWhenTheyAct() {
        // Puts the state of all commands into one string, so a failed comparison shows the whole
        // picture. The format widgets must agree with the font box, otherwise the result is
        // "mixed", which matches none of the expected strings.
        const auto state = [this] {
            const bool formats = editor_->cboFont->isEnabled();
            for (const QWidget* format :
                 QList<const QWidget*>{editor_->cboFontSize, editor_->lblFontColor, editor_->lblColor,
                                       editor_->lblFont.at(0), editor_->lblFont.at(3)})
                if (format->isEnabled() != formats) return QStringLiteral("mixed");
            return QStringLiteral("place %1 delete %2 format %3 clear %4")
                .arg(editor_->cmdPlaceField->isEnabled())
                .arg(editor_->cmdDelete->isEnabled())
                .arg(formats)
                .arg(editor_->cmdClear->isEnabled());
        };
        QCOMPARE(state(), QStringLiteral("place 0 delete 0 format 0 clear 1"));
        QTest::mouseClick(editor_->element(2), Qt::LeftButton, {}, QPoint(5, 3));
        QCOMPARE(state(), QStringLiteral("place 0 delete 1 format 1 clear 1"));
        QVERIFY(editor_->Text2->isReadOnly()); // a field's name is not typed over
        QTest::mouseClick(editor_->cmdDelete, Qt::LeftButton);
        // Deleting leaves nothing selected, so the delete and format commands go off. The field is
        // back in the list, but placing stays off until a row is chosen.
        QCOMPARE(state(), QStringLiteral("place 0 delete 0 format 0 clear 1"));
        const QRect row = editor_->lstprLbl->visualItemRect(editor_->lstprLbl->item(0));
        QTest::mouseClick(editor_->lstprLbl->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(state(), QStringLiteral("place 1 delete 0 format 0 clear 1"));
        QTest::mouseClick(editor_->cmdPlaceField, Qt::LeftButton);
        // The placed field becomes the selection and leaves the list, so placing goes off again
        // while delete and format come on.
        QCOMPARE(editor_->selection(), 2);
        QCOMPARE(state(), QStringLiteral("place 0 delete 1 format 1 clear 1"));
        QTest::mouseClick(editor_->cmdNewText, Qt::LeftButton);
        QVERIFY(!editor_->Text2->isReadOnly());
        QTest::mouseClick(editor_->cmdClear, Qt::LeftButton);
        QCOMPARE(state(), QStringLiteral("place 0 delete 0 format 0 clear 0"));
    }

    // Dragging the middle moves; dragging the right or bottom edge sizes, never below 300 twips.
    void movingAndSizingWithTheMouse() {
        LabelElement* address = editor_->element(4);
        // A copy, since the drags below change the element's own item.
        const TemplateItem before = address->item();
        const double tpp = editor_->twipsPerPixel();
        // The press at (20, 5) and the move to (40, 15) are 20 pixels across and 10 down. At 15
        // twips per pixel that is 300 and 150 twips, and the release must not add to it.
        QTest::mousePress(address, Qt::LeftButton, {}, QPoint(20, 5));
        QTest::mouseMove(address, QPoint(40, 15));
        QTest::mouseRelease(address, Qt::LeftButton, {}, QPoint(40, 15));
        QCOMPARE(address->item().left, float(before.left + 20 * tpp));
        QCOMPARE(address->item().top, float(before.top + 10 * tpp));
        QCOMPARE(address->item().width, before.width);
        QCOMPARE(editor_->Text2->text(), QStringLiteral("주소1"));

        // The last pixel column of the element, where a press takes hold of the right edge.
        // Pulling it 30 pixels to the left narrows the element but must leave its left side alone.
        const int right = address->width() - 1;
        QTest::mousePress(address, Qt::LeftButton, {}, QPoint(right, 3));
        QTest::mouseMove(address, QPoint(right - 30, 3));
        QTest::mouseRelease(address, Qt::LeftButton, {}, QPoint(right - 30, 3));
        QCOMPARE(address->item().width, float(before.width - 30 * tpp));
        QCOMPARE(address->item().left, float(before.left + 20 * tpp));

        QTest::mousePress(address, Qt::LeftButton, {}, QPoint(3, address->height() - 1));
        // Pulls the bottom edge up by 199 pixels, far more than the element can give, so the
        // height stops at the lower limit.
        QTest::mouseMove(address, QPoint(3, address->height() - 200));
        QTest::mouseRelease(address, Qt::LeftButton, {}, QPoint(3, address->height() - 200));
        QCOMPARE(address->item().height, 300.f);
    }

    void fontSizeStyleAndColour() {
        LabelElement* name = editor_->element(1);
        QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(5, 3));
        QCOMPARE(editor_->cboFont->currentText(), name->item().fontName);
        QVERIFY(name->item().bold);

        editor_->cboFontSize->setFocus();
        // Selecting the old size first makes the typed "12" replace it; without that the digits
        // could be added to the text already there. Return then applies the size.
        editor_->cboFontSize->lineEdit()->selectAll();
        QTest::keyClicks(editor_->cboFontSize, QStringLiteral("12"));
        QTest::keyClick(editor_->cboFontSize, Qt::Key_Return);
        QCOMPARE(name->item().fontSize, 12.f);
        // A new font size also sets the height. 12 points are 240 twips and the element gets 270,
        // so the minimum of 300 for dragging does not hold here.
        QCOMPARE(name->item().height, 270.f);

        // The style labels are toggles. The name starts out bold, as checked above, so a click on
        // the first turns bold off, while a click on the third turns underline on.
        QTest::mouseClick(editor_->lblFont.at(0), Qt::LeftButton);
        QTest::mouseClick(editor_->lblFont.at(2), Qt::LeftButton);
        QVERIFY(!name->item().bold);
        QVERIFY(name->item().underline);
        QVERIFY(editor_->lblFont.at(2)->styleSheet().contains(QStringLiteral("#FFC0C0")));

        QTest::mouseClick(editor_->lblFontColor, Qt::LeftButton);
        // The palette is a child of the editor only while it is open, which is why it is looked up
        // after the click and waited for until it has gone.
        auto* palette = editor_->findChild<ColorPalette*>();
        QVERIFY(palette);
        QVERIFY(QTest::qWaitForWindowExposed(palette));
        QTest::mouseClick(palette, Qt::LeftButton, {}, palette->swatch(12).center()); // red
        // Colours are kept with red in the lowest byte, so pure red is 0x0000FF and not 0xFF0000
        // as in Qt's RGB values.
        QCOMPARE(name->item().colour, 0x0000FFu);
        QTRY_VERIFY(!editor_->findChild<ColorPalette*>());

        // The swatch paints its colour on another element.
        QTest::mouseClick(editor_->element(3), Qt::LeftButton, {}, QPoint(5, 3));
        // This click opens no palette: it applies the colour chosen last, here the red picked for
        // the name.
        QTest::mouseClick(editor_->lblColor, Qt::LeftButton);
        QCOMPARE(editor_->element(3)->item().colour, 0x0000FFu);
    }

    void textAndPictureElements() {
        QTest::mouseClick(editor_->cmdNewText, Qt::LeftButton);
        // The layout already has a text element, "귀하", at FirstTextElement, so the new one gets
        // the next number.
        LabelElement* text = editor_->element(FirstTextElement + 1);
        QVERIFY(text);
        QCOMPARE(text->item().text, QStringLiteral("문자를 입력하세요."));
        QCOMPARE(editor_->selection(), FirstTextElement + 1);
        editor_->Text2->clear();
        typeText(editor_->Text2, QStringLiteral("사장님께"));
        QCOMPARE(text->item().text, QStringLiteral("사장님께"));

        // Typing with a field selected leaves the field alone.
        QTest::mouseClick(editor_->element(2), Qt::LeftButton, {}, QPoint(5, 3));
        QTest::keyClicks(editor_->Text2, QStringLiteral("x"));
        QCOMPARE(editor_->element(2)->item().text, QStringLiteral("업종"));

        // An empty file answer stands for a cancelled file choice, after which no picture element
        // may appear.
        prompter_.queueFile(std::nullopt);
        QTest::mouseClick(editor_->cmdNewPicture, Qt::LeftButton);
        QVERIFY(!editor_->element(FirstPictureElement));
        QCOMPARE(prompter_.fileRequests().last().title, QStringLiteral("그림 파일 선택"));

        const QString bmp = home_->filePath(QStringLiteral("logo.bmp"));
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        QVERIFY(logo.save(bmp));
        prompter_.queueFile(bmp);
        QTest::mouseClick(editor_->cmdNewPicture, Qt::LeftButton);
        LabelElement* picture = editor_->element(FirstPictureElement);
        QVERIFY(picture);
        QCOMPARE(picture->item().picture.size(), QSize(40, 20));

        const QList<TemplateItem> items = editor_->store();
        // The stored list runs fields, texts, pictures, whatever order the elements were made in.
        // With one picture at the end, the newest text is the last but one.
        QCOMPARE(items.last().kind, ItemKind::Picture);
        QCOMPARE(items.at(items.size() - 2).text, QStringLiteral("사장님께")); // texts after the fields
        QCOMPARE(items.first().text, QStringLiteral("상호(이름)"));
    }

    // "취소" keeps the layout; "확인" takes the moved element; choosing the stock again drops the edits.
    void cancelKeepsOkTakesReselectDrops() {
        // The pointer from findField leads into the list that currentItems returns, so the value
        // is taken within the same statement and no pointer is kept.
        const float left = findField(control_->currentItems(), QStringLiteral("주소1"))->left;
        const auto drag = [&] {
            // Looked up anew for each drag, because the editor is closed and opened again between
            // the two.
            LabelElement* address = editor_->element(4);
            QTest::mousePress(address, Qt::LeftButton, {}, QPoint(20, 5));
            QTest::mouseMove(address, QPoint(50, 5));
            QTest::mouseRelease(address, Qt::LeftButton, {}, QPoint(50, 5));
        };
        drag();
        QTest::mouseClick(editor_->cmdCancel, Qt::LeftButton);
        QVERIFY(!control_->editorOpen());
        QCOMPARE(findField(control_->currentItems(), QStringLiteral("주소1"))->left, left);

        QTest::mouseClick(control_->editButton(), Qt::LeftButton);
        drag();
        QTest::mouseClick(editor_->cmdOk, Qt::LeftButton);
        QVERIFY(!control_->editorOpen());
        // The drag runs from 20 to 50, so the element moves 30 pixels. The start is still the
        // original left, which shows that nothing of the cancelled drag was added.
        QCOMPARE(findField(control_->currentItems(), QStringLiteral("주소1"))->left,
                 float(left + 30 * editor_->twipsPerPixel()));

        // Row 0 is the current stock, and selecting it again would be no change, so the test goes
        // to row 1 and back to make the stock load afresh.
        control_->stockPanel()->lstLabel->setCurrentRow(1);
        control_->stockPanel()->lstLabel->setCurrentRow(0);
        QCOMPARE(findField(control_->currentItems(), QStringLiteral("주소1"))->left, left);
    }

    // Saving writes the layout into the control's template file; the stock then reloads as saved.
    void savingIntoTheTemplateFile() {
        QTest::mouseClick(editor_->element(5), Qt::LeftButton, {}, QPoint(5, 3));
        QTest::mouseClick(editor_->cmdDelete, Qt::LeftButton);
        QTest::mouseClick(editor_->cmdSave, Qt::LeftButton);
        // Exactly one message may appear, and the editor stays open after saving.
        QCOMPARE(prompter_.shownTexts(), QStringList{QStringLiteral("라벨 디자인 파일에 저장했습니다.")});
        QVERIFY(control_->editorOpen());

        const auto file = readTemplateFile(home_->filePath(QStringLiteral("kestal/kestal.alt")));
        QVERIFY(file);
        QVERIFY(file->problems.isEmpty());
        // Only the section of the stock being edited loses the field; the next stock's section
        // must keep it.
        QVERIFY(!findField(file->sections.at(0).items, QStringLiteral("주소2")));
        QVERIFY(findField(file->sections.at(1).items, QStringLiteral("주소2")));

        // Cancelling after a save does not undo the file: when the stock is loaded again, "주소2" is
        // still missing.
        QTest::mouseClick(editor_->cmdCancel, Qt::LeftButton);
        control_->stockPanel()->lstLabel->setCurrentRow(1);
        control_->stockPanel()->lstLabel->setCurrentRow(0);
        QVERIFY(!findField(control_->currentItems(), QStringLiteral("주소2")));
        QVERIFY(findField(control_->currentItems(), QStringLiteral("주소1")));
    }

private:
    std::unique_ptr<QTemporaryDir> home_;
    // Declared before control_, so that it is destroyed after the control that refers to it.
    tamion::ScriptedPrompter prompter_;
    std::unique_ptr<KestalControl> control_;
    // Not owned; it belongs to the current control_ and is set again by init once the next control
    // has opened its editor.
    LabelEditor* editor_ = nullptr;
};

QTEST_MAIN(KestalEditorTest)
#include "tst_kestal_editor.moc"
