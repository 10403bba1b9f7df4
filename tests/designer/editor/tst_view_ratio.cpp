/*
 * Checks how a design window's view ratio is set from two places: the editable scale box and the
 * modal ratio dialog. The box tests enter a text, apply it and then compare the box,
 * state.ViewScale, the canvas width and the messages shown, so a change that reaches one of them
 * but not the others fails. The dialog is tested on its own with a scripted prompter, then inside
 * a window, where its accepted result takes the same path as an entry in the box. There the answer
 * has to be queued before the command is triggered, because the command blocks while the dialog is
 * open.
 */
#include "EditorFixture.h"
#include "document/Geometry.h"
#include "editor/DesignCanvas.h"
#include "editor/ViewRatio.h"
#include "editor/frmReduceRatio.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

using namespace drenvik;
using namespace drenvik::test;

namespace {
const QString NotANumber = QStringLiteral("입력하신 값이 숫자가 아닙니다.\r\n다시 입력하십시요");
const QString OutOfRange = QStringLiteral("보기 비율은 25%에서 200%까지의 값만 지정할 수 있습니다.");

// Runs `action` on the modal ratio dialog once it is open.
void whenRatioDialogOpens(const std::function<void(frmReduceRatio&)>& action) {
    // The command that opens the dialog returns only after it closes, so this zero timer is queued
    // first and fires inside the dialog's event loop. The action is captured by copy because this
    // function has returned by then. A failed QVERIFY in here leaves only the lambda, not the test
    // function.
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<frmReduceRatio*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        action(*dialog);
    });
}
} // namespace

class TestViewRatio : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void entryInTheScaleBox_data();
    void entryInTheScaleBox();
    void ratioDialogPreselects_data();
    void ratioDialogPreselects();
    void ratioDialogRefusesOtherValuesNotAboveZero();
    void ratioDialogResultGoesThroughTheScaleBox_data();
    void ratioDialogResultGoesThroughTheScaleBox();
    void closingLeavesATypedRatioUnapplied();

private:
    std::unique_ptr<EditorHome> home_;
    QString samplePath_;
};

void TestViewRatio::initTestCase() {
    home_ = std::make_unique<EditorHome>();
    samplePath_ = home_->writeDesign(QStringLiteral("sample.ald"), sampleDesign());
}

void TestViewRatio::entryInTheScaleBox_data() {
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("typed"); // Enter in the box, else chosen from its list
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<float>("viewScale");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("150 and Enter") << "150" << true << "150%" << 1.5f << QString() << QString();
    QTest::newRow("200% and Enter") << "200%" << true << "200%" << 2.f << QString() << QString();
    QTest::newRow("25 and Enter") << "25" << true << "25%" << 0.25f << QString() << QString();
    // A number outside the range does not keep the old 50%: both the box and the view fall back to
    // 100%.
    QTest::newRow("300% out of range")
        << "300%" << true << "100%" << 1.f << OutOfRange << QStringLiteral("보기 비율 지정 오류");
    QTest::newRow("24 out of range") << "24" << true << "100%" << 1.f << OutOfRange
                                     << QStringLiteral("보기 비율 지정 오류");
    // A text that is no number leaves the view at the 0.5 set beforehand, and the box keeps the
    // text as typed.
    QTest::newRow("letters change nothing")
        << "abc" << true << "abc" << 0.5f << NotANumber << QStringLiteral("비율 입력 오류");
    // Zero raises no range message, unlike 24: the box shows 0% while the view goes to scale 1.
    QTest::newRow("0 means 100%") << "0" << true << "0%" << 1.f << QString() << QString();
    QTest::newRow("75% chosen from the list") << "75%" << false << "75%" << 0.75f << QString() << QString();
}

void TestViewRatio::entryInTheScaleBox() {
    QFETCH(QString, entered);
    QFETCH(bool, typed);
    QFETCH(QString, boxText);
    QFETCH(float, viewScale);
    QFETCH(QString, message);
    QFETCH(QString, title);
    DesignWindowFixture f(samplePath_);
    // Starting from 50% tells an untouched view (0.5) apart from one reset to 100% (1.0).
    f.window->cboReduce()->setEditText(QStringLiteral("50%"));
    f.window->wlApplyViewRatio(false);
    QCOMPARE(f.state.ViewScale, 0.5f);
    QCOMPARE(f.window->picWork()->width(), 170);

    QComboBox* box = f.window->cboReduce();
    if (typed) {
        // The selection makes the typed keys replace the 50% instead of being added to it.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), entered);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    } else {
        box->setEditText(entered);
        f.window->wlApplyViewRatio(false);
    }
    QCOMPARE(box->currentText(), boxText);
    QCOMPARE(f.state.ViewScale, viewScale);
    // The width is worked out from the expected scale, not from the state; at 0.5 the same formula
    // gives the 170 checked above.
    QCOMPARE(f.window->picWork()->width(), roundHalfEven(90 * f.state.MmTwipsX * viewScale / 15));
    if (message.isEmpty()) {
        QVERIFY(f.prompter.shown().isEmpty());
    } else {
        QCOMPARE(f.prompter.shown().size(), 1);
        QCOMPARE(f.prompter.shown()[0].text, message);
        QCOMPARE(f.prompter.shown()[0].title, title);
    }
}

void TestViewRatio::ratioDialogPreselects_data() {
    QTest::addColumn<float>("viewScale");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("boxEnabled");
    QTest::newRow("100%") << 1.f << 0 << "100%" << false;
    QTest::newRow("150%") << 1.5f << 1 << "150%" << false;
    QTest::newRow("25%") << 0.25f << 5 << "25%" << false;
    // 1.3f is stored slightly below 1.3, yet the label, the box and reduceRatio() must all come
    // out as 130.
    QTest::newRow("other: 130%") << 1.3f << 6 << "130%" << true;
}

void TestViewRatio::ratioDialogPreselects() {
    QFETCH(float, viewScale);
    QFETCH(int, option);
    QFETCH(QString, current);
    QFETCH(bool, boxEnabled);
    tamion::ScriptedPrompter prompter;
    frmReduceRatio dialog(viewScale, prompter);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("비율 입력"));
    QVERIFY(dialog.option(option)->isChecked());
    QCOMPARE(dialog.lblReduceRatio()->text(), current);
    QCOMPARE(dialog.txtReduceRatio()->isEnabled(), boxEnabled);
    if (boxEnabled) QCOMPARE(dialog.txtReduceRatio()->text(), current);
    QCOMPARE(dialog.reduceRatio(), current.chopped(1).toInt());
}

void TestViewRatio::ratioDialogRefusesOtherValuesNotAboveZero() {
    tamion::ScriptedPrompter prompter;
    frmReduceRatio dialog(1, prompter);
    dialog.option(6)->click();
    QVERIFY(dialog.txtReduceRatio()->isEnabled());
    dialog.txtReduceRatio()->setText(QStringLiteral("0"));
    // The slot is called without exec(), so result() keeps its initial Rejected when the value is
    // refused.
    dialog.cmdOk_Click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected)); // still open
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.shown()[0].text, NotANumber);
    QCOMPARE(prompter.shown()[0].title, QStringLiteral("숫자 입력 오류"));
    // The refused 0 is replaced by 100, without a percent sign, and the dialog can be used again
    // at once.
    QCOMPARE(dialog.txtReduceRatio()->text(), QStringLiteral("100"));

    dialog.txtReduceRatio()->setText(QStringLiteral("130"));
    QCOMPARE(dialog.lblReduceRatio()->text(), QStringLiteral("130%"));
    dialog.cmdOk_Click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.reduceRatio(), 130);
    QCOMPARE(prompter.shown().size(), 1);
}

void TestViewRatio::ratioDialogResultGoesThroughTheScaleBox_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<float>("viewScale");
    QTest::addColumn<int>("messages");
    QTest::newRow("200%") << 2 << QString() << "200%" << 2.f << 0;
    QTest::newRow("other 120") << 6 << "120"
                               << "120%" << 1.2f << 0;
    // The dialog itself accepts 250, since it is above zero; the range check comes when the result
    // is applied through the box, which gives the one message and 100%.
    QTest::newRow("other 250 is out of range") << 6 << "250"
                                               << "100%" << 1.f << 1;
}

void TestViewRatio::ratioDialogResultGoesThroughTheScaleBox() {
    QFETCH(int, option);
    QFETCH(QString, other);
    QFETCH(QString, boxText);
    QFETCH(float, viewScale);
    QFETCH(int, messages);
    DesignWindowFixture f(samplePath_);
    whenRatioDialogOpens([option, other](frmReduceRatio& dialog) {
        dialog.option(option)->click();
        if (!other.isEmpty()) dialog.txtReduceRatio()->setText(other);
        dialog.cmdOk_Click();
    });
    // Returns once the queued action has closed the dialog, so the results can be compared right
    // away.
    f.window->command("mnuReduce")->trigger();
    QCOMPARE(f.window->cboReduce()->currentText(), boxText);
    QCOMPARE(f.state.ViewScale, viewScale);
    QCOMPARE(f.prompter.shown().size(), messages);
}

// A ratio typed without Enter is left when the window goes; the box then loses the focus, which must not
// reach the window any more.
void TestViewRatio::closingLeavesATypedRatioUnapplied() {
    DesignWindowFixture f(samplePath_);
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QLineEdit* edit = f.window->cboReduce()->lineEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("150%"));
    QCOMPARE(f.state.ViewScale, 1.f);
    // The window is destroyed while its edit still has the focus and holds unapplied text. The
    // state belongs to the fixture and outlives the window, so it can still be read; `edit` must
    // not be used after this.
    f.window.reset();
    QCOMPARE(f.state.ViewScale, 1.f);
    QVERIFY(f.prompter.shown().isEmpty());
}

QTEST_MAIN(TestViewRatio)
#include "tst_view_ratio.moc"
