#pragma once

// A small HTTP server on 127.0.0.1 for the harvest tests: it serves the result pages under
// tests/control/portal (or any body a test gives) at the addresses a test routes, in the charset the route
// asks for, and can stall, break off mid-page or redirect. It runs on its own thread, so a test may wait on
// a child process while it serves.

#include "text/KoreanText.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace kestal::test {

struct PortalPage {
    enum class Behaviour { Whole, Stall, BreakOff, Redirect };
    QByteArray body;
    QByteArray contentType = "text/html";
    Behaviour behaviour = Behaviour::Whole;
    QByteArray location; // Redirect only
};

// A recorded page of tests/control/portal, in UTF-8 or (when `codePage949`) re-encoded to 949.
inline QByteArray portalPageFile(const QString& name, bool codePage949) {
    QFile file(QStringLiteral(TAMION_SOURCE_DIR "/tests/control/portal/") + name);
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing portal page %s", qPrintable(name));
    const QByteArray utf8 = file.readAll();
    return codePage949 ? tamion::encodeCodePage949(QString::fromUtf8(utf8)) : utf8;
}

class TestPortal {
public:
    TestPortal() {
        thread_.start();
        server_.moveToThread(&thread_);
        QMetaObject::invokeMethod(
            &server_,
            [this] {
                server_.listen(QHostAddress::LocalHost, 0);
                QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
            },
            Qt::BlockingQueuedConnection);
    }
    ~TestPortal() {
        QMetaObject::invokeMethod(
            &server_, [this] { server_.close(); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    // "http://127.0.0.1:port"
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

    // Serves `page` for requests of exactly `target` (path and query, "/dir/list?posi=1").
    void route(const QString& target, const PortalPage& page) {
        QMutexLocker lock(&mutex_);
        routes_.insert(target.toLatin1(), page);
    }

    // The targets requested so far, in order.
    QStringList requests() const {
        QMutexLocker lock(&mutex_);
        return requests_;
    }

private:
    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                QByteArray& request = pending_[socket];
                request += socket->readAll();
                if (!request.contains("\r\n\r\n")) return;
                const QByteArray target = request.split(' ').value(1);
                pending_.remove(socket);
                answer(socket, target);
            });
        }
    }

    void answer(QTcpSocket* socket, const QByteArray& target) {
        PortalPage page;
        bool found = false;
        {
            QMutexLocker lock(&mutex_);
            requests_.append(QString::fromLatin1(target));
            found = routes_.contains(target);
            if (found) page = routes_.value(target);
        }
        if (!found) {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        if (page.behaviour == PortalPage::Behaviour::Redirect) {
            socket->write("HTTP/1.1 302 Found\r\nLocation: " + page.location +
                          "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + page.contentType + "\r\nContent-Length: " +
                      QByteArray::number(page.body.size()) + "\r\nConnection: close\r\n\r\n");
        switch (page.behaviour) {
        case PortalPage::Behaviour::Whole:
            socket->write(page.body);
            socket->disconnectFromHost();
            break;
        case PortalPage::Behaviour::Stall: // half the page, then silence
            socket->write(page.body.left(page.body.size() / 2));
            break;
        case PortalPage::Behaviour::BreakOff: // half the page, then the connection closes
            socket->write(page.body.left(page.body.size() / 2));
            socket->disconnectFromHost();
            break;
        case PortalPage::Behaviour::Redirect:
            break;
        }
    }

    QThread thread_;
    QTcpServer server_;
    mutable QMutex mutex_;
    QHash<QByteArray, PortalPage> routes_;
    QStringList requests_;
    QHash<QTcpSocket*, QByteArray> pending_; // the server thread's own
};

} // namespace kestal::test
