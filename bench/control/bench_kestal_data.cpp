// The control's data work at scale: removing duplicates from 20,000 entries (30 % of them repeats), reading a
// result page of 300 records, and a hostile page of cells that never close (one pass, not one per marker).
// Run on demand: bench_kestal_data

#include "core/ListCommands.h"
#include "core/PageParser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <random>

using namespace kestal;

namespace {

// The first `distinct` entries get a fresh n and the rest reuse earlier ones: 20,000 at 0.3 gives
// 14,000 distinct entries and 6,000 repeats.
QList<DataLine> entriesWithRepeats(int count, double repeatShare) {
    const int distinct = int(count * (1 - repeatShare));
    QList<DataLine> lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        // For i = 14000 this gives n = 0, for 14001 it gives 7919. The factor shares no divisor
        // with 14,000, so the 6,000 repeats hit 6,000 different originals. The LL keeps the
        // product from overflowing int at larger counts.
        const int n = i < distinct ? i : int((i * 7919LL) % distinct);
        // A repeat shares name and address with its original, but the phone number takes i, so no
        // two entries agree in every value.
        lines.append(
            {joinDataValues(
                 {QStringLiteral("상호%1").arg(n), QStringLiteral("업종"), QStringLiteral("02-%1").arg(i),
                  QStringLiteral("서울특별시강남구역삼동%1").arg(n), QString(), QStringLiteral("135-080")}),
             true});
    }
    // The fixed seed gives the same order on each run, with the repeats spread among the
    // originals.
    std::shuffle(lines.begin(), lines.end(), std::mt19937(7));
    return lines;
}

QString resultPage(int records) {
    QString html = QStringLiteral("<html><head><meta charset=utf-8></head><body><table>");
    for (int i = 0; i < records; ++i)
        html += QStringLiteral(
                    "<tr><td class=\"name\">▣ <a href=\"/biz/%1\">가나상회%1</a> (대)(도매)</td>"
                    "<td>02-123-%1</td><td>[135-080] 서울특별시 강남구 역삼동 %1 (역삼빌딩 %1층)</td></tr>\n")
                    .arg(i);
    return html +
           QStringLiteral("</table><a href=\"list?posi=301\"><img src=\"i_next.gif\"></a></body></html>");
}

// Takes the fastest run, the one least disturbed by other load. The work must therefore do the
// same job on each call.
template <typename F> double bestMs(int runs, F work) {
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QList<DataLine> entries = entriesWithRepeats(20000, 0.3);
    qsizetype removed = 0;
    const double dedupe = bestMs(5, [&] {
        // A fresh copy per run, because a list already stripped of repeats would leave later runs
        // nothing to remove.
        QList<DataLine> lines = entries;
        removed = removeDuplicates(lines);
    });
    std::printf("remove duplicates, 20000 entries: %lld removed, %.1f ms\n", static_cast<long long>(removed),
                dedupe);

    const QString page = resultPage(300);
    qsizetype records = 0;
    const double parse = bestMs(20, [&] { records = wlParsePage(page).records.size(); });
    // QString holds two bytes per UTF-16 unit, hence size times 2.
    std::printf("read a result page, %lld records (%lld KB): %.2f ms\n", static_cast<long long>(records),
                static_cast<long long>(page.size() * 2 / 1024), parse);

    QString hostile = QStringLiteral("<table>");
    for (int i = 0; i < 100000; ++i)
        hostile += QStringLiteral("<td>▣ 이름");
    const double open = bestMs(3, [&] { records = wlParsePage(hostile).records.size(); });
    std::printf("read 100000 cells that never close: %lld records, %.1f ms\n", static_cast<long long>(records),
                open);
    return 0;
}
