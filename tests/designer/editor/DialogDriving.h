#pragma once

// Driving the editor's dialogs as a user does: clicks, typing, choices in closed combo boxes, and answering
// the modal dialog that opens next.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace drenvik::test {

inline void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Runs `answer` on the modal dialog that opens next, once the event loop shows it; a dialog the answer
// leaves open (a failed check) is closed so the test goes on.
inline void whenModalOpens(std::function<void(QWidget*)> answer) {
    QTimer::singleShot(0, qApp, [answer = std::move(answer)] {
        QPointer<QWidget> dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        answer(dialog);
        if (dialog && dialog->isVisible()) qobject_cast<QDialog*>(dialog.data())->reject();
    });
}

// Types at the caret; Hangul has no key codes of its own, so each character comes as a key press carrying it,
// as an input method hands composed text over.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Replaces the box's text by typing.
inline void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeText(edit, text);
}

// Picks an entry of a closed combo box with the arrow keys.
inline void choose(QComboBox* combo, const QString& text) {
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int step = 0; step < combo->count() && combo->currentText() != text; ++step)
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), text);
}

} // namespace drenvik::test
