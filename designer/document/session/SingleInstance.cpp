#include "document/session/SingleInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace drenvik {

namespace {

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
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                const QString line = QString::fromUtf8(socket->readLine()).trimmed();
                if (!line.isEmpty()) emit executeReceived(line);
            }
        });
    }
}

bool SingleInstance::send(const QString& serverName, const QStringList& lines) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(1000)) return false;
    for (const QString& line : lines)
        socket.write(line.toUtf8() + '\n');
    socket.flush();
    const bool written = socket.waitForBytesWritten(1000) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return written;
}

} // namespace drenvik
