#pragma once

// Driving the control's modal windows as a user does: answering the next one that opens, and dropping a
// drag onto a widget.

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace kestal::test {

// Runs `step` on the next modal window that opens (waiting up to ten seconds), so a test answers it.
inline void onNextModal(const std::function<void(QWidget*)>& step) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, step, tries] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && ++*tries < 500) return;
        timer->stop();
        timer->deleteLater();
        if (modal) step(modal);
    });
    timer->start();
}

// A drag of `type` entering `target` and dropped there, as a drop reaches the widget under the mouse.
inline void dropOn(QWidget* target, const QString& type, const QByteArray& payload) {
    QMimeData data;
    data.setData(type, payload);
    const QPoint centre = target->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

} // namespace kestal::test
