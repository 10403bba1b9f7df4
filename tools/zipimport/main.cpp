// zipimport SOURCE OUT.MDB: builds the postal code directory from the official file.
#include "db/DbError.h"
#include "postal/ZipDirectory.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace {

void say(const QString& text) {
    std::fputs(qPrintable(text + u'\n'), stderr);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        say(u"usage: zipimport SOURCE OUT.MDB\n"
            u"  SOURCE  the postal code directory: a TAB-separated file with the header ZIP0…ZIP5 (UTF-8),\n"
            u"          or Korea Post's CSV ZIPCODE,SIDO,GUGUN,DONG,RI_BLDG,BUNJI,SEQ (code page 949 or "
            u"UTF-8)\n"
            u"  OUT.MDB the directory file to write (replaced only when the new one is complete)"_qs);
        return EXIT_FAILURE;
    }
    const QString source = args[1], out = args[2];
    try {
        const QList<drenvik::ZipRow> rows = drenvik::readZipSource(source);
        say(QStringLiteral("zipimport: %1 rows read from %2").arg(rows.size()).arg(source));
        drenvik::buildZipDirectory(rows, out, [](qsizetype done, qsizetype total) {
            std::fprintf(stderr, "\rzipimport: %lld of %lld rows written", static_cast<long long>(done),
                         static_cast<long long>(total));
            if (done == total) std::fputc('\n', stderr);
        });
        say(QStringLiteral("zipimport: %1 written").arg(QFileInfo(out).absoluteFilePath()));
        return EXIT_SUCCESS;
    } catch (const drenvik::ZipSourceError& error) {
        say(u"zipimport: "_qs + QString::fromStdString(error.what()));
    } catch (const tamion::db::DbError& error) {
        say(QStringLiteral("zipimport: cannot write %1: %2 (%3)")
                .arg(out, error.description())
                .arg(error.number()));
    }
    return EXIT_FAILURE;
}
