// templatec CATALOGUE.tsv OUT_FOLDER SOURCE...: builds the template designs (.json -> .ald) and their sample
// lists (.tsv -> .adb) into OUT_FOLDER. Each file appears only when complete.

#include "CatalogueSource.h"
#include "TemplateSource.h"
#include "db/DbError.h"
#include "document/DesignFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Writes through `write` into a partial file, then renames it over `target`.
template <typename Write> void writeWhole(const QString& target, Write write) {
    // The partial file sits in the target's own folder, so the rename doesn't have to move data
    // between file systems.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    // Catches everything to clear away the partial file, then rethrows the same exception so that
    // main's handlers still see its type. The old target is untouched at this point.
    try {
        write(partial);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    // QFile::rename refuses to replace an existing file, so the target is removed first, and only
    // after the write has succeeded.
    QFile::remove(target);
    if (!QFile::rename(partial, target))
        throw drenvik::TemplateSourceError(QStringLiteral("cannot write %1").arg(target).toStdString());
}

} // namespace

// Sources are handled in the order given, and the first failure ends the run with 1; outputs
// finished before it stay in the folder. Wrong usage gives 2.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        err << "usage: templatec CATALOGUE.tsv OUT_FOLDER SOURCE...\n";
        return 2;
    }
    const drenvik::CatalogueSource catalogue = drenvik::readCatalogueSource(args.at(1));
    if (!catalogue.errors.isEmpty()) {
        err << args.at(1) << ": " << catalogue.errors.join(u'\n') << '\n';
        return 1;
    }
    const QDir out(args.at(2));
    try {
        for (const QString& source : args.mid(3)) {
            const QFileInfo info(source);
            // Only the exact suffix json selects a design; any other file is read as a list.
            // completeBaseName drops just the last suffix, so card.small.json becomes
            // card.small.ald.
            if (info.suffix() == QStringLiteral("json")) {
                // The source is read in full before writeWhole starts, so a bad one leaves an
                // earlier output in place.
                const drenvik::DesignDocument doc = drenvik::readTemplateDesign(source, catalogue.rows);
                writeWhole(out.filePath(info.completeBaseName() + QStringLiteral(".ald")),
                           [&](const QString& path) { drenvik::writeDesignFile(path, doc); });
            } else {
                const drenvik::SampleList list = drenvik::readSampleList(source);
                writeWhole(out.filePath(info.completeBaseName() + QStringLiteral(".adb")),
                           [&](const QString& path) { drenvik::writeListFile(path, list); });
            }
        }
    } catch (const drenvik::TemplateSourceError& e) {
        err << e.what() << '\n';
        return 1;
    } catch (const tamion::db::DbError& e) {
        err << e.description() << " (" << e.number() << ")\n";
        return 1;
    }
    return 0;
}
