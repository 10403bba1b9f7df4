#pragma once

// One running designer per user: a lock file decides, and the first instance listens on a local socket for
// execute strings sent to it.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <functional>
#include <memory>

namespace drenvik {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `name` names the lock file and the local socket, both in `folder` (default: the user's runtime folder).
    explicit SingleInstance(const QString& name = QStringLiteral("drenvik"), const QString& folder = {});
    ~SingleInstance() override;

    // True when this process is the only instance; then it listens for execute strings.
    bool acquire();
    QString serverName() const { return serverName_; }

    // Each line another process sends; unset, the strings are read and dropped.
    std::function<void(const QString&)> onExecute;

    // Sends execute strings to the running instance; false when none answers.
    static bool send(const QString& serverName, const QStringList& lines);

private:
    void acceptConnection();

    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    bool primary_ = false;
};

} // namespace drenvik
