// Times the road-name search on a generated directory of the published layout: by default 6,000,000 address
// lines and half as many related lots, built through the importer's own reader and writer, then 8,000 queries
// of every kind users type, each timed alone.
// Usage: bench_road [ADDRESSES [ROAD.MDB [QUERIES]]]   (an existing ROAD.MDB is searched without rebuilding;
// QUERIES of each kind, 1,000 by default)
#include "postal/RoadDirectory.h"
#include "postal/RoadWiz.h"
#include "prompt/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <time.h>

using namespace drenvik;

namespace {

// The position in this list is the province number, taken modulo its size, so reordering it
// changes the generated directory.
const QStringList Provinces = {
    u"서울특별시"_qs, u"부산광역시"_qs,    u"대구광역시"_qs,     u"인천광역시"_qs, u"광주광역시"_qs,
    u"대전광역시"_qs, u"울산광역시"_qs,    u"세종특별자치시"_qs, u"경기도"_qs,     u"강원특별자치도"_qs,
    u"충청북도"_qs,   u"충청남도"_qs,      u"전북특별자치도"_qs, u"전라남도"_qs,   u"경상북도"_qs,
    u"경상남도"_qs,   u"제주특별자치도"_qs};
const QString Syllables = u"가나다라마바사아자차카타파하강남동서북중새한솔빛누리별꽃"_qs;

// A made-up but well-formed name of `length` syllables for number n.
QString name(qint64 n, int length) {
    QString text;
    for (int i = 0; i < length; ++i) {
        // Writes n in base 28, lowest digit first: n = 29 with two syllables gives 나나. Names are
        // distinct up to 784 for two syllables and 21,952 for three, then they repeat.
        text += Syllables[n % Syllables.size()];
        n /= Syllables.size();
    }
    return text;
}

// Address i: 250 districts, 20 towns each, 150,000 roads (a main road with numbered side roads), about 40
// buildings per road, one in ten underground-free buildings named.
struct Generated {
    int province, district, town, road;
    int main, sub;
    bool underground;
    QString roadName, townName, districtName, building, code;
    int lotMain, lotSub;
};

// Everything follows from i alone. The line writers and query() can thus rebuild the same address
// at will, and millions of them need not be kept in memory. A change here makes directories built
// earlier disagree with the queries.
Generated generated(qint64 i) {
    Generated g;
    // The road changes with each i and starts over after 150,000, so 6,000,000 addresses put 40 on
    // each road.
    g.road = int(i % 150000);
    // Derived from the road, so a road stays within one district and one province.
    g.district = g.road % 250;
    g.province = g.district % Provinces.size();
    // Moves on by one with each pass over the roads, so a road runs through up to 20 towns.
    g.town = int((i / 150000) % 20);
    // The pass number gives odd building numbers: 1, 3, 5 and so on, up to 79 after 40 passes.
    g.main = int(1 + (i / 150000) * 2 % 1999);
    // Zero for the first 3,000,000 addresses, then 1 to 7 for the next 3,000,000. Address
    // 3,000,000 gets 4.
    g.sub = int((i / 3000000) % 2 * (1 + i % 7));
    g.underground = i % 997 == 0;
    g.districtName = name(g.district, 2) + u'구';
    // Numbers reach 4,999 but two syllables give 784 names, so the same town name turns up in
    // several districts.
    g.townName = name(g.district * 20 + g.town, 2) + u'동';
    // Ten roads share a base name: road 120 is the main road, and road 123 is the same name
    // followed by 로3길. The base number stays below 15,000, within the 21,952 names of three
    // syllables, so road names are unique.
    g.roadName = name(g.road / 10, 3) +
                 (g.road % 10 == 0 ? u"로"_qs : u"로"_qs + QString::number(g.road % 10) + u'길');
    g.building = i % 10 == 0 ? name(i, 3) + u"빌딩"_qs : QString();
    // Codes run from 10000 to 69999, so in 6,000,000 addresses each code is shared by 100.
    g.code = QStringLiteral("%1").arg(10000 + int(i % 60000), 5, 10, QChar(u'0'));
    g.lotMain = int(1 + i % 3000);
    g.lotSub = int(i / 3000 % 50);
    return g;
}

QString id(qint64 i) {
    return QStringLiteral("%1").arg(i, 26, 10, QChar(u'0'));
}

// The values are positional, so the empty ones must stay: dropping one would shift the fields
// after it.
QString addressLine(qint64 i) {
    const Generated g = generated(i);
    return QStringList{id(i),
                       u"1168010100"_qs,
                       Provinces[g.province],
                       g.districtName,
                       g.townName,
                       QString(),
                       u"0"_qs,
                       QString::number(g.lotMain),
                       QString::number(g.lotSub),
                       u"116803122010"_qs,
                       g.roadName,
                       g.underground ? u"1"_qs : u"0"_qs,
                       QString::number(g.main),
                       QString::number(g.sub),
                       u"1168010100"_qs,
                       g.townName,
                       g.code,
                       QString(),
                       u"20110729"_qs,
                       u"0"_qs,
                       u"31"_qs,
                       g.building,
                       g.building,
                       QString()}
        .join(u'|');
}

// Carries the same id and building number as address i. Adding 3000 puts the lot in 3001 to 6000,
// clear of the addresses' own lots, which end at 3000.
QString relatedLotLine(qint64 i) {
    const Generated g = generated(i);
    return QStringList{id(i),
                       u"1168010100"_qs,
                       Provinces[g.province],
                       g.districtName,
                       g.townName,
                       QString(),
                       u"0"_qs,
                       QString::number(g.lotMain + 3000),
                       QString::number(g.lotSub),
                       u"116803122010"_qs,
                       g.underground ? u"1"_qs : u"0"_qs,
                       QString::number(g.main),
                       QString::number(g.sub)}
        .join(u'|');
}

// The side number appears only when it is not zero: 12-3, but plain 12.
QString number(const Generated& g) {
    return QString::number(g.main) + (g.sub ? u'-' + QString::number(g.sub) : QString());
}

// A query of kind k for address i, as a user would type it.
QString query(qint64 i, int kind) {
    // Rebuilds the address from its number, so the text matches what addressLine wrote for the
    // same i. The case numbers must keep the order of the labels in main.
    const Generated g = generated(i);
    const QString under = g.underground ? u"지하 "_qs : QString();
    switch (kind) {
    case 0:
        return g.roadName + u' ' + under + number(g);
    case 1:
        return Provinces[g.province] + u' ' + g.districtName + u' ' + g.roadName + u' ' + under + number(g);
    case 2:
        return g.townName + u' ' + QString::number(g.lotMain) +
               (g.lotSub ? u'-' + QString::number(g.lotSub) : QString());
    case 3:
        return g.townName + u' ' + QString::number(g.lotMain + 3000) +
               (g.lotSub ? u'-' + QString::number(g.lotSub) : QString());
    case 4:
        return g.code;
    case 5:
        return g.roadName;
    // Kinds 6 and 7 need a building name, which only multiples of ten have: 1234 goes back to
    // 1230. Rounding down keeps the address inside the directory.
    default: {
        // One in ten buildings is named: the named one next to address i.
        const Generated named = generated(i - i % 10);
        const QString place =
            named.roadName + u' ' + (named.underground ? u"지하 "_qs : QString()) + number(named);
        return kind == 6 ? place + u' ' + named.building : named.building;
    }
    }
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    // With p = 1 the index would equal the size; the cap turns it into the last and largest value,
    // which report() uses as the maximum.
    return values[std::min(values.size() - 1, static_cast<size_t>(p * double(values.size())))];
}

// This thread's processor time: a query's wall time beyond it was spent waiting for the core or the disk.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Both lists hold one value per query in milliseconds. add() joins the raw values, because
// percentiles of the whole cannot be worked out from the percentiles of the kinds.
struct Times {
    std::vector<double> wall, cpu;
    void add(const Times& more) {
        wall.insert(wall.end(), more.wall.begin(), more.wall.end());
        cpu.insert(cpu.end(), more.cpu.begin(), more.cpu.end());
    }
};

void report(const char* kind, const Times& times) {
    std::printf("%-34s p50 %.3f ms  p99 %.3f ms  max %.3f ms  (processor p99 %.3f ms)\n", kind,
                percentile(times.wall, 0.5), percentile(times.wall, 0.99), percentile(times.wall, 1.0),
                percentile(times.cpu, 0.99));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // For an existing directory, give a count no larger than the one it was built with: the
    // queries pick addresses below this number and expect to find them there.
    const qint64 count = args.size() > 1 ? args[1].toLongLong() : 6000000;
    QTemporaryDir dir;
    // Without a path the directory is built in the temporary folder and deleted at the end; with
    // one it remains for later runs.
    const QString path = args.size() > 2 ? args[2] : dir.filePath(u"ROAD.MDB"_qs);
    const int queries = args.size() > 3 ? args[3].toInt() : 1000;

    if (!QFile::exists(path)) {
        QElapsedTimer build;
        build.start();
        writeRoadDirectory(path, [&](RoadDirectoryWriter& writer) {
            for (qint64 i = 0; i < count; ++i) {
                // Each address is first written out as a line of text and then read back, so the
                // build time includes generating and parsing the lines.
                writer.add(roadAddressFrom(roadLineFields(addressLine(i))));
                if (i % 2 == 0) writer.add(relatedLotFrom(roadLineFields(relatedLotLine(i))));
                // Progress goes to stderr and rewrites its own line, which leaves the results on
                // stdout free of it.
                if (i % 500000 == 0)
                    std::fprintf(stderr, "\r%lld of %lld lines", (long long)i, (long long)count);
            }
        });
        // Related lots are written for even i, and (count + 1) / 2 counts those: for 5 they are 0,
        // 2 and 4.
        std::printf("\nbuilt %lld addresses and %lld related lots in %.1f s, %.0f MB\n", (long long)count,
                    (long long)(count + 1) / 2, build.elapsed() / 1000.0, QFile(path).size() / 1e6);
    }

    tamion::ScriptedPrompter prompter;
    RoadWiz road(prompter);
    QElapsedTimer opening;
    opening.start();
    road.setDBPath(path);
    std::printf("opened in %.3f s\n", opening.nsecsElapsed() / 1e9);
    // The position is the kind passed to query(), and the length of the list sets how many kinds
    // are run. A new label needs its own case there.
    static const char* const kinds[] = {"road and number",
                                        "province, district, road, number",
                                        "lot",
                                        "related lot",
                                        "five-digit code",
                                        "road alone",
                                        "road, number, building name",
                                        "building name alone"};
    constexpr int Kinds = int(std::size(kinds));
    // The fixed seed repeats the same addresses on each run with the same arguments. It is not
    // reset between kinds, so each kind draws its own.
    std::mt19937_64 random(30);
    Times all;
    for (int kind = 0; kind < Kinds; ++kind) {
        Times times;
        int found = 0;
        QString slowest;
        double slowestMs = -1;
        for (int n = 0; n < queries; ++n) {
            // The remainder is taken on unsigned values, so i lies between 0 and count - 1.
            const qint64 i = qint64(random() % quint64(count));
            const QString text = query(i, kind);
            // Read before the timer starts and again after it is read, so the processor span
            // encloses the wall span and can come out slightly longer.
            const double cpuBefore = threadCpuMs();
            QElapsedTimer timer;
            timer.start();
            road.find(text);
            times.wall.push_back(timer.nsecsElapsed() / 1e6);
            times.cpu.push_back(threadCpuMs() - cpuBefore);
            // Starting from -1, the first query is taken as the slowest until a later one exceeds
            // it.
            if (times.wall.back() > slowestMs) {
                slowestMs = times.wall.back();
                slowest = text;
            }
            // Adds 1 for a query with at least one entry, so found counts queries answered, not
            // entries.
            found += road.listCount() > 0;
            road.cls();
        }
        all.add(times);
        report(kinds[kind], times);
        std::printf("%36sfound %d of %d, slowest \"%s\"\n", "", found, queries, qPrintable(slowest));
    }
    report("all queries", all);
    std::printf("messages shown: %lld\n", (long long)prompter.shown().size());
    return 0;
}
