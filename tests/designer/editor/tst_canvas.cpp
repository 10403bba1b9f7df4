// The design canvas driven as a user drives it: mouse and keys on the real widgets, at 50 % and 200 %.

#include "EditorFixture.h"
#include "editor/DesignCanvas.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

using namespace drenvik;
using namespace drenvik::test;

namespace {

constexpr double Mm = 1440.0 / 25.4;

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
    CanvasWindow(const QString& path, const QString& ratio) : DesignWindowFixture(path) {
        window->cboReduce()->setEditText(ratio);
        window->wlApplyViewRatio(true);
        QApplication::processEvents();
    }
    DesignCanvas* canvas() { return window->picWork(); }
    QPoint at(double xMm, double yMm) { return canvas()->toPixels(QPointF(xMm * Mm, yMm * Mm)).toPoint(); }
    QList<DesignObject>& objects() { return state.doc.Objects; }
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

} // namespace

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

private:
    std::unique_ptr<EditorHome> home_;
    QString path_;
};

void TestCanvas::initTestCase() {
    home_ = std::make_unique<EditorHome>();
    path_ = home_->writeDesign(QStringLiteral("canvas.ald"), canvasDesign());
}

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
    QCOMPARE(f.objects().size(), 4);
    const DesignObject& made = f.objects()[3];
    QCOMPARE(made.Type, qint16(otRectangle));
    QVERIFY(std::abs(made.Left - 20 * Mm) <= f.pixelTwips());
    QVERIFY(std::abs(made.Top - 35 * Mm) <= f.pixelTwips());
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
    const QList<DesignObject> before = f.objects();
    f.drag(f.at(35, 24), f.at(40, 14));
    for (int i : {0, 1}) {
        QVERIFY(std::abs(f.objects()[i].Left - (before[i].Left + 5 * Mm)) <= f.pixelTwips());
        QVERIFY(std::abs(f.objects()[i].Top - (before[i].Top - 10 * Mm)) <= f.pixelTwips());
    }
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
    QTest::mouseMove(f.canvas(), corner);
    QCOMPARE(f.canvas()->cursor().shape(), Qt::SizeFDiagCursor);
    f.drag(corner, f.at(30, 40));
    const DesignObject& resized = f.objects()[0];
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
    const float left = f.objects()[1].Left, top = f.objects()[1].Top;
    QAction* undo = f.window->command(QStringLiteral("mnuUndo"));
    QVERIFY(!undo->isEnabled());
    QTest::keyClick(f.canvas(), Qt::Key_Right);
    QCOMPARE(f.objects()[1].Left, left + 57);
    QTest::keyClick(f.canvas(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(f.objects()[1].Top, top + 5 * 57);
    QVERIFY(undo->isEnabled());
    undo->trigger();
    QCOMPARE(f.objects()[1].Top, top); // one level: the last step
    QCOMPARE(f.objects()[1].Left, left + 57);
    undo->trigger();
    QCOMPARE(f.objects()[1].Top, top + 5 * 57);
}

void TestCanvas::copyPasteLandsAtTheCorner() {
    CanvasWindow f(path_, QStringLiteral("100%"));
    f.window->command(QStringLiteral("mnuSelAll"))->trigger();
    QVERIFY(!f.window->command(QStringLiteral("mnuPaste"))->isEnabled());
    f.window->command(QStringLiteral("keyCopy"))->trigger();
    QVERIFY(f.window->command(QStringLiteral("mnuPaste"))->isEnabled());
    f.window->command(QStringLiteral("mnuPaste"))->trigger();
    QCOMPARE(f.objects().size(), 6);
    // The top-left one at the label's corner (its position less the whole twips of it).
    QCOMPARE(f.objects()[3].Left, f.objects()[0].Left - std::round(f.objects()[0].Left));
    QCOMPARE(f.objects()[3].Top, f.objects()[0].Top - std::round(f.objects()[0].Top));
    QVERIFY(std::abs(f.objects()[3].Left) < 1 && std::abs(f.objects()[3].Top) < 1);
    QCOMPARE(f.objects()[5].Left - f.objects()[3].Left, f.objects()[2].Left - f.objects()[0].Left);
    QCOMPARE(f.objects()[5].Top - f.objects()[3].Top, f.objects()[2].Top - f.objects()[0].Top);
}

void TestCanvas::editCommandsFollowTheSelection() {
    CanvasWindow f(path_, QStringLiteral("100%"));
    const auto enabled = [&](const char* name) {
        return f.window->command(QString::fromLatin1(name))->isEnabled();
    };
    f.click(f.at(85, 5)); // beside every object
    QVERIFY(!enabled("mnuCut") && !enabled("mnuCopy") && !enabled("mnuDelete") && !enabled("keyZOrderF"));
    QVERIFY(enabled("mnuSelAll") && enabled("keySelNext") && enabled("mnuInsert3") && enabled("keyRect"));
    QVERIFY(!enabled("keyPicture") && !enabled("mnuInsert7")); // their dialogs are not part of the canvas
    f.click(f.at(15, 22));
    QVERIFY(enabled("mnuCut") && enabled("keyCopy") && enabled("mnuDelete") && enabled("keyZOrderF"));
    QVERIFY(!enabled("keyZOrderB"));
    f.window->command(QStringLiteral("mnuLock"))->trigger();
    QVERIFY(!enabled("mnuDelete"));
    QTest::keyClick(f.window.get(), Qt::Key_Delete);
    QCOMPARE(f.objects().size(), 3);
    f.window->command(QStringLiteral("mnuLock"))->trigger();
    f.window->command(QStringLiteral("mnuDelete"))->trigger();
    QCOMPARE(f.objects().size(), 2);
    QCOMPARE(f.objects()[0].Type, qint16(otOval)); // moved up into the deleted place, now current
    QCOMPARE(f.window->editorState().wlCurObj(), 0);
}

void TestCanvas::tooSmallBoxShowsTheMessage() {
    CanvasWindow f(path_, QStringLiteral("100%"));
    f.window->command(QStringLiteral("keyOval"))->trigger();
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
    const QString path = home_->writeDesign(QStringLiteral("edited.ald"), canvasDesign());
    QList<DesignObject> edited;
    {
        CanvasWindow f(path, QStringLiteral("100%"));
        f.window->command(QStringLiteral("keyLine"))->trigger();
        f.drag(f.at(5, 45), f.at(25, 40));
        f.click(f.at(15, 22));
        QTest::keyClick(f.canvas(), Qt::Key_Left);
        f.window->command(QStringLiteral("mnuZOrderF"))->trigger();
        f.window->command(QStringLiteral("mnuSave"))->trigger();
        QVERIFY(!f.state.Modified);
        edited = f.objects();
    }
    QCOMPARE(edited.size(), 4);
    for (DesignObject& o : edited)
        o.Selected = false;
    QCOMPARE(readDesignFile(path).Objects, edited);
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
