#include "editor/ScanProgress.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProgressDialog>
#include <QThread>
#include <memory>

namespace drenvik {

AcquireResult scanWithProgress(const QString& device, const QString& path, QWidget* parent, QString* error) {
    std::atomic_bool cancel{false};
    AcquireResult result = AcquireResult::Failed;
    QString why;
    QProgressDialog progress(QStringLiteral("스캐너에서 그림을 가져오고 있습니다..."), QStringLiteral("취소"),
                             0, 100, parent);
    progress.setObjectName(QStringLiteral("scanProgress"));
    progress.setWindowTitle(QStringLiteral("스캔"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    QObject::connect(&progress, &QProgressDialog::canceled, [&cancel] { cancel = true; });

    // Progress reaches the dialog through its own event queue; events left when it is gone are dropped.
    const auto report = [&progress](double share) {
        QMetaObject::invokeMethod(
            &progress, [&progress, share] { progress.setValue(int(share * 100)); }, Qt::QueuedConnection);
    };
    std::unique_ptr<QThread> worker(
        QThread::create([&] { result = acquireToFile(device, path, cancel, report, &why); }));
    worker->start();
    progress.show();
    // The window's events run while the scan does; polling cannot miss an end that comes early.
    while (!worker->wait(QDeadlineTimer(15)))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 15);
    if (error) *error = why;
    return result;
}

} // namespace drenvik
