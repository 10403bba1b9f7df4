/*
 * Fetches result pages one at a time and turns each into data list entries, driven by the network
 * reply's signals. A request leads to pageFinished(), then to parsing, which either requests the
 * following page or ends the harvest. The position of the next record doubles as the running flag,
 * being 0 when idle. Failures, limits, stops and the normal finish meet in end(), which resets the
 * state and reports the count.
 */
#include "core/Harvester.h"

#include "core/PageDecoding.h"
#include "core/PageParser.h"
#include "core/PortalAddress.h"
#include "core/TextFunctions.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace kestal {

QString harvestingStatus(int records) {
    return QStringLiteral("%1개의 데이타를 가져오고 있습니다.").arg(records);
}

QString harvestedStatus(int records) {
    return QStringLiteral("%1개의 데이타를 가져왔습니다.").arg(records);
}

Harvester::Harvester(QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this)) {}

// Drops the reply while the network manager, a child of this object, still exists; QObject's
// destructor deletes that later.
Harvester::~Harvester() {
    dropReply();
}

Harvester::Refusal Harvester::start(const QString& address, const QString& portal) {
    if (running()) return Refusal::Running;
    const QString trimmed = address.trimmed();
    if (!isPortalAddress(QUrl(trimmed, QUrl::StrictMode), portal)) return Refusal::NotPortal;
    // The state must be set before the first request: nextPosition_ = 1 is what makes running()
    // true, and end() does nothing without it.
    stopped_ = false;
    portal_ = portal;
    pageAddress_ = trimmed;
    lastRequested_.clear();
    nextPosition_ = 1;
    count_ = 0;
    pages_ = 0;
    emit statusChanged(QStringLiteral("데이타를 가져오기 위해서 웹페이지에 접속하고 있습니다."));
    wlRequestPage();
    return Refusal::None;
}

void Harvester::wlRequestPage() {
    pageAddress_ = PutOptionValue(pageAddress_, QStringLiteral("posi"), QString::number(nextPosition_));
    // An address without "posi" would ask for the same page for ever.
    if (pageAddress_ == lastRequested_) {
        end(QStringLiteral("다음 페이지의 주소가 앞 페이지와 같아서 멈췄습니다."));
        return;
    }
    // pages_ counts requests already sent. With a limit of 2, the third call ends the harvest
    // before sending anything.
    if (limits_.maxPages > 0 && pages_ >= limits_.maxPages) {
        end(QStringLiteral("%1 페이지까지 가져왔습니다.").arg(pages_));
        return;
    }
    const QUrl url(pageAddress_, QUrl::StrictMode);
    // Checked again on each page because the address has been rewritten since start() checked it.
    if (!isPortalAddress(url, portal_)) {
        end(QStringLiteral("가져올 수 없는 주소입니다."));
        return;
    }
    lastRequested_ = pageAddress_;
    ++pages_;
    QNetworkRequest request(url);
    // Redirects are followed only while they stay on the portal.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(limits_.stallMs);
    QNetworkReply* reply = network_->get(request);
    reply_ = reply;
    // Under this policy Qt holds a redirect until redirectAllowed is emitted. For a target off the
    // portal, end() aborts the request instead.
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& target) {
        if (isPortalAddress(target, portal_)) {
            emit reply->redirectAllowed();
            return;
        }
        end(QStringLiteral("포털 밖의 주소로 넘어가려 해서 멈췄습니다."));
    });
    // Qt reports a total of -1 when the size is unknown, so the bytes received are compared as
    // well.
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (received > limits_.maxPageBytes || total > limits_.maxPageBytes)
            end(QStringLiteral("웹페이지가 너무 커서 멈췄습니다."));
    });
    connect(reply, &QNetworkReply::finished, this, &Harvester::pageFinished);
    emit pageRequested(url);
}

void Harvester::pageFinished() {
    QNetworkReply* reply = reply_;
    // Ignores a finish signal from a reply that is not the current one. reply_ is cleared before
    // going on, so end() does not abort a finished reply and the next request can take its place.
    // deleteLater() is needed because the reply is still emitting its signal.
    if (!reply || sender() != reply) return;
    reply_ = nullptr;
    reply->deleteLater();
    // The transfer timeout cancels a request that stalls.
    if (reply->error() == QNetworkReply::OperationCanceledError ||
        reply->error() == QNetworkReply::TimeoutError) {
        end(QStringLiteral("웹페이지가 응답하지 않아 멈췄습니다."));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        end(QStringLiteral("웹페이지를 가져오지 못했습니다 (%1).").arg(reply->errorString()));
        return;
    }
    const QByteArray body = reply->readAll();
    if (body.size() > limits_.maxPageBytes) {
        end(QStringLiteral("웹페이지가 너무 커서 멈췄습니다."));
        return;
    }
    wlParsePage(decodePage(body, reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()));
}

void Harvester::wlParsePage(const QString& html) {
    // The qualifier reaches the free function, which this method's own name would otherwise hide.
    const ParsedPage page = kestal::wlParsePage(html);
    if (!page.records.isEmpty()) {
        QList<DataLine> lines;
        lines.reserve(page.records.size());
        for (const QStringList& values : page.records)
            lines.append({joinDataValues(values), true});
        // Both counters move before the signals, so a receiver sees the new recordCount(). Ten
        // records on the first page take the position from 1 to 11, the value the next request
        // carries.
        count_ += int(lines.size());
        nextPosition_ += int(lines.size());
        emit recordsRead(lines);
        emit statusChanged(harvestingStatus(count_));
    }
    // A receiver of the signals above may have called stop(). The flag then prevents another
    // request, and the end() below returns at once because the harvest is already over.
    if (page.hasNextPage && !stopped_) {
        wlRequestPage();
        return;
    }
    end({});
}

void Harvester::stop() {
    if (!running()) return;
    stopped_ = true;
    end({});
}

// A second call has no effect, so finished is emitted once per harvest. The count is copied first
// because the state is cleared before the signals go out, which lets a receiver of finished start
// a new harvest.
void Harvester::end(const QString& reason) {
    if (!running()) return;
    dropReply();
    const int records = count_;
    pageAddress_.clear();
    lastRequested_.clear();
    nextPosition_ = 0;
    count_ = 0;
    const QString done = harvestedStatus(records);
    emit statusChanged(reason.isEmpty() ? done : reason + u' ' + done);
    emit finished(records);
}

// Signals are disconnected before abort() because abort() emits finished itself, which would
// otherwise call back into pageFinished().
void Harvester::dropReply() {
    if (!reply_) return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

} // namespace kestal
