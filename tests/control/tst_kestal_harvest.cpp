// Harvesting against a loopback portal: paging by "posi", the records of recorded pages in 949 and UTF-8,
// the stop command, and every way a page or a server can go wrong ending the harvest with a status.

#include "TestPortal.h"
#include "core/Harvester.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace kestal;
using kestal::test::PortalPage;
using kestal::test::portalPageFile;
using kestal::test::TestPortal;
using Behaviour = kestal::test::PortalPage::Behaviour;

// QTest::addColumn and QFETCH carry the pages of badSecondPages through Qt's meta-type system,
// which needs the type known to it. The macro belongs at global scope, hence the fully qualified
// name.
Q_DECLARE_METATYPE(kestal::test::PortalPage)

namespace {

// Only the path. With portal_->base() in front it is the portal's address, and with a query behind
// it the key of a route, so "?posi=1" and "?posi=4" are answered as different pages.
const QString List = QStringLiteral("/sonadan/list");

// What one harvest gave, in the order the signals came. A `records` still at -1 means that
// finished() never arrived, because the start was refused or the wait ran out; 0 would be a real
// end without records.
struct Outcome {
    QStringList entries;
    QStringList statuses;
    int records = -1;
};

// Runs a harvest of `address` to its end (bounded) and collects what it gave.
Outcome harvest(Harvester& harvester, const QString& address, const QString& portal,
                const std::function<void(const QUrl&)>& onRequest = {}) {
    Outcome outcome;
    // Context object of the connections below. It goes out of scope on return and takes them with
    // it; the caller's harvester lives on and must not call lambdas that refer to the local
    // `outcome`.
    QObject scope;
    QObject::connect(&harvester, &Harvester::recordsRead, &scope, [&](const QList<DataLine>& lines) {
        for (const DataLine& line : lines)
            outcome.entries << line.text;
    });
    QObject::connect(&harvester, &Harvester::statusChanged, &scope,
                     [&](const QString& text) { outcome.statuses << text; });
    QObject::connect(&harvester, &Harvester::finished, &scope,
                     [&](int records) { outcome.records = records; });
    // Connected before start() so that the first page's request can be seen too. An empty function
    // is left out because calling one throws.
    if (onRequest) QObject::connect(&harvester, &Harvester::pageRequested, &scope, onRequest);
    if (harvester.start(address, portal) != Harvester::Refusal::None) return outcome;
    // Runs the event loop until finished() has set the count. The result of the wait is not looked
    // at: after 20 seconds without an end `records` is still -1, which fails the caller's
    // comparison.
    QTest::qWaitFor([&] { return outcome.records >= 0; }, 20000);
    return outcome;
}

} // namespace

class KestalHarvestTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // A new portal for each test and each data row, so routes and the request log start empty.
        // The address is derived from this portal's base() and has to be set again after it.
        portal_ = std::make_unique<TestPortal>();
        portalAddress_ = portal_->base() + List;
    }

    // Page 1 in 949 (declared in the header), page 2 in UTF-8 (meta), page 3 in 949 (meta only, no next).
    void threePages() {
        // The next "posi" is the current one plus the records on the page: page one holds 3, so 1
        // + 3 = 4; page two holds 4, so 4 + 4 = 8. The other parameter, q=1, has to survive each
        // step, or the later routes would not match.
        portal_->route(List + "?q=1&posi=1",
                       {portalPageFile("page1.html", true), "text/html; charset=euc-kr"});
        portal_->route(List + "?q=1&posi=4", {portalPageFile("page2.html", false), "text/html"});
        portal_->route(List + "?q=1&posi=8", {portalPageFile("page3.html", true), "text/html"});
        Harvester harvester;
        const Outcome outcome = harvest(harvester, portalAddress_ + "?q=1&posi=1", portalAddress_);
        // Comparing the whole list checks the order as well, and that nothing is requested after
        // page three.
        QCOMPARE(portal_->requests(),
                 (QStringList{List + "?q=1&posi=1", List + "?q=1&posi=4", List + "?q=1&posi=8"}));
        // An entry has six fields joined by ";", and a missing one leaves its place empty. 똠 is in
        // code page 949 but not in the plain EUC-KR set, so page one must be read as 949 although
        // its header says euc-kr. 가나상회 comes twice with different phone numbers: the harvest
        // itself drops no duplicates.
        QCOMPARE(outcome.entries,
                 (QStringList{"가나상회;도매;02-123-4567;서울특별시강남구역삼동123-4;역삼빌딩2층;135-080",
                              "다라식당;한식;051-222-3333;부산광역시중구남포동5가;;",
                              "똠방문구;;031-444-5555;수원시팔달구;;",
                              "사아꽃집;꽃;02-777-8888;서울특별시중구충무로1가;2층;100-011",
                              "가나상회;도매;02-999-0000;서울특별시강남구역삼동123-4;역삼빌딩2층;135-080",
                              "자차카페;커피;064-111-2222;제주시연동(1층);;",
                              "뷁햏미용실;미용;02-333-1111;서울특별시마포구합정동;똠방빌딩;",
                              "타파서점;책;02-555-6666;서울특별시종로구신문로2가;;110-062",
                              "하나약국;;02-555-7777;서울특별시종로구;1층;"}));
        QCOMPARE(outcome.records, 9);
        QCOMPARE(outcome.statuses.first(),
                 QStringLiteral("데이타를 가져오기 위해서 웹페이지에 접속하고 있습니다."));
        // The count in the status is a running total: 3 from page one and 4 from page two.
        QVERIFY(outcome.statuses.contains(QStringLiteral("7개의 데이타를 가져오고 있습니다.")));
        QCOMPARE(outcome.statuses.last(), QStringLiteral("9개의 데이타를 가져왔습니다."));
        QVERIFY(!harvester.running());
    }

    // Stop while page two is on its way (the server holds it back): page one's records stay, nothing more.
    void stopDuringPageTwo() {
        portal_->route(List + "?posi=1", {portalPageFile("page1.html", true), "text/html; charset=euc-kr"});
        portal_->route(List + "?posi=4",
                       {portalPageFile("page2.html", false), "text/html", Behaviour::Stall});
        Harvester harvester;
        const Outcome outcome =
            harvest(harvester, portalAddress_ + "?posi=1", portalAddress_, [&](const QUrl& url) {
                // The delay lets the request for page two get under way, so the stop meets a page
                // being waited for and is not called from within the signal. With the harvester as
                // context the timer cannot fire on a destroyed object.
                if (url.query().endsWith("posi=4")) QTimer::singleShot(200, &harvester, &Harvester::stop);
            });
        QCOMPARE(outcome.records, 3);
        QCOMPARE(outcome.entries.size(), 3);
        QCOMPARE(outcome.statuses.last(), QStringLiteral("3개의 데이타를 가져왔습니다."));
        // Page two was requested before the stop, so the portal has seen both addresses although
        // only page one gave records.
        QCOMPARE(portal_->requests().size(), 2);
    }

    // Each way a page goes wrong ends the harvest after page one with a status naming it.
    void badSecondPages_data() {
        // Each row is served as page two; page one is good and gives 3 records, so a row expecting
        // 3 says that nothing was taken from the bad page.
        QTest::addColumn<PortalPage>("second");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("records");
        const QByteArray page2 = portalPageFile("page2.html", false);
        QTest::newRow("server stalls")
            << PortalPage{page2, "text/html", Behaviour::Stall}
            << "웹페이지가 응답하지 않아 멈췄습니다. 3개의 데이타를 가져왔습니다." << 3;
        QTest::newRow("server closes mid-page")
            << PortalPage{page2, "text/html", Behaviour::BreakOff} << "웹페이지를 가져오지 못했습니다" << 3;
        // 10 × 1024 × 1024 = 10485760 bytes, well over the 4194304 bytes that badSecondPages
        // allows.
        QTest::newRow("page of 10 MB")
            << PortalPage{QByteArray(10 * 1024 * 1024, 'a'), "text/html"}
            << "웹페이지가 너무 커서 멈췄습니다. 3개의 데이타를 가져왔습니다." << 3;
        // The target is another loopback address, so even following it would not leave the
        // machine.
        QTest::newRow("redirect off the portal")
            << PortalPage{{}, {}, Behaviour::Redirect, "http://127.0.0.2:9/elsewhere"}
            << "포털 밖의 주소로 넘어가려 해서 멈췄습니다. 3개의 데이타를 가져왔습니다." << 3;
        // This target stays below the portal's path, so the redirect itself is acceptable; the
        // failure comes from "/gone", which has no route.
        QTest::newRow("missing page") << PortalPage{{}, {}, Behaviour::Redirect, (List + "/gone").toLatin1()}
                                      << "웹페이지를 가져오지 못했습니다" << 3;
        // Four records, not three: the page still yields one, and the harvest ends with the
        // ordinary closing status.
        QTest::newRow("hostile page") << PortalPage{portalPageFile("hostile.html", false), "text/html"}
                                      << "4개의 데이타를 가져왔습니다." << 4;
        // Shows the next-page image without a record: the next address would be the same page again.
        QTest::newRow("no records but a next page")
            << PortalPage{"<table><tr><td>x</td></tr></table><img src=i_next.gif>", "text/html"}
            << "다음 페이지의 주소가 앞 페이지와 같아서 멈췄습니다. 3개의 데이타를 가져왔습니다." << 3;
    }
    void badSecondPages() {
        QFETCH(PortalPage, second);
        QFETCH(QString, status);
        portal_->route(List + "?posi=1", {portalPageFile("page1.html", true), "text/html; charset=euc-kr"});
        portal_->route(List + "?posi=4", second);
        Harvester harvester;
        // The first value is the page size in bytes. The second is short so that the stalling page
        // is given up well within the 20 seconds harvest() waits. A third value of 0 does not
        // limit the pages, otherwise page two would not be reached.
        harvester.setLimits({4 * 1024 * 1024, 1500, 0});
        const Outcome outcome = harvest(harvester, portalAddress_ + "?posi=1", portalAddress_);
        QTEST(outcome.records, "records");
        // Compared by its beginning, because a row may give just the fixed start of a status that
        // goes on with details.
        QVERIFY2(outcome.statuses.last().startsWith(status), qPrintable(outcome.statuses.last()));
        QVERIFY(!harvester.running());
    }

    // A redirect that stays on the portal is followed.
    void redirectOnThePortal() {
        portal_->route(List + "?posi=1", {{}, {}, Behaviour::Redirect, (List + "/moved?posi=1").toLatin1()});
        portal_->route(List + "/moved?posi=1", {portalPageFile("page3.html", true), "text/html"});
        Harvester harvester;
        const Outcome outcome = harvest(harvester, portalAddress_ + "?posi=1", portalAddress_);
        // The two records of page three, which shows no next page, so the harvest ends there.
        QCOMPARE(outcome.records, 2);
    }

    // Without "posi" every page would be the same one: the harvest ends after it instead of looping.
    void addressWithoutPosition() {
        // In threePages the same page leads on to a second one, so the single request here is due
        // to the missing "posi" and not to a last page.
        portal_->route(List + "?q=1", {portalPageFile("page1.html", true), "text/html; charset=euc-kr"});
        Harvester harvester;
        const Outcome outcome = harvest(harvester, portalAddress_ + "?q=1", portalAddress_);
        QCOMPARE(outcome.records, 3);
        QCOMPARE(portal_->requests().size(), 1);
    }

    // Page two has a route and page one points to it, so the limit of one page alone ends the
    // harvest. The request count shows that the limit is applied before the next page is fetched,
    // not after.
    void pageLimit() {
        portal_->route(List + "?posi=1", {portalPageFile("page1.html", true), "text/html; charset=euc-kr"});
        portal_->route(List + "?posi=4", {portalPageFile("page2.html", false), "text/html"});
        Harvester harvester;
        harvester.setLimits({4 * 1024 * 1024, 30000, 1});
        const Outcome outcome = harvest(harvester, portalAddress_ + "?posi=1", portalAddress_);
        QCOMPARE(outcome.records, 3);
        QCOMPARE(portal_->requests().size(), 1);
    }

    void refusedAddresses_data() {
        QTest::addColumn<QString>("address");
        // The rows differ in how far they resemble the portal. The javascript one even contains an
        // address with the portal's path, so finding that text somewhere in the input must not be
        // enough.
        QTest::newRow("outside the portal") << "http://127.0.0.1:1/other?posi=1";
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("javascript") << "javascript:location='http://127.0.0.1/sonadan/list'";
        QTest::newRow("the prompt text") << "여기에 URL을 입력해 주세요.";
    }
    void refusedAddresses() {
        QFETCH(QString, address);
        Harvester harvester;
        // Has to be attached before start(), or a request made during that call would be missed.
        QSignalSpy requested(&harvester, &Harvester::pageRequested);
        // The refusal is the return value itself, so no event loop is needed. The signal and the
        // portal's own log then both confirm that nothing was requested.
        QCOMPARE(harvester.start(address, portalAddress_), Harvester::Refusal::NotPortal);
        QVERIFY(!harvester.running());
        QCOMPARE(requested.count(), 0);
        QVERIFY(portal_->requests().isEmpty());
    }

private:
    std::unique_ptr<TestPortal> portal_;
    QString portalAddress_;
};

// The harvester needs an event loop but no window, so the test runs without a display.
QTEST_GUILESS_MAIN(KestalHarvestTest)
#include "tst_kestal_harvest.moc"
