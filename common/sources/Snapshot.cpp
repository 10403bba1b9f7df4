/*
 * Copies tables of a foreign source into a scratch database and hands that back opened read-only.
 * Loading by path opens a reader and passes it to the load by source, which settles the table
 * names and has writeSnapshot stream the rows. The writing runs in one transaction, so whatever
 * throws on the way leaves it uncommitted.
 */
#include "sources/Snapshot.h"

#include "db/Recordset.h"
#include "sources/SourceSupport.h"

namespace tamion::sources {

namespace {

constexpr qint64 ProgressStep = 1000;

} // namespace

QString snapshotLocale() {
    return QStringLiteral(";LANGID=0x0412;CP=949;COUNTRY=0");
}

// A name with nothing left after cleaning, such as one of blanks only, becomes "Table".
QString engineTableName(const QString& sourceTable) {
    const QString name = engineName(sourceTable);
    return name.isEmpty() ? QStringLiteral("Table") : name;
}

void writeSnapshot(const Source& source, const QList<TableCopy>& tables, db::Database& database,
                   const Progress& progress) {
    keepTimeZoneLoaded();
    // One unknown count makes the whole total unknown, and it stays so: counts of 10, -1 and 5
    // give 10, -1, -1.
    qint64 total = 0;
    for (const TableCopy& table : tables) {
        const qint64 count = source.rowCount(table.source);
        total = count < 0 || total < 0 ? -1 : total + count;
    }
    qint64 done = 0;
    // Cancelling has to throw: the exception leaves readRows and the table loop together, before
    // the commit is reached. Without a callback this does nothing.
    const auto report = [&] {
        if (progress && !progress(done, total))
            throw db::DbError(Cancelled, QStringLiteral("Operation canceled by user."));
    };

    db::Transaction transaction(database);
    for (const TableCopy& table : tables) {
        const QList<db::FieldDef> fields = source.fields(table.source);
        // A table without a single column (an empty file or sheet) is nothing the engine can hold.
        if (fields.isEmpty())
            throw db::DbError(
                db::jet::NotIsam,
                QStringLiteral("External table is not in the expected format: %1 has no fields.")
                    .arg(table.source));
        database.createTable(db::TableDef{table.engine, fields, {}});
        const auto records = database.openTable(table.engine);
        // Called before the first row as well, so a load of short tables can still be cancelled.
        // One table of 2500 records reports 0, 1000, 2000 and, after the loop, 2500.
        report();
        source.readRows(table.source, [&](const Row& row) {
            records->addNew();
            // The position in the row is the field number, so rows must keep the order of
            // fields(). Null cells are never set.
            for (qsizetype c = 0; c < row.size(); ++c)
                if (!row[c].isNull()) records->setValue(int(c), row[c]);
            records->update();
            if (++done % ProgressStep == 0) report();
            return true;
        });
    }
    report();
    transaction.commit();
}

std::unique_ptr<Snapshot> Snapshot::load(Format format, const QString& path, const OpenOptions& options,
                                         const QStringList& tables, const Progress& progress) {
    const auto source = openSource(format, path, options);
    return load(*source, tables, progress);
}

std::unique_ptr<Snapshot> Snapshot::load(const Source& source, const QStringList& wanted,
                                         const Progress& progress) {
    const QStringList available = source.tableNames();
    QStringList tables;
    // Names match without regard to case, but the source's own spelling is kept, as its methods
    // are then called with it.
    for (const QString& name : wanted.isEmpty() ? available : wanted) {
        const auto it = std::ranges::find_if(
            available, [&](const QString& t) { return t.compare(name, Qt::CaseInsensitive) == 0; });
        if (it == available.end()) throw tableNotFound(name);
        tables << *it;
    }

    // The constructor is private, out of reach of make_unique. Holding the object from here on
    // also removes the folder when a later step throws.
    std::unique_ptr<Snapshot> snapshot(new Snapshot);
    if (!snapshot->folder_.isValid())
        throw db::DbError(
            db::jet::DiskFull,
            QStringLiteral("No temporary folder for the list: %1").arg(snapshot->folder_.errorString()));
    const QString path = snapshot->folder_.filePath(QStringLiteral("snapshot.adb"));
    QList<TableCopy> copies;
    for (const QString& table : tables)
        copies << TableCopy{table, engineTableName(table)};
    writeSnapshot(source, copies, *db::Database::createScratch(path, snapshotLocale()), progress);
    snapshot->database_ = db::Database::open(path, {}, db::OpenOptions{.readOnly = true, .keepLock = true});
    return snapshot;
}

Snapshot::~Snapshot() = default;

} // namespace tamion::sources
