#include "document/session/SingleInstance.h"

#include "document/session/InstanceMessages.h"

#include <QDir>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace drenvik {

namespace {

// A peer that is not this user's own process (the folder and socket modes already keep others out).
bool foreignPeer(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
           peer.uid != ::geteuid();
}

// A folder only this user can enter: made 0700 when missing, a real folder (no link) the user owns, its mode
// narrowed to 0700.
bool makePrivate(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    ::mkdir(path.constData(), 0700);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    return (info.st_mode & 077) == 0 || ::chmod(path.constData(), 0700) == 0;
}

// The session's runtime folder when it has a private one; otherwise a private folder in the user's own cache
// folder. Never a fixed name in the shared temporary folder, where another user could take it first.
QString defaultLockFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && makePrivate(runtime)) return runtime;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QDir().mkpath(cache);
    return QDir(cache).filePath(QStringLiteral("tamion-runtime"));
}

QString userTag() {
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
    return user.isEmpty() ? QStringLiteral("user") : user;
}

} // namespace

SingleInstance::SingleInstance(const QString& name, const QString& folder) {
    const QString lockFolder = folder.isEmpty() ? defaultLockFolder() : folder;
    QDir().mkpath(QFileInfo(lockFolder).absolutePath());
    private_ = makePrivate(lockFolder);
    const QString base = QDir(lockFolder).filePath(QStringLiteral("tamion-%1-%2").arg(name, userTag()));
    // A full path, so the socket lives beside the lock in the user's own runtime folder.
    serverName_ = base + QStringLiteral(".socket");
    lock_ = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    lock_->setStaleLockTime(0); // a lock whose process is gone is taken over
}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
    if (primary_) lock_->unlock();
}

bool SingleInstance::acquire() {
    if (primary_) return true;
    if (!private_ || !lock_->tryLock(0)) return false;
    primary_ = true;
    QLocalServer::removeServer(serverName_); // a socket left by a crashed instance
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    server_->listen(serverName_);
    return true;
}

void SingleInstance::acceptConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (foreignPeer(*socket)) {
            qCWarning(instanceLog) << "connection of another user refused";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto reader = std::make_shared<MessageReader>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader] {
            reader->feed(socket->readAll(), [this](const QByteArray& message) { receive(message); });
        });
    }
}

void SingleInstance::receive(const QByteArray& line) {
    const std::optional<InstanceMessage> message = readInstanceMessage(line);
    if (!message) return;
    if (message->topic == InstanceMessage::Topic::Execute)
        emit executeReceived(message->text);
    else
        emit openRequested(message->text);
}

bool SingleInstance::send(const QString& serverName, const QList<QByteArray>& messages) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(1000)) return false;
    for (const QByteArray& message : messages)
        socket.write(message + '\n');
    socket.flush();
    const bool written = socket.waitForBytesWritten(1000) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return written;
}

} // namespace drenvik
