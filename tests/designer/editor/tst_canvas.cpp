// The design canvas driven as a user drives it: mouse and keys on the real widgets, at 50 % and 200 %.

#include "DialogDriving.h"
#include "EditorFixture.h"
#include "editor/BorderArea.h"
#include "editor/DesignCanvas.h"
#include "editor/PropertyBand.h"
#include "editor/frmBarcode.h"
#include "editor/frmPostCodeTool.h"
#include "render/BarcodeSymbology.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>

using namespace drenvik;
using namespace drenvik::test;

namespace {

// Twips per millimetre, about 56.69. A place such as 10 mm is therefore 566.93 twips, not a whole
// number, which is why objects hold fractions.
constexpr double Mm = 1440.0 / 25.4;

// The tests aim at fixed spots in this layout. The rectangle covers 10 to 20 mm across and 20 to
// 25 mm down, the oval 30 to 40 and 20 to 28, and the line runs from 50 to 70 at 30 mm down. So
// (15, 22) hits the rectangle, (35, 24) the oval and (85, 5) nothing; moving an object here means
// checking those points.
DesignDocument canvasDesign() {
    DesignDocument design;
    design.stock.Name = QStringLiteral("시험 라벨");
    design.stock.Width = 90;
    design.stock.Height = 50;
    design.stock.PageWidth = 210;
    design.stock.PageHeight = 297;
    design.Objects = {makeObject(otRectangle, float(10 * Mm), float(20 * Mm), float(10 * Mm), float(5 * Mm)),
                      makeObject(otOval, float(30 * Mm), float(20 * Mm), float(10 * Mm), float(8 * Mm)),
                      makeObject(otLine, float(50 * Mm), float(30 * Mm), float(20 * Mm), 0, 2)};
    design.Objects[1].Tag2 = design.Objects[0].Tag2 = 1;
    return design;
}

// The canvas of a design window at a view ratio, with pixel positions from label millimetres.
struct CanvasWindow : DesignWindowFixture {
    // Setting the combo's text does not zoom by itself, so the ratio is applied explicitly. The
    // events are then processed so that the canvas has settled before a test asks for pixel
    // positions.
    CanvasWindow(const QString& path, const QString& ratio, QSize size = {1000, 700})
        : DesignWindowFixture(path, size) {
        window->cboReduce()->setEditText(ratio);
        window->wlApplyViewRatio(true);
        QApplication::processEvents();
    }
    DesignCanvas* canvas() { return window->picWork(); }
    // Goes from millimetres to twips to a whole pixel. The rounding is up to half a pixel, so
    // results that come from a mouse position are compared within pixelTwips().
    QPoint at(double xMm, double yMm) { return canvas()->toPixels(QPointF(xMm * Mm, yMm * Mm)).toPoint(); }
    // This is the live list, not a copy: a test that compares before and after must copy it first,
    // and should index it afresh after adding or deleting objects.
    QList<DesignObject>& objects() { return state.doc.Objects; }
    // Moves in two steps, so the canvas handles an intermediate position before the final one, as
    // in a real drag. The modifiers go with the press and the release only.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(canvas(), Qt::LeftButton, modifiers, from);
        QTest::mouseMove(canvas(), (from + to) / 2);
        QTest::mouseMove(canvas(), to);
        QTest::mouseRelease(canvas(), Qt::LeftButton, modifiers, to);
    }
    void click(QPoint at, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(canvas(), Qt::LeftButton, modifiers, at);
    }
    // One screen pixel in label twips: how exactly a mouse position can name a place.
    double pixelTwips() const { return state.PixelTwipsX; }
};

// Gives null when no modal dialog is open or when the open one is of another type.
template <typename Dialog> Dialog* activeDialog() {
    return qobject_cast<Dialog*>(QApplication::activeModalWidget());
}

void clickButton(QWidget* dialog, const char* name) {
    auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The band's position and size of the current object, millimetres.
QRectF bandBox(frmDesign& window) {
    // The pattern must match the label's wording and spacing exactly, including the three spaces
    // before the size. It has no minus sign, so a negative position does not match.
    static const QRegularExpression numbers(
        QStringLiteral("위치 ([0-9.]+), ([0-9.]+) mm   크기 ([0-9.]+) × ([0-9.]+) mm"));
    const auto match = numbers.match(window.propertyBand()->lblPosition()->text());
    // An unmatched label gives an empty rectangle, which then fails the caller's comparison.
    if (!match.hasMatch()) return {};
    return QRectF(match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3).toDouble(),
                  match.captured(4).toDouble());
}

} // namespace

// Each test opens its own window on the design written once in initTestCase. Only
// saveAfterEditReloads issues the save command, and it writes a separate file, so the shared one
// stays as the others expect.
class TestCanvas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void drawRectangle_data();
    void drawRectangle();
    void dragGroup_data();
    void dragGroup();
    void resizeByCorner_data();
    void resizeByCorner();
    void arrowKeysThenUndoTwice_data();
    void arrowKeysThenUndoTwice();
    void copyPasteLandsAtTheCorner();
    void editCommandsFollowTheSelection();
    void tooSmallBoxShowsTheMessage();
    void saveAfterEditReloads();
    void barcodeToolOpensTheDialogAndDoubleClickEdits();
    void postalBarcodeInsertAndEdit();
    void postalDialogOnAFieldList();
    void selectNextScrollsIntoView();
    void bandFollowsTheDrag();

private:
    // Set in initTestCase and kept for the life of the test object, because path_ names a file
    // written through it.
    std::unique_ptr<EditorHome> home_;
    QString path_;
};

void TestCanvas::initTestCase() {
    home_ = std::make_unique<EditorHome>();
    path_ = home_->writeDesign(QStringLiteral("canvas.ald"), canvasDesign());
}

// These rows also serve the group drag, the corner resize and the arrow keys. One screen pixel
// stands for four times as many twips at 50% as at 200%, so both coarse and fine mouse positions
// are covered.
void TestCanvas::drawRectangle_data() {
    QTest::addColumn<QString>("ratio");
    QTest::newRow("50%") << QStringLiteral("50%");
    QTest::newRow("200%") << QStringLiteral("200%");
}

void TestCanvas::drawRectangle() {
    QFETCH(QString, ratio);
    CanvasWindow f(path_, ratio);
    f.window->command(QStringLiteral("keyRect"))->trigger();
    QCOMPARE(f.window->editorState().CurrentTool(), qint16(otRectangle));
    f.drag(f.at(20, 35), f.at(45, 45));
    // A new object is appended, so with three in the design it gets index 3, on top of the others.
    QCOMPARE(f.objects().size(), 4);
    const DesignObject& made = f.objects()[3];
    QCOMPARE(made.Type, qint16(otRectangle));
    QVERIFY(std::abs(made.Left - 20 * Mm) <= f.pixelTwips());
    QVERIFY(std::abs(made.Top - 35 * Mm) <= f.pixelTwips());
    // The width depends on two mouse positions, each off by up to half a pixel, so together they
    // can be off by one whole pixel.
    QVERIFY(std::abs(made.Width - 25 * Mm) <= f.pixelTwips());
    QVERIFY(std::abs(made.Height - 10 * Mm) <= f.pixelTwips());
    QCOMPARE(f.window->editorState().wlCurObj(), 3);
    QVERIFY(f.window->command(QStringLiteral("keyPointer"))->isChecked()); // the tool falls back
    QVERIFY(f.state.Modified);
}

void TestCanvas::dragGroup_data() {
    drawRectangle_data();
}

void TestCanvas::dragGroup() {
    QFETCH(QString, ratio);
    CanvasWindow f(path_, ratio);
    f.click(f.at(15, 22));
    f.click(f.at(35, 24), Qt::ShiftModifier);
    QVERIFY(f.window->editorState().MultiSelect());
    // A copy, since the drag changes the live list in place.
    const QList<DesignObject> before = f.objects();
    // The drag starts on the oval, one member of the group, and must carry the rectangle along: 5
    // mm right and 10 mm up takes the rectangle from (10, 20) to (15, 10).
    f.drag(f.at(35, 24), f.at(40, 14));
    for (int i : {0, 1}) {
        QVERIFY(std::abs(f.objects()[i].Left - (before[i].Left + 5 * Mm)) <= f.pixelTwips());
        QVERIFY(std::abs(f.objects()[i].Top - (before[i].Top - 10 * Mm)) <= f.pixelTwips());
    }
    // Both members get the same offset, so the distance between them is compared without the pixel
    // tolerance used for their positions.
    QCOMPARE(f.objects()[1].Left - f.objects()[0].Left, before[1].Left - before[0].Left);
    QCOMPARE(f.objects()[2], before[2]);
}

void TestCanvas::resizeByCorner_data() {
    drawRectangle_data();
}

void TestCanvas::resizeByCorner() {
    QFETCH(QString, ratio);
    CanvasWindow f(path_, ratio);
    f.click(f.at(15, 22));
    QCOMPARE(f.window->editorState().wlCurObj(), 0);
    const QPoint corner = f.at(20, 25); // the bottom-right handle
    QCOMPARE(QColor(f.canvas()->grab().toImage().pixel(corner)),
             QColor(0, 0, 192)); // blue, apart from the ink
    // Moving over the handle without a button must already change the cursor.
    QTest::mouseMove(f.canvas(), corner);
    QCOMPARE(f.canvas()->cursor().shape(), Qt::SizeFDiagCursor);
    f.drag(corner, f.at(30, 40));
    const DesignObject& resized = f.objects()[0];
    // The opposite corner does not come from the mouse, so it is held to one twip instead of a
    // pixel. The new size is the distance from it to the pointer: 30 - 10 = 20 mm wide and 40 - 20
    // = 20 mm high.
    QVERIFY(std::abs(resized.Left - 10 * Mm) <= 1);
    QVERIFY(std::abs(resized.Top - 20 * Mm) <= 1);
    QVERIFY(std::abs(resized.Width - 20 * Mm) <= f.pixelTwips());
    QVERIFY(std::abs(resized.Height - 20 * Mm) <= f.pixelTwips());
}

void TestCanvas::arrowKeysThenUndoTwice_data() {
    drawRectangle_data();
}

void TestCanvas::arrowKeysThenUndoTwice() {
    QFETCH(QString, ratio);
    CanvasWindow f(path_, ratio);
    f.click(f.at(35, 24));
    // Remembered before any key: a plain arrow adds 57 twips, about 1 mm, and Ctrl makes it five
    // such steps, 285 twips.
    const float left = f.objects()[1].Left, top = f.objects()[1].Top;
    QAction* undo = f.window->command(QStringLiteral("mnuUndo"));
    // The click only selected the oval, and selecting leaves nothing to undo.
    QVERIFY(!undo->isEnabled());
    QTest::keyClick(f.canvas(), Qt::Key_Right);
    QCOMPARE(f.objects()[1].Left, left + 57);
    QTest::keyClick(f.canvas(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(f.objects()[1].Top, top + 5 * 57);
    QVERIFY(undo->isEnabled());
    undo->trigger();
    QCOMPARE(f.objects()[1].Top, top); // one level: the last step
    QCOMPARE(f.objects()[1].Left, left + 57);
    // With a single level, undo swaps the current state with the kept one, so the second undo
    // brings the Ctrl+Down step back instead of going on to the earlier Right step.
    undo->trigger();
    QCOMPARE(f.objects()[1].Top, top + 5 * 57);
}

void TestCanvas::copyPasteLandsAtTheCorner() {
    CanvasWindow f(path_, QStringLiteral("100%"));
    f.window->command(QStringLiteral("mnuSelAll"))->trigger();
    // Selecting alone does not make paste available; something must have been copied first.
    QVERIFY(!f.window->command(QStringLiteral("mnuPaste"))->isEnabled());
    f.window->command(QStringLiteral("keyCopy"))->trigger();
    QVERIFY(f.window->command(QStringLiteral("mnuPaste"))->isEnabled());
    f.window->command(QStringLiteral("mnuPaste"))->trigger();
    QCOMPARE(f.objects().size(), 6);
    // The top-left one at the label's corner (its position less the whole twips of it).
    QCOMPARE(f.objects()[3].Left, f.objects()[0].Left - std::round(f.objects()[0].Left));
    // The rectangle's top is 20 mm, or 1133.86 twips; taking off the rounded 1134 leaves -0.14.
    // That is why the next check allows just under one twip around the corner.
    QCOMPARE(f.objects()[3].Top, f.objects()[0].Top - std::round(f.objects()[0].Top));
    QVERIFY(std::abs(f.objects()[3].Left) < 1 && std::abs(f.objects()[3].Top) < 1);
    // The other copies move by the same amount, so the line keeps its 40 mm across and 10 mm down
    // from the rectangle.
    QCOMPARE(f.objects()[5].Left - f.objects()[3].Left, f.objects()[2].Left - f.objects()[0].Left);
    QCOMPARE(f.objects()[5].Top - f.objects()[3].Top, f.objects()[2].Top - f.objects()[0].Top);
}

void TestCanvas::editCommandsFollowTheSelection() {
    CanvasWindow f(path_, QStringLiteral("100%"));
    const auto enabled = [&](const char* name) {
        return f.window->command(QString::fromLatin1(name))->isEnabled();
    };
    f.click(f.at(85, 5)); // beside every object
    // With nothing selected, the commands that act on an object are off, while selecting and
    // inserting stay available.
    QVERIFY(!enabled("mnuCut") && !enabled("mnuCopy") && !enabled("mnuDelete") && !enabled("keyZOrderF"));
    QVERIFY(enabled("mnuSelAll") && enabled("keySelNext") && enabled("mnuInsert3") && enabled("keyRect"));
    QVERIFY(enabled("keyPicture") && enabled("mnuInsert1"));
    QVERIFY(enabled("keyBarCode") && enabled("mnuInsert2") && enabled("keyPostCode") &&
            enabled("mnuInsert7"));
    f.click(f.at(15, 22));
    QVERIFY(enabled("mnuCut") && enabled("keyCopy") && enabled("mnuDelete") && enabled("keyZOrderF"));
    // The rectangle is index 0 and already at the back, so it can only go forward.
    QVERIFY(!enabled("keyZOrderB"));
    f.window->command(QStringLiteral("mnuLock"))->trigger();
    QVERIFY(!enabled("mnuDelete"));
    // The key goes to the window itself, so the lock has to hold for the shortcut as well as for
    // the disabled menu entry.
    QTest::keyClick(f.window.get(), Qt::Key_Delete);
    QCOMPARE(f.objects().size(), 3);
    // The same command unlocks again, after which delete works.
    f.window->command(QStringLiteral("mnuLock"))->trigger();
    f.window->command(QStringLiteral("mnuDelete"))->trigger();
    QCOMPARE(f.objects().size(), 2);
    QCOMPARE(f.objects()[0].Type, qint16(otOval)); // moved up into the deleted place, now current
    QCOMPARE(f.window->editorState().wlCurObj(), 0);
}

void TestCanvas::tooSmallBoxShowsTheMessage() {
    CanvasWindow f(path_, QStringLiteral("100%"));
    f.window->command(QStringLiteral("keyOval"))->trigger();
    // The drag is 10 mm high but only 2 mm wide, and one short side is enough for the canvas to
    // refuse it with a message.
    f.drag(f.at(60, 5), f.at(62, 15));
    QCOMPARE(f.objects().size(), 3);
    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown()[0].title, QStringLiteral("개체영역 오류"));
    QCOMPARE(
        f.prompter.shown()[0].text,
        QStringLiteral("새로 생성하려하는 개체의 영역이 너무 작습니다.\r\n개체영역을 좀 더 크게 하십시요"));
    QVERIFY(!f.state.Modified);
}

void TestCanvas::saveAfterEditReloads() {
    // Uses its own file, because saving to the shared one would change what the other tests open.
    const QString path = home_->writeDesign(QStringLiteral("edited.ald"), canvasDesign());
    QList<DesignObject> edited;
    {
        CanvasWindow f(path, QStringLiteral("100%"));
        f.window->command(QStringLiteral("keyLine"))->trigger();
        f.drag(f.at(5, 45), f.at(25, 40));
        f.click(f.at(15, 22));
        QTest::keyClick(f.canvas(), Qt::Key_Left);
        // Brings the rectangle to the end of the list, so the saved file has to keep the new order
        // as well as the drawn line and the moved position.
        f.window->command(QStringLiteral("mnuZOrderF"))->trigger();
        f.window->command(QStringLiteral("mnuSave"))->trigger();
        QVERIFY(!f.state.Modified);
        // Copied while the window still exists; the block then closes it, so the comparison below
        // rests on the file alone.
        edited = f.objects();
    }
    QCOMPARE(edited.size(), 4);
    // The click left the rectangle selected. That belongs to the editing session, so it is cleared
    // before comparing with what the file gives.
    for (DesignObject& o : edited)
        o.Selected = false;
    QCOMPARE(readDesignFile(path).Objects, edited);
}

void TestCanvas::barcodeToolOpensTheDialogAndDoubleClickEdits() {
    CanvasWindow f(path_, QStringLiteral("100%"));
    // Cancelled: nothing is made.
    f.window->command(QStringLiteral("keyBarCode"))->trigger();
    // The release at the end of the drag opens the dialog and blocks, so the answer must be queued
    // before the drag starts.
    QTimer::singleShot(0, [] { activeDialog<frmBarcode>()->reject(); });
    f.drag(f.at(20, 35), f.at(45, 48));
    QCOMPARE(f.objects().size(), 3);
    QVERIFY(!f.state.Modified);

    // The tool is chosen again because a finished drag goes back to the pointer, even when it made
    // nothing.
    f.window->command(QStringLiteral("keyBarCode"))->trigger();
    QTimer::singleShot(0, [] {
        auto* dialog = activeDialog<frmBarcode>();
        QVERIFY(dialog != nullptr);
        dialog->cboSymbology()->setCurrentIndex(dialog->cboSymbology()->findText(QStringLiteral("QR Code")));
        typeInto(dialog->txtValue(), QStringLiteral("TAMION-7"));
        clickButton(dialog, "cmdOk");
    });
    f.drag(f.at(20, 35), f.at(45, 48));
    QCOMPARE(f.objects().size(), 4);
    QCOMPARE(f.objects()[3].Type, qint16(otBarcode));
    QCOMPARE(barcodeSettings(f.objects()[3]).symbology, BarcodeSymbology::QrCode);
    QCOMPARE(f.objects()[3].Cont, QStringLiteral("TAMION-7"));
    QCOMPARE(f.window->editorState().wlCurObj(), 3);
    QVERIFY(f.window->command(QStringLiteral("mnuObjEdit"))->isEnabled());

    // A double click on it opens the dialog on its settings; the change can be undone.
    QString shownValue;
    // Capturing the local by reference works because the double click does not return until the
    // dialog has closed, so the variable is filled by the time it is compared.
    QTimer::singleShot(0, [&shownValue] {
        auto* dialog = activeDialog<frmBarcode>();
        QVERIFY(dialog != nullptr);
        shownValue = dialog->txtValue()->text();
        dialog->cboSymbology()->setCurrentIndex(dialog->cboSymbology()->findText(QStringLiteral("Code 128")));
        clickButton(dialog, "cmdOk");
    });
    // The point (30, 40) lies inside the new barcode, which spans 20 to 45 mm across and 35 to 48
    // mm down.
    QTest::mouseDClick(f.canvas(), Qt::LeftButton, {}, f.at(30, 40));
    QCOMPARE(shownValue, QStringLiteral("TAMION-7"));
    QCOMPARE(barcodeSettings(f.objects()[3]).symbology, BarcodeSymbology::Code128);
    // Editing through the dialog counts as one step, so one undo brings back the old symbology.
    f.window->command(QStringLiteral("mnuUndo"))->trigger();
    QCOMPARE(barcodeSettings(f.objects()[3]).symbology, BarcodeSymbology::QrCode);
}

void TestCanvas::postalBarcodeInsertAndEdit() {
    CanvasWindow f(path_, QStringLiteral("100%"));
    // The insert command opens the dialog without a drag. The lambda takes the window along to
    // read its prompter while the dialog is still open.
    QTimer::singleShot(0, [&f] {
        auto* dialog = activeDialog<frmPostCodeTool>();
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("우편바코드 입력"));
        QVERIFY(dialog->optPostCode()->isChecked());
        QVERIFY(!dialog->optField()->isEnabled()); // no list linked
        clickButton(dialog, "cmdOk");              // an empty box is refused, the dialog stays
        QCOMPARE(f.prompter.shownTexts(), QStringList{QStringLiteral("입력된 우편번호가 없습니다.")});
        QVERIFY(dialog->isVisible());
        typeInto(dialog->txtPostCode(), QStringLiteral("110-770"));
        clickButton(dialog, "cmdOk");
    });
    f.window->command(QStringLiteral("mnuInsert7"))->trigger();
    QCOMPARE(f.objects().size(), 4);
    const DesignObject& made = f.objects()[3];
    QCOMPARE(made.Type, qint16(otPostalBarcode));
    QCOMPARE(made.Cont, QStringLiteral("110-770"));
    QCOMPARE(made.Width, float(70 * f.state.MmTwipsX)); // 70 x 4 mm at the bottom-right corner
    QCOMPARE(made.Height, float(4 * f.state.MmTwipsY));
    // The right edge lands at 15 + 70 = 85 mm, which leaves 5 mm to the edge of the 90 mm label.
    QCOMPARE(made.Left, float((90 - 75) * f.state.MmTwipsX));

    // The object edit command: a cancel changes nothing, a new code is kept.
    f.state.setModified(false);
    QTimer::singleShot(0, [] { clickButton(activeDialog<frmPostCodeTool>(), "cmdCancel"); });
    f.window->command(QStringLiteral("mnuObjEdit"))->trigger();
    // The modified flag was cleared just before, so it would show any change made in spite of the
    // cancel.
    QVERIFY(!f.state.Modified);
    QTimer::singleShot(0, [] {
        auto* dialog = activeDialog<frmPostCodeTool>();
        QCOMPARE(dialog->txtPostCode()->text(), QStringLiteral("110-770"));
        typeInto(dialog->txtPostCode(), QStringLiteral("03154"));
        clickButton(dialog, "cmdOk");
    });
    f.window->command(QStringLiteral("mnuObjEdit"))->trigger();
    QCOMPARE(f.objects()[3].Cont, QStringLiteral("03154"));
    QVERIFY(f.state.Modified);
}

void TestCanvas::postalDialogOnAFieldList() {
    tamion::ScriptedPrompter prompter;
    const QStringList fields{QStringLiteral("이름"), QStringLiteral("우편번호"), QStringLiteral("주소")};
    {
        // The postal dialog writes a field token without a closing brace, unlike the "{#...}" of
        // the barcode dialog, and must recognise that form when it opens.
        frmPostCodeTool dialog(QStringLiteral("{#우편번호"), fields, prompter);
        QVERIFY(dialog.optField()->isChecked());
        QCOMPARE(dialog.value(), QStringLiteral("{#우편번호")); // 확인 without a choice keeps the field
        QVERIFY(dialog.txtPostCode()->text().isEmpty());
    }
    QTimer::singleShot(0, [] {
        auto* dialog = activeDialog<frmPostCodeTool>();
        QVERIFY(dialog->optPostCode()->isChecked());
        // The list takes the keyboard even while the typed code is the chosen option. End goes to
        // the last field, 주소, so the returned token is "{#주소".
        dialog->cboTextField()->setFocus();
        QTest::keyClick(dialog->cboTextField(), Qt::Key_End); // choosing a field chooses its option
        QVERIFY(dialog->optField()->isChecked());
        clickButton(dialog, "cmdOk");
    });
    QCOMPARE(GetPostCode(QStringLiteral("110-770"), fields, prompter),
             std::optional(QStringLiteral("{#주소")));
}

void TestCanvas::selectNextScrollsIntoView() {
    CanvasWindow f(path_, QStringLiteral("200%"), QSize(560, 600)); // the label is wider than the view
    QScrollBar* bar = f.window->hscBorder();
    QVERIFY(bar->isEnabled());
    f.click(f.at(35, 24));
    // The oval ends at 40 mm and is in view already, so clicking it must not scroll.
    QCOMPARE(bar->value(), 0);
    f.window->command(QStringLiteral("keySelNext"))->trigger(); // the line, 50 to 70 mm across
    QCOMPARE(f.window->editorState().wlCurObj(), 2);
    // Taken once in the border's coordinates, which stay put; the canvas moves beneath it, so
    // object positions are mapped again after each scroll.
    const QRect visible = f.window->picBorder()->contentsRect();
    const QRect line(f.canvas()->mapTo(f.window->picBorder(), f.at(50, 30)),
                     f.canvas()->mapTo(f.window->picBorder(), f.at(70, 30)));
    // The right end is taken one pixel further in, so a line that ends exactly at the edge of the
    // view still counts as visible.
    QVERIFY2(visible.contains(line.topLeft()) && visible.contains(line.bottomRight() - QPoint(1, 0)),
             qPrintable(QStringLiteral("scrolled to %1").arg(bar->value())));
    f.window->command(QStringLiteral("keySelNext"))->trigger(); // back to the first, at 10 mm
    QVERIFY(visible.contains(f.canvas()->mapTo(f.window->picBorder(), f.at(10, 20))));
    // Arrow keys keep the moved object in view.
    f.window->command(QStringLiteral("keySelPrev"))->trigger();
    // Stepping back from the first object wraps round to the line, so the keys below move the line
    // again.
    const int before = bar->value();
    // Fifteen Ctrl steps of 285 twips would be about 75 mm, far more than the 20 mm between the
    // line and the label's right edge, so the line is taken as far right as it can go.
    for (int i = 0; i < 15; ++i)
        QTest::keyClick(f.canvas(), Qt::Key_Right, Qt::ControlModifier);
    QVERIFY(bar->value() > before);
    const DesignObject& moved = f.objects()[2];
    const QPointF right = f.canvas()->toPixels(QPointF(moved.Left + moved.Width, moved.Top));
    QVERIFY(visible.contains(f.canvas()->mapTo(f.window->picBorder(), right.toPoint() - QPoint(1, 0))));
}

void TestCanvas::bandFollowsTheDrag() {
    CanvasWindow f(path_, QStringLiteral("200%"));
    f.click(f.at(15, 22));
    QCOMPARE(bandBox(*f.window), QRectF(10, 20, 10, 5));
    QTest::mousePress(f.canvas(), Qt::LeftButton, {}, f.at(15, 22));
    QTest::mouseMove(f.canvas(), f.at(20, 25));
    QTest::mouseMove(f.canvas(), f.at(25, 30));
    // Read while the button is still down: moving from (15, 22) to (25, 30) shifts the rectangle
    // by 10 and 8 mm, from (10, 20) to (20, 28).
    const QRectF moving = bandBox(*f.window);
    QVERIFY2(std::abs(moving.left() - 20) < 0.2 && std::abs(moving.top() - 28) < 0.2,
             qPrintable(f.window->propertyBand()->lblPosition()->text()));
    QTest::mouseRelease(f.canvas(), Qt::LeftButton, {}, f.at(25, 30));
    // The band shows one decimal, so the stored position is rounded to tenths before the two are
    // compared.
    const auto tenths = [](double mm) { return std::round(mm * 10) / 10; };
    QCOMPARE(bandBox(*f.window).topLeft(), QPointF(tenths(f.objects()[0].Left / f.state.MmTwipsX),
                                                   tenths(f.objects()[0].Top / f.state.MmTwipsY)));
    // A handle drag shows the size as it goes.
    QTest::mousePress(f.canvas(), Qt::LeftButton, {}, f.at(30, 33));
    // After the move the rectangle spans 20 to 30 mm across and 28 to 33 mm down, so the press
    // above took its bottom-right handle; pulling it to 35 mm should show a width of 15.
    QTest::mouseMove(f.canvas(), f.at(35, 38));
    QVERIFY2(std::abs(bandBox(*f.window).width() - 15) < 0.2,
             qPrintable(f.window->propertyBand()->lblPosition()->text()));
    QTest::mouseRelease(f.canvas(), Qt::LeftButton, {}, f.at(35, 38));
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
