// zipimport SOURCE OUT.MDB: builds the postal code directory from the official file.
// zipimport --road FOLDER OUT.MDB: builds the road-name directory from the address service's files.
#include "db/DbError.h"
#include "postal/RoadDirectory.h"
#include "postal/ZipDirectory.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace {

// Messages and progress go to stderr. The text is converted to the local 8-bit encoding, and the
// line break is added here, so callers leave it out.
void say(const QString& text) {
    std::fputs(qPrintable(text + u'\n'), stderr);
}

// Returns only on success; errors from the directory functions pass through as exceptions to the
// handlers in main.
int importRoad(const QString& folder, const QString& out) {
    const QStringList files = drenvik::roadFilesIn(folder);
    say(QStringLiteral("zipimport: %1 files in %2").arg(files.size()).arg(folder));
    drenvik::importRoadFiles(files, out, [](qint64 done, qint64 total) {
        // The carriage return redraws the percentage on one line. Multiplying before dividing
        // keeps the integer result useful: 50 of 200 gives 5000 / 200 = 25, where 50 / 200 would
        // give 0. A total of 0 shows 0% instead of dividing by it.
        std::fprintf(stderr, "\rzipimport: %lld%%",
                     static_cast<long long>(total > 0 ? done * 100 / total : 0));
        // Ends the redrawn line once the work is done, so the next message starts on a line of its
        // own.
        if (done == total) std::fputc('\n', stderr);
    });
    say(QStringLiteral("zipimport: %1 written").arg(QFileInfo(out).absoluteFilePath()));
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The size is tested first, so args[1] is read only when it exists. The program name counts as
    // an argument: the road form has four, the plain form three.
    const bool road = args.size() == 4 && args[1] == u"--road";
    if (args.size() != 3 && !road) {
        say(u"usage: zipimport SOURCE OUT.MDB\n"
            u"       zipimport --road FOLDER ROAD.MDB\n"
            u"  SOURCE  the postal code directory: a TAB-separated file with the header ZIP0…ZIP5 (UTF-8),\n"
            u"          or Korea Post's CSV ZIPCODE,SIDO,GUGUN,DONG,RI_BLDG,BUNJI,SEQ (code page 949 or "
            u"UTF-8)\n"
            u"  OUT.MDB the directory file to write (replaced only when the new one is complete)\n"
            u"  FOLDER  the unpacked road-name address files: rnaddrkor_*.txt and jibun_rnaddrkor_*.txt\n"
            u"          (pipe-separated, code page 949), as the national address service publishes them"_qs);
        return EXIT_FAILURE;
    }
    // The --road switch moves both paths one place to the right.
    const QString source = args[road ? 2 : 1], out = args[road ? 3 : 2];
    try {
        if (road) return importRoad(source, out);
        // All rows are read before the output is touched, so a source that can't be read ends the
        // run without buildZipDirectory being called.
        const QList<drenvik::ZipRow> rows = drenvik::readZipSource(source);
        say(QStringLiteral("zipimport: %1 rows read from %2").arg(rows.size()).arg(source));
        drenvik::buildZipDirectory(rows, out, [](qsizetype done, qsizetype total) {
            // The casts match %lld, since the width of qsizetype depends on the platform.
            std::fprintf(stderr, "\rzipimport: %lld of %lld rows written", static_cast<long long>(done),
                         static_cast<long long>(total));
            if (done == total) std::fputc('\n', stderr);
        });
        say(QStringLiteral("zipimport: %1 written").arg(QFileInfo(out).absoluteFilePath()));
        return EXIT_SUCCESS;
    } catch (const drenvik::ZipSourceError& error) {
        // Each handler only reports; control then falls to the failure return at the end, so both
        // forms of the command share one error exit.
        say(u"zipimport: "_qs + QString::fromStdString(error.what()));
    } catch (const drenvik::RoadSourceError& error) {
        say(u"zipimport: "_qs + QString::fromStdString(error.what()));
    } catch (const tamion::db::DbError& error) {
        say(QStringLiteral("zipimport: cannot write %1: %2 (%3)")
                .arg(out, error.description())
                .arg(error.number()));
    }
    return EXIT_FAILURE;
}
