#pragma once

// Harvesting the directory's result pages: requests page after page (the "posi" parameter carries the next
// record's position), reads each finished page's records and goes on while the page shows a next page, until
// the last page, a stop, a failure or the page limit. Runs on the caller's event loop; a request never
// blocks.

#include "core/DataLine.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace kestal {

struct HarvestLimits {
    qint64 maxPageBytes = 4 * 1024 * 1024;
    int stallMs = 30000; // no byte for this long ends the harvest
    int maxPages = 0;    // 0: no limit
};

class Harvester : public QObject {
    Q_OBJECT

public:
    enum class Refusal { None, NotPortal, Running };

    explicit Harvester(QObject* parent = nullptr);
    ~Harvester() override;

    void setLimits(const HarvestLimits& limits) { limits_ = limits; }

    // Starts a harvest of `address` (the first page is requested at once): refused for an address that is not
    // the portal's (an http or https address under `portal`) and while a harvest runs.
    Refusal start(const QString& address, const QString& portal);
    // Ends a running harvest at once; the page on its way is dropped.
    void stop();

    bool running() const { return nextPosition_ > 0; }
    int recordCount() const { return count_; }

signals:
    void pageRequested(const QUrl& address);
    // The records of one page, in page order.
    void recordsRead(const QList<DataLine>& lines);
    void statusChanged(const QString& text);
    // The harvest is over (last page, stop, failure or page limit) with this many records.
    void finished(int records);

private:
    void wlRequestPage();
    void pageFinished();
    void wlParsePage(const QString& html);
    // Ends the harvest; `reason` (may be empty) goes before the count in the status line.
    void end(const QString& reason);
    void dropReply();

    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> reply_;
    HarvestLimits limits_;
    QString portal_;
    QString pageAddress_;
    QString lastRequested_;
    int nextPosition_ = 0;
    int count_ = 0;
    int pages_ = 0;
    bool stopped_ = false;
};

// The status line while records come in, and once the harvest is over.
QString harvestingStatus(int records);
QString harvestedStatus(int records);

} // namespace kestal
