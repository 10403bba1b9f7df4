// stockc SOURCE OUT: compiles the readable stock catalogue into the LabelPset table of a new WL.MDB.

#include "CatalogueSource.h"
#include "CatalogueWriter.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QTextStream>

// Exits with 2 for a wrong argument count, 1 for bad rows or a failed write, and 0 once the
// catalogue is written.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: stockc SOURCE.tsv OUT.MDB\n";
        return 2;
    }
    const drenvik::CatalogueSource source = drenvik::readCatalogueSource(args.at(1));
    for (const QString& error : source.errors)
        err << args.at(1) << ": " << error << '\n';
    // Stops only after every error is printed, so one run shows all bad rows, and before
    // writeCatalogue, so an existing output file stays as it was.
    if (!source.errors.isEmpty()) return 1;
    try {
        drenvik::writeCatalogue(source.rows, args.at(2));
    } catch (const tamion::db::DbError& e) {
        err << args.at(2) << ": " << e.description() << " (" << e.number() << ")\n";
        return 1;
    }
    return 0;
}
