#pragma once

// One running designer per user: a lock file decides, and the first instance listens on a local socket for
// what other programs ask of it (the messages of InstanceMessages.h).

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <memory>

namespace drenvik {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `name` names the lock file and the local socket, both in `folder` (default: the session's runtime
    // folder, else "tamion-runtime" in the user's cache folder). The folder is made private (mode 0700); one
    // that another user owns or that is a link is never used.
    explicit SingleInstance(const QString& name = QStringLiteral("drenvik"), const QString& folder = {});
    ~SingleInstance() override;

    // True when this process is the only instance; then it listens for execute strings. False as well when
    // the folder could not be made private.
    bool acquire();
    QString serverName() const { return serverName_; }

    // Sends messages (lines without their line end) to the running instance; false when none answers.
    static bool send(const QString& serverName, const QList<QByteArray>& messages);

signals:
    // The text of an execute message, as sent (empty or unknown strings too: the receiver judges them).
    void executeReceived(const QString& text);
    // The local file an open message names.
    void openRequested(const QString& path);

private:
    void acceptConnection();
    void receive(const QByteArray& line);

    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    bool primary_ = false;
    bool private_ = false;
};

} // namespace drenvik
