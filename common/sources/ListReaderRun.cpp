/*
 * Turns one set of arguments into a JSON answer. The chosen reader opens the file, its tables are
 * listed and given engine names, and only then is the output database asked for and filled.
 * DbError and std::bad_alloc end here as error answers.
 */
#include "sources/ListReaderRun.h"

#include "sources/ListReader.h"
#include "sources/NativeReaders.h"
#include "sources/Snapshot.h"

#include <QJsonArray>
#include <new>

namespace tamion::sources {

namespace {

QJsonObject failure(int number, const QString& message) {
    return QJsonObject{{QStringLiteral("error"), number}, {QStringLiteral("message"), message}};
}

QJsonObject read(const QStringList& arguments, const OutputDatabase& output) {
    // With no arguments value(0) is an empty string, so the lookup can come before the count is
    // checked.
    const std::optional<Format> format = helperFormatNamed(arguments.value(0));
    if (arguments.size() < 3 || !format)
        return failure(db::jet::CannotFindIsam, QStringLiteral("Could not find installable ISAM."));
    OpenOptions options;
    options.header = !arguments.contains(QStringLiteral("--no-header"));
    const auto source = openNative(*format, arguments[1], options);
    QJsonArray listed;
    QList<TableCopy> copies;
    for (const QString& table : source->tableNames()) {
        QJsonObject entry{{QStringLiteral("name"), table}};
        if (!source->fields(table).isEmpty()) {
            // Only tables with fields are numbered: of A, B without fields and C, A becomes T1 and
            // C becomes T2.
            copies << TableCopy{table, QStringLiteral("T%1").arg(copies.size() + 1)};
            entry[QStringLiteral("table")] = copies.last().engine;
        }
        listed << entry;
    }
    writeSnapshot(*source, copies, output(arguments[2]));
    return QJsonObject{{QStringLiteral("tables"), listed}};
}

} // namespace

QJsonObject runListReader(const QStringList& arguments, const OutputDatabase& output) {
    try {
        return read(arguments, output);
    } catch (const db::DbError& error) {
        return failure(error.number(), error.description());
    } catch (const std::bad_alloc&) {
        return failure(db::jet::NotIsam,
                       QStringLiteral("External table is not in the expected format: %1 (too large to read)")
                           .arg(arguments.value(1)));
    }
}

QJsonObject runListReader(const QStringList& arguments) {
    std::unique_ptr<db::Database> file;
    // The lambda hands out a reference, so the database is owned outside it and lives until the
    // answer is made.
    return runListReader(arguments, [&](const QString& path) -> db::Database& {
        file = db::Database::createScratch(path, snapshotLocale());
        return *file;
    });
}

} // namespace tamion::sources
