// Times the postal search over the official directory: the import, opening, and 1,000 varied queries.
// Usage: bench_postal [zip.tsv]   (default: the shared data folder's zip.tsv)
#include "postal/ZipDirectory.h"
#include "postal/ZipWiz.h"
#include "prompt/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <numeric>

using namespace drenvik;

namespace {

// Every kind of query a user types, drawn evenly from the directory's own rows.
QStringList queriesFrom(const QList<ZipRow>& rows, int count) {
    QStringList queries;
    // Spreads the picks over the whole directory: 50,000 rows and 1,000 queries give a step of 50.
    // The minimum of 1 keeps the loop moving when there are fewer rows than queries, and the list
    // then comes out shorter than count.
    const qsizetype step = std::max<qsizetype>(1, rows.size() / count);
    for (qsizetype i = 0; queries.size() < count && i < rows.size(); i += step) {
        const ZipRow& r = rows[i];
        // Keeps the part before the range sign U+223C and drops brackets: (12∼34) becomes 12.
        const QString lot = r[5].section(QChar(0x223C), 0, 0).remove(u'(').remove(u')');
        // The last word of the field: 수원시 팔달구 gives 팔달구.
        const QString district = r[2].section(u' ', -1);
        // Each pass adds exactly one query, so the size cycles through the eight kinds, 125 of
        // each in 1,000. A case that added none or two would upset this rotation.
        switch (queries.size() % 8) {
        case 0:
            queries << r[0];
            break;
        case 1:
            queries << r[3];
            break;
        case 2:
            queries << r[1] + u' ' + r[3];
            break;
        case 3:
            queries << district + u' ' + r[3];
            break;
        case 4:
            // A row without a lot gets 12, so that this kind of query still ends in a number.
            queries << r[1] + u' ' + r[2] + u' ' + r[3] + u' ' + (lot.isEmpty() ? u"12"_qs : lot);
            break;
        case 5:
            queries << (r[4].isEmpty() ? r[3] + u" 1-2"_qs : r[3] + u' ' + r[4]);
            break;
        case 6:
            queries << r[3] + u' ' + (r[4].isEmpty() ? u"아파트"_qs : r[4]) + u" 101동 1203호"_qs;
            break;
        default:
            // This kind takes nothing from the row; only the box number varies, from 0 to 2499.
            queries << u"서울강남우체국 사서함 "_qs + QString::number(i % 2500);
            break;
        }
    }
    return queries;
}

// Sorts its own copy, because main needs the original order to match times with queries. For 1,000
// values, p = 0.99 picks index 990. The cap keeps p = 1 inside the vector, which must not be
// empty.
double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * values.size()))];
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QString source =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TAMION_SHARED_DIR "/data/zip.tsv");
    if (!QFile::exists(source)) {
        std::fprintf(stderr, "bench_postal: %s not found\n", qPrintable(source));
        return 1;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ZIP.MDB"_qs);
    QElapsedTimer clock;
    // The import time covers both reading the source and building the directory from it.
    clock.start();
    const QList<ZipRow> rows = readZipSource(source);
    buildZipDirectory(rows, path);
    std::printf("import: %zd rows in %.2f s\n", static_cast<ssize_t>(rows.size()),
                clock.nsecsElapsed() / 1e9);

    tamion::ScriptedPrompter prompter;
    ZipWiz zip(prompter);
    clock.restart();
    zip.setDBPath(path);
    std::printf("directory load: %.3f ms\n", clock.nsecsElapsed() / 1e6);

    const QStringList queries = queriesFrom(rows, 1000);
    // These vectors and counts run parallel to queries: index i is the same query in each. Seeks
    // and moves are stored as double so that percentile can take them.
    std::vector<double> times, seeks, moves;
    std::vector<int> counts;
    qsizetype entries = 0;
    for (const QString& query : queries) {
        clock.restart();
        zip.find(query);
        // The time is taken before the counts and costs are read, so this bookkeeping stays out of
        // it.
        times.push_back(clock.nsecsElapsed() / 1e6);
        counts.push_back(zip.listCount());
        seeks.push_back(zip.lastCost().seeks);
        moves.push_back(zip.lastCost().moves);
        entries += zip.listCount();
        // Comes after the count and the costs have been read, and outside the timed part.
        zip.cls();
    }
    // Sorts indexes instead of the times themselves, so one position still finds the matching
    // count, costs and query text.
    std::vector<size_t> order(times.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return times[a] > times[b]; });
    std::printf("slowest queries:\n");
    for (size_t i = 0; i < std::min<size_t>(5, order.size()); ++i)
        std::printf("  %8.3f ms  %4d entries  %2.0f seeks  %5.0f index steps  %s\n", times[order[i]],
                    counts[order[i]], seeks[order[i]], moves[order[i]], qPrintable(queries[order[i]]));
    std::printf("%zd queries, %zd entries found, %lld messages shown\n", static_cast<ssize_t>(queries.size()),
                static_cast<ssize_t>(entries), static_cast<long long>(prompter.shown().size()));
    std::printf("index seeks per query: median %.0f, 99th percentile %.0f, most %.0f\n",
                percentile(seeks, 0.5), percentile(seeks, 0.99),
                *std::max_element(seeks.begin(), seeks.end()));
    // The number of rows is printed alongside to show how small a part of the directory a query
    // steps through.
    std::printf(
        "index steps per query: median %.0f, 99th percentile %.0f, most %.0f (the directory has %zd rows)\n",
        percentile(moves, 0.5), percentile(moves, 0.99), *std::max_element(moves.begin(), moves.end()),
        static_cast<ssize_t>(rows.size()));
    std::printf("per query: median %.3f ms, 99th percentile %.3f ms, slowest %.3f ms\n",
                percentile(times, 0.5), percentile(times, 0.99),
                *std::max_element(times.begin(), times.end()));
    return 0;
}
