/*
 * Opens some list formats through a separate helper process, so a crash, an endless loop or
 * runaway memory use while parsing ends that process and becomes an error here. openInHelper
 * starts the program under limits, waits for it and reads a JSON answer from its standard output.
 * The records travel in a database that the helper writes into a temporary folder. HelperSource
 * keeps that folder and database and answers from them without going back to the list file.
 */
#include "sources/ListReader.h"

#include "db/Database.h"
#include "db/Recordset.h"
#include "sources/SourceSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <sys/resource.h>
#include <utility>

namespace tamion::sources {

namespace {

// Serves both directions, from format to word and back. The word is passed on the helper's command
// line, so both programs must agree on the spelling.
constexpr std::array helperFormats{
    std::pair{Format::Avery, "avery"},     std::pair{Format::Jet, "jet"},
    std::pair{Format::Excel, "excel"},     std::pair{Format::DBase, "dbase"},
    std::pair{Format::Paradox, "paradox"},
};

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, while Clang answers through __has_feature. The inner #if stays
// nested because a compiler without __has_feature could not parse the test.
constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitizer = true;
#else
constexpr bool AddressSanitizer = false;
#endif
#else
constexpr bool AddressSanitizer = false;
#endif

// An installed program keeps the helper beside it; tests and programs run from the build find it where it
// was built.
QString helperProgram() {
    // The program's folder is known only once an application object exists; without one the
    // build's path is used directly.
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/tamion-list-reader");
        if (QFileInfo(beside).isExecutable()) return beside;
    }
    return QStringLiteral(TAMION_LIST_READER);
}

// What the helper read: the file's tables under their own names, each held in the engine as "T1", "T2", ...
// (none for a table without fields, which no database can hold).
class HelperSource : public Source {
public:
    struct Table {
        QString name;
        QString engine;
    };

    HelperSource(std::unique_ptr<QTemporaryDir> folder, std::unique_ptr<db::Database> database,
                 QList<Table> tables)
        : folder_(std::move(folder)), database_(std::move(database)), tables_(std::move(tables)) {}

    QStringList tableNames() const override {
        QStringList names;
        std::ranges::transform(tables_, std::back_inserter(names), &Table::name);
        return names;
    }

    QList<db::FieldDef> fields(const QString& name) const override {
        const Table& table = find(name);
        // An empty engine name marks a table without fields, so there is nothing to ask the
        // database for.
        return table.engine.isEmpty() ? QList<db::FieldDef>{} : database_->tableDef(table.engine).fields;
    }

    qint64 rowCount(const QString& name) const override {
        const Table& table = find(name);
        if (table.engine.isEmpty()) return 0;
        return database_->openRecordset(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table.engine))
            ->value(0)
            .toLongLong();
    }

    void readRows(const QString& name, const RowSink& sink) const override {
        const Table& table = find(name);
        if (table.engine.isEmpty()) return;
        const auto records = database_->openTable(table.engine);
        const int columns = int(records->fields().size());
        // Rows are fetched one at a time, so a long list is not held in memory, and a sink that
        // returns false ends the walk.
        for (; !records->eof(); records->moveNext()) {
            Row row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row << records->value(c);
            if (!sink(row)) return;
        }
    }

private:
    const Table& find(const QString& name) const {
        const auto it = std::ranges::find_if(
            tables_, [&](const Table& t) { return t.name.compare(name, Qt::CaseInsensitive) == 0; });
        if (it == tables_.end()) throw tableNotFound(name);
        return *it;
    }

    std::unique_ptr<QTemporaryDir> folder_; // declared first: the database closes before its folder goes
    std::unique_ptr<db::Database> database_;
    QList<Table> tables_;
};

// A member missing from the answer reads as an empty string, so an entry without "table" is
// treated as a table without fields.
QList<HelperSource::Table> tablesOf(const QJsonArray& listed) {
    QList<HelperSource::Table> tables;
    for (const QJsonValue& entry : listed)
        tables << HelperSource::Table{entry[QLatin1String("name")].toString(),
                                      entry[QLatin1String("table")].toString()};
    return tables;
}

} // namespace

bool readByHelper(Format format) {
    return std::ranges::find(helperFormats, format, &std::pair<Format, const char*>::first) !=
           helperFormats.end();
}

// Gives a null string for a format that the helper does not read; readByHelper tells the two apart
// beforehand.
QString helperFormatName(Format format) {
    const auto it = std::ranges::find(helperFormats, format, &std::pair<Format, const char*>::first);
    return it == helperFormats.end() ? QString() : QString::fromLatin1(it->second);
}

std::optional<Format> helperFormatNamed(const QString& name) {
    const auto it = std::ranges::find_if(
        helperFormats, [&](const auto& entry) { return name == QLatin1String(entry.second); });
    if (it == helperFormats.end()) return std::nullopt;
    return it->first;
}

std::unique_ptr<Source> openInHelper(Format format, const QString& path, const OpenOptions& options,
                                     const ReaderLimits& limits) {
    requireReadableFile(path);
    // The folder removes itself when its owner goes, so each throw below also clears away a
    // half-written database.
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        throw db::DbError(db::jet::DiskFull,
                          QStringLiteral("No temporary folder for the list: %1").arg(folder->errorString()));
    const QString output = folder->filePath(QStringLiteral("list.adb"));

    QProcess helper;
    helper.setProgram(helperProgram());
    // With an absolute path the helper does not depend on the working directory, and a file name
    // starting with '-' cannot be taken for an option.
    QStringList arguments{helperFormatName(format), QFileInfo(path).absoluteFilePath(), output};
    if (!options.header) arguments << QStringLiteral("--no-header");
    helper.setArguments(arguments);
    // The helper cannot wait for input, and its messages are dropped; standard output carries the
    // answer.
    helper.setStandardInputFile(QProcess::nullDevice());
    helper.setStandardErrorFile(QProcess::nullDevice());
    const qint64 memory = limits.memoryBytes;
    const int seconds = limits.seconds;
    if (AddressSanitizer) {
        // The sanitizer reserves far more address space than it uses: its own watch on resident memory
        // stands in for the limit on address space.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Options already set are kept and the limit is appended. The shift turns bytes into
        // mebibytes: 536870912 becomes 512.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) +
                               QStringLiteral(":hard_rss_limit_mb=%1").arg(memory >> 20));
        helper.setProcessEnvironment(environment);
    }
    // Runs in the child after the fork and before the helper's program starts, so the limits bind
    // the helper and not this process. Keep it to plain system calls. The values are captured by
    // copy.
    helper.setChildProcessModifier([memory, seconds] {
        if (!AddressSanitizer) {
            const rlimit space{rlim_t(memory), rlim_t(memory)};
            setrlimit(RLIMIT_AS, &space);
        }
        // This limits processor time. With 30 seconds the soft limit sends a signal at 30, and the
        // hard limit kills at 31 if the process is still running.
        const rlimit cpu{rlim_t(seconds), rlim_t(seconds) + 1};
        setrlimit(RLIMIT_CPU, &cpu);
    });
    helper.start();
    if (!helper.waitForStarted())
        throw db::DbError(db::jet::CannotFindIsam, QStringLiteral("Could not find installable ISAM: %1 (%2)")
                                                       .arg(helper.program(), helper.errorString()));
    // This limits elapsed time and so catches a helper that is blocked and uses no processor time.
    // Waiting again after the kill lets the process end before its folder is removed.
    if (!helper.waitForFinished(seconds * 1000)) {
        helper.kill();
        helper.waitForFinished();
        throw notInExpectedFormat(path, QStringLiteral("reading took longer than %1 seconds").arg(seconds));
    }
    const QJsonObject answer = QJsonDocument::fromJson(helper.readAllStandardOutput()).object();
    // A process ended by a signal, no output and output that is not a JSON object all lead here.
    // The exit code is not examined, so an error reported in the answer still reaches the next
    // test.
    if (helper.exitStatus() != QProcess::NormalExit || answer.isEmpty())
        throw notInExpectedFormat(path,
                                  QStringLiteral("the reader stopped on damaged data or ran out of memory"));
    // The helper's error number and message are thrown again as if the reading had happened here;
    // NotIsam stands in when the number is not usable.
    if (answer.contains(QLatin1String("error")))
        throw db::DbError(answer[QLatin1String("error")].toInt(db::jet::NotIsam),
                          answer[QLatin1String("message")].toString());
    auto database = db::Database::open(output, {}, db::OpenOptions{.readOnly = true, .keepLock = true});
    // The source takes over both the folder and the database, because the open file lies inside
    // the folder.
    return std::make_unique<HelperSource>(std::move(folder), std::move(database),
                                          tablesOf(answer[QLatin1String("tables")].toArray()));
}

} // namespace tamion::sources
