// The canvas's editing without a window: label twips in, objects out.

#include "EditorFixture.h"
#include "editor/CanvasEditor.h"

#include <QSignalSpy>

using namespace drenvik;
using namespace drenvik::test;

namespace {

// Twips per millimetre. The 90 x 50 mm label is therefore about 5102.4 x 2834.6 twips, the limits
// that clamping works against.
constexpr double Mm = 1440.0 / 25.4;

// A 90 x 50 mm label at 100 %: a frame, a text inside it, a diagonal line and an oval.
struct Canvas {
    AppState state;
    EditorState editor;
    // Must stay below the other two members: they are initialised in order of declaration, and the
    // editor is built from both.
    CanvasEditor edit{state, editor};

    explicit Canvas(QList<DesignObject> objects = {}) {
        state.doc.stock.Width = 90;
        state.doc.stock.Height = 50;
        // 15 twips to a pixel is 1440 twips per inch at 96 pixels per inch.
        state.PixelTwipsX = state.PixelTwipsY = 15;
        state.doc.Objects = objects;
        // Stands in for the postal dialog: it fills in a code and returns true, so the object is
        // made. No completer is set for a plain barcode, and its row in placement() expects that
        // nothing is created.
        edit.setCompleter(otPostalBarcode, [](DesignObject& o) {
            o.Cont = QStringLiteral("110-770");
            return true;
        });
    }
    QList<DesignObject>& objects() { return state.doc.Objects; }
    void drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {}) {
        edit.press(from, Qt::LeftButton, modifiers);
        edit.move(to, Qt::LeftButton);
        edit.release(to, Qt::LeftButton, modifiers);
    }
    // Reads the flags on the objects themselves, so it can be checked against the current index,
    // which is kept separately. The indexes come out in ascending order.
    QList<int> selected() {
        QList<int> indexes;
        for (int i = 0; i < objects().size(); ++i)
            if (objects()[i].Selected) indexes << i;
        return indexes;
    }
};

// Later objects lie on top. The frame spans 100 to 3100 across and 100 to 2100 down and contains
// the text at 500 to 1500 and 500 to 1100. The line falls from (3500, 500) to (4500, 1500), and
// the oval's box runs from (4000, 1800) to (4800, 2600). The points used in the tests are chosen
// from these numbers.
QList<DesignObject> fourObjects() {
    return {makeObject(otRectangle, 100, 100, 3000, 2000), makeObject(otText, 500, 500, 1000, 600),
            makeObject(otLine, 3500, 500, 1000, 1000, 0), makeObject(otOval, 4000, 1800, 800, 800)};
}

QPointF mm(double x, double y) {
    return QPointF(x * Mm, y * Mm);
}

} // namespace

// Every test builds its own Canvas, so no selection, clipboard use or undo state is expected from
// an earlier one.
class TestCanvasEditor : public QObject {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void hitTest_data();
    void hitTest();
    void rectangleSelection_data();
    void rectangleSelection();
    void shiftPressesMakeAGroupWithoutCurrentObject();
    void groupDragStopsAtTheLeftEdge();
    void lockedDesignRefusesMovesButNotArrows();
    void handles_data();
    void handles();
    void handlesSitOnTheBox();
    void arrowKeys_data();
    void arrowKeys();
    void undoSwapsAndNeedsASnapshot();
    void pasteLandsAtTheCorner();
    void deleteKeepsACurrentObject_data();
    void deleteKeepsACurrentObject();
    void zOrderAndNeighbours();
    void cutOnALockedDesignOnlyCopies();
    void insertMenuPlacesInTheMiddle();
};

// For a line the last column is its direction: 0 falls from left to right, 1 rises, 2 is
// horizontal and 3 vertical. Other shapes keep 0.
void TestCanvasEditor::placement_data() {
    QTest::addColumn<int>("tool");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<bool>("created");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<int>("tag");

    QTest::newRow("rectangle") << int(otRectangle) << QPointF(600, 700) << QPointF(2000, 1500) << true
                               << QRectF(600, 700, 1400, 800) << 0;
    QTest::newRow("rectangle dragged up-left") << int(otRectangle) << QPointF(2000, 1500) << QPointF(600, 700)
                                               << true << QRectF(600, 700, 1400, 800) << 0;
    // A box 3 mm wide is refused, while the next row accepts a line of the same extent, as a line
    // may be thin.
    QTest::newRow("3 x 10 mm rectangle is too small")
        << int(otRectangle) << mm(10, 10) << mm(13, 20) << false << QRectF() << 0;
    QTest::newRow("3 x 10 mm line, right and down")
        << int(otLine) << mm(10, 10) << mm(13, 20) << true << QRectF(mm(10, 10), mm(13, 20)) << 0;
    QTest::newRow("line from bottom-right to top-left")
        << int(otLine) << mm(30, 30) << mm(10, 10) << true << QRectF(mm(10, 10), mm(30, 30)) << 0;
    // The box is the same as in the row above, so only the tag records that the line runs the
    // other way.
    QTest::newRow("line from bottom-left to top-right")
        << int(otLine) << mm(10, 30) << mm(30, 10) << true << QRectF(mm(10, 10), mm(30, 30)) << 1;
    // Much wider than high, so it is taken as level, although the box keeps its 5 mm of height.
    // The 3 x 10 mm line above is not steep enough for the same treatment and stays diagonal.
    QTest::newRow("50 x 5 mm line is horizontal")
        << int(otLine) << mm(10, 10) << mm(60, 15) << true << QRectF(mm(10, 10), mm(60, 15)) << 2;
    QTest::newRow("2 x 20 mm line is vertical")
        << int(otLine) << mm(10, 10) << mm(12, 30) << true << QRectF(mm(10, 10), mm(12, 30)) << 3;
    // The end point (120, 70) is pulled back to the label's corner (90, 50), leaving a 10 x 10 mm
    // oval.
    QTest::newRow("drag past the label is clamped")
        << int(otOval) << mm(80, 40) << mm(120, 70) << true << QRectF(mm(80, 40), mm(90, 50)) << 0;
    // Only the start of the drag counts: the size is fixed, so the box runs from 5 to 75 mm across
    // and from 5 to 9 mm down.
    QTest::newRow("postal barcode is 70 x 4 mm")
        << int(otPostalBarcode) << mm(5, 5) << mm(20, 20) << true << QRectF(mm(5, 5), mm(75, 9)) << 0;
    QTest::newRow("barcode creates nothing")
        << int(otBarcode) << mm(5, 5) << mm(20, 20) << false << QRectF() << 0;
}

void TestCanvasEditor::placement() {
    QFETCH(int, tool);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(bool, created);
    QFETCH(QRectF, box);
    QFETCH(int, tag);
    Canvas canvas;
    canvas.editor.setTool(qint16(tool));
    canvas.edit.press(from, Qt::LeftButton, {});
    canvas.edit.move(to, Qt::LeftButton);
    QCOMPARE(canvas.edit.dragMode(), DragMode::Create);
    const Placement placed = canvas.edit.release(to, Qt::LeftButton, {});
    // The tool falls back whether or not the drag made an object.
    QCOMPARE(canvas.editor.CurrentTool(), qint16(0)); // back to the pointer
    QCOMPARE(canvas.objects().size(), created ? 1 : 0);
    QCOMPARE(canvas.state.Modified, created);
    // The barcode row is left out of this check; it is held only to creating nothing and leaving
    // the design unmodified.
    if (tool != otBarcode) QCOMPARE(placed, created ? Placement::Created : Placement::TooSmall);
    if (!created) return;
    const DesignObject& o = canvas.objects()[0];
    QCOMPARE(o.Type, qint16(tool));
    // Rounded on both sides, since the objects store floats and the expected box is in doubles.
    QCOMPARE(QRectF(o.Left, o.Top, o.Width, o.Height).toRect(), box.toRect());
    QCOMPARE(o.Tag, qint16(tag));
    QVERIFY(o.Selected);
    QCOMPARE(canvas.editor.wlCurObj(), 0);
    if (tool == otRoundRect) QCOMPARE(o.Cont, QStringLiteral("20"));
}

void TestCanvasEditor::hitTest_data() {
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("hit");
    QTest::newRow("text over the frame") << QPointF(600, 600) << -1 << 1;
    QTest::newRow("frame outside the text") << QPointF(2000, 1800) << -1 << 0;
    // The frame ends at 100 + 3000 = 3100 and 100 + 2000 = 2100, and a point exactly on that
    // corner still hits.
    QTest::newRow("frame's edge counts") << QPointF(3100, 2100) << -1 << 0;
    // The same point as in the first row, but the current frame now wins over the text above it,
    // so a selected object can be dragged even where another covers it.
    QTest::newRow("the current object first") << QPointF(600, 600) << 0 << 0;
    QTest::newRow("on the line's stroke") << QPointF(4000, 1000) << -1 << 2;
    // 30 twips to the side is about 21 twips from the slanted stroke, still within reach of the
    // mouse.
    QTest::newRow("near the line's stroke") << QPointF(4030, 1000) << -1 << 2;
    // At 4400 across, the stroke is at 1400 down, so the point at 600 is far from it even though
    // it is inside the box.
    QTest::newRow("inside the line's box, off its stroke") << QPointF(4400, 600) << -1 << -1;
    QTest::newRow("the oval above the line's box") << QPointF(4300, 1900) << -1 << 3;
    QTest::newRow("nothing") << QPointF(5000, 200) << -1 << -1;
}

void TestCanvasEditor::hitTest() {
    QFETCH(QPointF, point);
    QFETCH(int, current);
    QFETCH(int, hit);
    Canvas canvas(fourObjects());
    canvas.edit.selectOnly(current);
    QCOMPARE(canvas.edit.hitTest(point), hit);
}

void TestCanvasEditor::rectangleSelection_data() {
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("group");
    // The rectangle ends exactly on the corner of the oval's box. Contact with the box is enough,
    // although the curve itself is nowhere near.
    QTest::newRow("touching a corner")
        << QPointF(5000, 2800) << QPointF(4800, 2600) << QList<int>{3} << 3 << false;
    // Starts just outside the frame's corner at (3100, 2100), since a press on the frame would
    // drag it instead. Overlapping is enough, and of the two objects touched the lower index
    // becomes current.
    QTest::newRow("right to left across two")
        << QPointF(3300, 2200) << QPointF(1400, 1000) << QList<int>{0, 1} << 0 << true;
    QTest::newRow("empty area") << QPointF(3200, 2200) << QPointF(3400, 2700) << QList<int>{} << -1 << false;
}

void TestCanvasEditor::rectangleSelection() {
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QList<int>, selected);
    QFETCH(int, current);
    QFETCH(bool, group);
    Canvas canvas(fourObjects());
    canvas.drag(from, to);
    QCOMPARE(canvas.selected(), selected);
    QCOMPARE(canvas.editor.wlCurObj(), current);
    QCOMPARE(canvas.editor.MultiSelect(), group);
    QVERIFY(!canvas.state.Modified); // selecting changes nothing
}

// Unlike a selection rectangle over several objects, Shift presses leave no current object, so no
// handles are shown. The frame under the first point stays unselected because the text lies on top
// of it.
void TestCanvasEditor::shiftPressesMakeAGroupWithoutCurrentObject() {
    Canvas canvas(fourObjects());
    for (QPointF point : {QPointF(600, 600), QPointF(4300, 1900)}) {
        canvas.edit.press(point, Qt::LeftButton, Qt::ShiftModifier);
        canvas.edit.release(point, Qt::LeftButton, Qt::ShiftModifier);
    }
    QCOMPARE(canvas.selected(), (QList<int>{1, 3}));
    QCOMPARE(canvas.editor.wlCurObj(), -1);
    QVERIFY(canvas.editor.MultiSelect());
    QVERIFY(!canvas.edit.handlesShown());
}

void TestCanvasEditor::groupDragStopsAtTheLeftEdge() {
    Canvas canvas(fourObjects());
    canvas.edit.selectOnly(1);
    canvas.edit.addToSelection(3);
    // The pointer asks for 2600 twips to the left, but the text has only 500 before the edge, so
    // both members move 500: the text to 0 and the oval from 4000 to 3500. The 100 twips down are
    // applied in full.
    canvas.drag(QPointF(600, 600), QPointF(-2000, 700)); // a member drags the group
    QCOMPARE(canvas.objects()[1].Left, 0.f);
    QCOMPARE(canvas.objects()[1].Top, 600.f);
    QCOMPARE(canvas.objects()[3].Left, 3500.f); // the spacing is kept
    QCOMPARE(canvas.objects()[3].Top, 1900.f);
    QCOMPARE(canvas.objects()[0].Left, 100.f); // not selected
    QVERIFY(canvas.state.Modified);
    QCOMPARE(canvas.selected(), (QList<int>{1, 3}));
}

void TestCanvasEditor::lockedDesignRefusesMovesButNotArrows() {
    Canvas canvas(fourObjects());
    canvas.edit.DesignLocked = true;
    // The lock stops the move but not the selection made by the press, which is why the arrow key
    // further down acts on the text: 500 + 57 = 557.
    canvas.drag(QPointF(600, 600), QPointF(1600, 1600));
    QCOMPARE(canvas.objects()[1].Left, 500.f);
    // The point is the text's bottom-right corner, where handle 6 sits, so it is the lock that
    // refuses it.
    QVERIFY(!canvas.edit.pressHandle(6, QPointF(1500, 1100)));
    canvas.edit.deleteSelected();
    QCOMPARE(canvas.objects().size(), 4);
    QVERIFY(canvas.edit.arrowKey(Qt::Key_Right, false));
    QCOMPARE(canvas.objects()[1].Left, 557.f);
}

// Handles are numbered anticlockwise from the top-right corner: 0 to 2 along the top, 3 on the
// left, 4 to 6 along the bottom and 7 on the right.
void TestCanvasEditor::handles_data() {
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPointF>("by");
    QTest::addColumn<QRectF>("box");
    // The text at 500, 500, 1000 x 600.
    QTest::newRow("0 top-right") << 0 << QPointF(200, -100) << QRectF(500, 400, 1200, 700);
    // A handle in the middle of a side follows one axis only: the 300 across is ignored, and the
    // 100 down takes the top to 600 and the height to 500.
    QTest::newRow("1 top") << 1 << QPointF(300, 100) << QRectF(500, 600, 1000, 500);
    QTest::newRow("2 top-left") << 2 << QPointF(-100, -200) << QRectF(400, 300, 1100, 800);
    QTest::newRow("3 left") << 3 << QPointF(250, 50) << QRectF(750, 500, 750, 600);
    QTest::newRow("4 bottom-left") << 4 << QPointF(100, 100) << QRectF(600, 500, 900, 700);
    QTest::newRow("5 bottom") << 5 << QPointF(-40, -200) << QRectF(500, 500, 1000, 400);
    QTest::newRow("6 bottom-right") << 6 << QPointF(300, 400) << QRectF(500, 500, 1300, 1000);
    QTest::newRow("7 right") << 7 << QPointF(-500, 0) << QRectF(500, 500, 500, 600);
    // The top follows the pointer to 500 + 900 = 1400, past the bottom at 1100; the height stops
    // at 0 instead of becoming -300.
    QTest::newRow("top dragged below the bottom") << 1 << QPointF(0, 900) << QRectF(500, 1400, 1000, 0);
    // The far edges stop at the label's size in whole twips, 5102 and 2835, so the box becomes
    // 4602 x 2335.
    QTest::newRow("bottom-right past the corner")
        << 6 << QPointF(9000, 9000) << QRectF(500, 500, std::round(90 * Mm) - 500, std::round(50 * Mm) - 500);
}

void TestCanvasEditor::handles() {
    QFETCH(int, handle);
    QFETCH(QPointF, by);
    QFETCH(QRectF, box);
    Canvas canvas(fourObjects());
    canvas.edit.selectOnly(1);
    const QPointF centre = canvas.edit.handleRects(QRectF(500, 500, 1000, 600))[handle].center();
    QCOMPARE(canvas.edit.handleAt(centre), handle);
    QVERIFY(canvas.edit.pressHandle(handle, centre));
    // Two moves check that each one is measured from the box at the press; adding them up would
    // give one and a half times the distance.
    canvas.edit.moveHandle(centre + by / 2);
    canvas.edit.moveHandle(centre + by);
    QVERIFY(canvas.edit.releaseHandle());
    const DesignObject& o = canvas.objects()[1];
    QCOMPARE(QRectF(o.Left, o.Top, o.Width, o.Height), box);
    QVERIFY(canvas.state.Modified);
    // The whole drag is one step, so a single undo goes back to the original width and not to the
    // halfway box.
    canvas.edit.undo();
    QCOMPARE(canvas.objects()[1].Width, 1000.f);
}

void TestCanvasEditor::handlesSitOnTheBox() {
    Canvas canvas(fourObjects());
    canvas.state.ViewScale = 2; // handles keep their size on the screen
    canvas.edit.selectOnly(1);
    const auto rects = canvas.edit.handleRects(QRectF(500, 500, 1000, 600));
    // Handle 0 is a 45-twip square centred on the top-right corner, at 500 + 1000 = 1500 across
    // and 500 down.
    QCOMPARE(rects[0], QRectF(1500 - 22.5, 500 - 22.5, 45, 45));
    QCOMPARE(rects[5].center(), QPointF(1000, 1100));
    QCOMPARE(canvas.edit.handleAt(QPointF(1000, 1100)), 5);
    QCOMPARE(canvas.edit.handleAt(QPointF(1000, 800)), -1);
    canvas.objects()[1].Type = otPostalBarcode; // cannot be resized
    QVERIFY(!canvas.edit.pressHandle(5, QPointF(1000, 1100)));
    // The press was refused, so this release has no drag to finish and must not mark the design as
    // modified.
    canvas.edit.releaseHandle();
    QVERIFY(!canvas.state.Modified);
}

void TestCanvasEditor::arrowKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QList<double>>("lefts");
    QTest::addColumn<QList<double>>("tops");
    // Two selected objects: one at 10/10 mm (10 x 5 mm) and one whose right edge is 2 mm from the label's.
    const double nearRight = 90 * Mm - 2 * Mm - 10 * Mm;
    // The second object starts at 78 mm, 2 mm short of the edge. A plain step of 57 twips, about 1
    // mm, fits in that gap.
    QTest::newRow("right") << int(Qt::Key_Right) << false << QList<double>{10 * Mm + 57, nearRight + 57}
                           << QList<double>{10 * Mm, 20 * Mm};
    // A Ctrl step is 285 twips, about 5 mm, but the second object has only 2 mm left. Both
    // therefore move 2 mm, from 10 to 12 and from 78 to 80, and keep their distance.
    QTest::newRow("ctrl right stops at the edge")
        << int(Qt::Key_Right) << true << QList<double>{12 * Mm, 80 * Mm} << QList<double>{10 * Mm, 20 * Mm};
    QTest::newRow("ctrl up") << int(Qt::Key_Up) << true << QList<double>{10 * Mm, nearRight}
                             << QList<double>{10 * Mm - 285, 20 * Mm - 285};
    QTest::newRow("left") << int(Qt::Key_Left) << false << QList<double>{10 * Mm - 57, nearRight - 57}
                          << QList<double>{10 * Mm, 20 * Mm};
}

void TestCanvasEditor::arrowKeys() {
    QFETCH(int, key);
    QFETCH(bool, ctrl);
    QFETCH(QList<double>, lefts);
    QFETCH(QList<double>, tops);
    Canvas canvas({makeObject(otRectangle, float(10 * Mm), float(10 * Mm), float(10 * Mm), float(5 * Mm)),
                   makeObject(otOval, float(78 * Mm), float(20 * Mm), float(10 * Mm), float(5 * Mm)),
                   makeObject(otOval, 0, 0, 500, 500)});
    canvas.edit.selectOnly(0);
    canvas.edit.addToSelection(1);
    QVERIFY(canvas.edit.arrowKey(Qt::Key(key), ctrl));
    for (int i = 0; i < 2; ++i) {
        // Compared as whole twips, because the expected values are doubles and the stored ones
        // floats.
        QCOMPARE(qRound(canvas.objects()[i].Left), qRound(lefts[i]));
        QCOMPARE(qRound(canvas.objects()[i].Top), qRound(tops[i]));
    }
    QCOMPARE(canvas.objects()[2].Left, 0.f);
    QVERIFY(canvas.state.Modified);
}

void TestCanvasEditor::undoSwapsAndNeedsASnapshot() {
    Canvas canvas(fourObjects());
    // Counts the changes of the modified flag, so that one drag can be shown to report exactly
    // one.
    QSignalSpy modified(&canvas.state.session(), &Session::modifiedChanged);
    QVERIFY(!canvas.edit.canUndo());
    canvas.edit.undo(); // nothing to undo: the objects stay
    QCOMPARE(canvas.objects().size(), 4);
    QVERIFY(!canvas.state.Modified);

    canvas.drag(QPointF(600, 600), QPointF(1600, 1100));
    QCOMPARE(canvas.objects()[1].Left, 1500.f);
    QCOMPARE(modified.size(), 1);
    QVERIFY(canvas.edit.canUndo());
    canvas.edit.undo();
    QCOMPARE(canvas.objects()[1].Left, 500.f);
    // Undo leaves nothing selected, although the text was selected by the drag that it takes back.
    QVERIFY(canvas.selected().isEmpty());
    canvas.edit.undo(); // a second undo redoes
    QCOMPARE(canvas.objects()[1].Left, 1500.f);
}

void TestCanvasEditor::pasteLandsAtTheCorner() {
    Canvas canvas({makeObject(otRectangle, float(10 * Mm), float(20 * Mm), 500, 500),
                   makeObject(otOval, float(30 * Mm), float(40 * Mm), 500, 500),
                   makeObject(otLine, float(50 * Mm), float(60 * Mm), 500, 0, 2)});
    QVERIFY(!canvas.edit.canPaste());
    canvas.edit.paste(); // an empty clipboard adds nothing
    QCOMPARE(canvas.objects().size(), 3);
    canvas.edit.selectAll();
    canvas.edit.copySelected();
    QVERIFY(canvas.edit.canPaste());
    canvas.edit.paste();
    QCOMPARE(canvas.objects().size(), 6);
    // The whole twips taken off every copy: the least left, 566.93, gives 567 and the least top,
    // 1133.86, gives 1134. Both belong to the first object here.
    const double a = std::round(10 * Mm), b = std::round(20 * Mm);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(canvas.objects()[3 + i].Left, float(canvas.objects()[i].Left - a));
        QCOMPARE(canvas.objects()[3 + i].Top, float(canvas.objects()[i].Top - b));
        QCOMPARE(canvas.objects()[3 + i].Type, canvas.objects()[i].Type);
    }
    // The copies are not selected after a paste, and the originals no longer are either.
    QVERIFY(canvas.selected().isEmpty());
    // Pasting again adds no further offset, so the new copies must equal the previous ones in
    // every compared member.
    canvas.edit.paste(); // lands on the same place again
    QCOMPARE(canvas.objects().size(), 9);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(canvas.objects()[6 + i], canvas.objects()[3 + i]);
}

void TestCanvasEditor::deleteKeepsACurrentObject_data() {
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("current");
    // After index 2 goes, the next object moves down into its place and becomes current. In the
    // other row nothing follows, so the new last object, index 3, is chosen.
    QTest::newRow("index 2 of 5") << 2 << 2;
    QTest::newRow("the last") << 4 << 3;
}

void TestCanvasEditor::deleteKeepsACurrentObject() {
    QFETCH(int, deleted);
    QFETCH(int, current);
    QList<DesignObject> five;
    for (int i = 0; i < 5; ++i)
        five << makeObject(otRectangle, float(100 * i), 0, 300, 300);
    Canvas canvas(five);
    canvas.edit.selectOnly(deleted);
    canvas.edit.deleteSelected();
    QCOMPARE(canvas.objects().size(), 4);
    QCOMPARE(canvas.editor.wlCurObj(), current);
    QCOMPARE(canvas.selected(), QList<int>{current});
    // The objects start at 0, 100, 200, 300 and 400, so the current one must be at 300 in both
    // rows.
    QCOMPARE(canvas.objects()[current].Left, 300.f); // the former index 3 either way
}

void TestCanvasEditor::zOrderAndNeighbours() {
    Canvas canvas(fourObjects());
    canvas.edit.selectOnly(3);
    QVERIFY(!canvas.edit.canBringToFront());
    canvas.edit.selectOnly(0);
    QVERIFY(!canvas.edit.canSendToBack());
    // False brings the object to the front, the end of the list, and true further down sends it to
    // the back. The selection follows the object, from index 0 to 3 and back again.
    canvas.edit.zOrder(false);
    QCOMPARE(canvas.objects()[3].Type, qint16(otRectangle));
    QCOMPARE(canvas.editor.wlCurObj(), 3);
    canvas.edit.zOrder(true);
    QCOMPARE(canvas.objects()[0].Type, qint16(otRectangle));
    // The objects that were passed over keep their order among themselves.
    QCOMPARE(canvas.objects()[1].Type, qint16(otText));
    QCOMPARE(canvas.editor.wlCurObj(), 0);

    canvas.edit.selectOnly(3);
    canvas.edit.selectNeighbour(true); // wraps
    QCOMPARE(canvas.editor.wlCurObj(), 0);
    canvas.edit.selectOnly(-1);
    // With no current object, stepping backwards starts from the last one.
    canvas.edit.selectNeighbour(false);
    QCOMPARE(canvas.editor.wlCurObj(), 3);
    QCOMPARE(canvas.selected(), QList<int>{3});

    canvas.edit.selectAll();
    QCOMPARE(canvas.selected(), (QList<int>{0, 1, 2, 3}));
    QVERIFY(canvas.editor.MultiSelect());
}

void TestCanvasEditor::cutOnALockedDesignOnlyCopies() {
    Canvas canvas(fourObjects());
    canvas.edit.DesignLocked = true;
    canvas.edit.selectOnly(2);
    QVERIFY(!canvas.edit.canDelete());
    // The lock keeps the line in place, but the cut has still copied it, as the paste after
    // unlocking shows. The line's left of 3500 is already whole, so the copy lands exactly at 0.
    canvas.edit.cut();
    QCOMPARE(canvas.objects().size(), 4);
    canvas.edit.DesignLocked = false;
    canvas.edit.paste();
    QCOMPARE(canvas.objects().size(), 5);
    QCOMPARE(canvas.objects()[4].Left, 0.f);
    QCOMPARE(canvas.objects()[4].Type, qint16(otLine));
    canvas.edit.selectOnly(1);
    canvas.edit.cut();
    QCOMPARE(canvas.objects().size(), 4);
    // The text at index 1 is gone, so the line moves up from index 2.
    QCOMPARE(canvas.objects()[1].Type, qint16(otLine));
}

void TestCanvasEditor::insertMenuPlacesInTheMiddle() {
    Canvas canvas;
    QCOMPARE(canvas.edit.insert(otOval), Placement::Created);
    // Read only before the next insert, since adding to the list can move its elements.
    const DesignObject& oval = canvas.objects()[0];
    QCOMPARE(qRound(oval.Left), qRound(30 * Mm));
    QCOMPARE(qRound(oval.Width), qRound(30 * Mm));
    // The oval takes the middle third: 30 of the 90 mm across, and a top at 50 / 3, about 16.7 mm.
    QCOMPARE(qRound(oval.Top), qRound(50 * Mm / 3));
    QCOMPARE(canvas.edit.insert(otPostalBarcode), Placement::Created);
    // The postal barcode goes to the bottom right instead: 90 - 75 = 15 mm across and 50 - 9 = 41
    // mm down, which leaves 5 mm beside and below its 70 x 4 mm.
    QCOMPARE(qRound(canvas.objects()[1].Left), qRound(15 * Mm));
    QCOMPARE(qRound(canvas.objects()[1].Top), qRound(41 * Mm));
    QCOMPARE(canvas.editor.wlCurObj(), 1);
    QCOMPARE(canvas.editor.CurrentTool(), qint16(0));
}

QTEST_MAIN(TestCanvasEditor)
#include "tst_canvas_editor.moc"
