#include "document/session/SingleInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QUrl>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace drenvik {

namespace {

Q_LOGGING_CATEGORY(instanceLog, "tamion.instance")

void sayTooLong() {
    qCWarning(instanceLog) << "message ignored: longer than" << MaxInstanceMessageBytes << "bytes";
}

const QByteArray ExecuteTopic = "execute";
const QByteArray OpenTopic = "open";

// A peer that is not this user's own process (the folder and socket modes already keep others out).
bool foreignPeer(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
           peer.uid != ::geteuid();
}

// Splits what a connection sends into messages; a message that grows past the limit is dropped up to its
// line end, and said once.
class MessageReader {
public:
    template <typename Deliver> void feed(const QByteArray& data, Deliver deliver) {
        pending_ += data;
        qsizetype start = 0;
        for (qsizetype end; (end = pending_.indexOf('\n', start)) >= 0; start = end + 1) {
            if (std::exchange(dropping_, false)) continue;
            deliver(pending_.mid(start, end - start));
        }
        pending_.remove(0, start);
        if (!dropping_ && pending_.size() > MaxInstanceMessageBytes) {
            sayTooLong();
            dropping_ = true;
        }
        if (dropping_) pending_.clear();
    }

private:
    QByteArray pending_;
    bool dropping_ = false;
};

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

void SingleInstance::receive(const QByteArray& message) {
    if (message.size() > MaxInstanceMessageBytes) return sayTooLong();
    const QByteArray line = message.endsWith('\r') ? message.chopped(1) : message;
    const qsizetype tab = line.indexOf('\t');
    const QByteArray topic = line.left(tab);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(tab < 0 ? QByteArray() : line.mid(tab + 1));
    if (utf8.hasError()) {
        qCWarning(instanceLog) << "message ignored: not UTF-8 text";
    } else if (tab >= 0 && topic == ExecuteTopic) {
        emit executeReceived(text);
    } else if (tab >= 0 && topic == OpenTopic) {
        const QUrl url(text, QUrl::StrictMode);
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            emit openRequested(url.toLocalFile());
        else
            qCWarning(instanceLog) << "open message ignored: not a local file's address";
    } else {
        qCWarning(instanceLog).noquote()
            << "message ignored: unknown topic" << QString::fromUtf8(topic.left(40));
    }
}

QByteArray SingleInstance::executeMessage(const QString& text) {
    return ExecuteTopic + '\t' + text.toUtf8();
}

QByteArray SingleInstance::openMessage(const QString& path) {
    return OpenTopic + '\t' + QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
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
