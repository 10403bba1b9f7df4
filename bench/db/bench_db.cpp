// Engine layer benchmark: inserts 100,000 list records, opens them as a dynaset, and runs 10,000 seeks on a
// two-field index; with the postal directory (zip.tsv, given as the argument or found in the shared data
// folder) also 10,000 directory searches the way the postal service makes them. Prints rows per second, seeks
// per second and the peak memory. Run on demand.

#include "db/Database.h"
#include "db/Recordset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <sys/resource.h>

using namespace tamion::db;

namespace {

constexpr int Records = 100000;
constexpr int Seeks = 10000;

// Hangul syllables fill U+AC00 to U+D7A3, 11,172 in a row. The bound is exclusive, so the highest
// draw, 11171, gives U+D7A3.
QString syllables(QRandomGenerator& random, int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(0xAC00 + random.bounded(11172));
    return text;
}

// The order of the fields matters: main fills them by position, 3 for 성명 up to 7 for 우편번호, and
// reads 시도 back as field 4. A field inserted before these shifts those numbers.
TableDef listTable() {
    const auto text = [](const char* name, int size) {
        FieldDef field{QString::fromUtf8(name), FieldType::Text, size};
        field.allowZeroLength = true;
        return field;
    };
    TableDef table{
        QStringLiteral("DATA1"),
        {{QStringLiteral("일련번호"), FieldType::Long, 0, true},
         {QStringLiteral("인쇄선택"), FieldType::Boolean},
         {QStringLiteral("인쇄매수"), FieldType::Integer},
         text("성명", 255),
         text("시도", 255),
         text("동", 255),
         text("주소", 255),
         text("우편번호", 255)},
        {{QStringLiteral("일련번호"), {QStringLiteral("일련번호")}, true, true},
         {QStringLiteral("시도동"), {QStringLiteral("시도"), QStringLiteral("동")}, false, false}}};
    // The inserts in main leave fields 0 to 2 unset, so this default stands in for a value on
    // 인쇄선택.
    table.fields[1].defaultValue = true;
    return table;
}

// Imports the directory with its eight indexes, then seeks ZIP23 >= (district, town) and takes records while
// both still contain the words, as the postal search does.
void postalSearches(Database& db, const QString& path, QTextStream& out) {
    QFile source(path);
    // A missing directory is no failure: a note is printed and the benchmark goes on without the
    // postal part.
    if (!source.open(QIODevice::ReadOnly)) {
        out << QStringLiteral("postal: %1 not found, skipped\n").arg(path);
        return;
    }
    QList<QStringList> rows;
    const QList<QByteArray> lines = source.readAll().split('\n');
    // Starts at 1 because the first line is not taken as data. Blank lines, such as the one after
    // a final newline, are skipped too.
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!lines.at(i).trimmed().isEmpty())
            rows << QString::fromUtf8(lines.at(i)).remove(u'\r').split(u'\t');
    TableDef zip{QStringLiteral("ZIP"), {}, {}};
    for (int i = 0; i < 6; ++i) {
        FieldDef field{QStringLiteral("ZIP%1").arg(i), FieldType::Text, 100};
        field.allowZeroLength = true;
        zip.fields << field;
    }
    // Each string is both the name suffix and the key list, one digit per field: "23" becomes
    // index ZIP23 over ZIP2, then ZIP3. The import message states the number 8 as fixed text, so
    // change it along with this list.
    for (const char* keys : {"0", "3", "4", "13", "14", "23", "24", "34"}) {
        IndexDef index{QStringLiteral("ZIP") + QString::fromLatin1(keys), {}, false, false};
        for (const char* key = keys; *key; ++key)
            index.fields << QStringLiteral("ZIP") + QChar::fromLatin1(*key);
        zip.indexes << index;
    }
    QElapsedTimer timer;
    timer.start();
    {
        // Table creation and all rows share one transaction. The block ends before the timer is
        // read, so the commit and the closing of the table count towards the import time.
        Transaction transaction(db);
        db.createTable(zip);
        auto table = db.openTable(QStringLiteral("ZIP"));
        for (const QStringList& row : std::as_const(rows)) {
            table->addNew();
            // An empty cell, or one beyond the end of a short row, goes in as a null QVariant
            // rather than as empty text.
            for (int i = 0; i < 6; ++i)
                table->setValue(i, row.value(i).isEmpty() ? QVariant() : QVariant(row.value(i)));
            table->update();
        }
        transaction.commit();
    }
    out << QStringLiteral("postal: %1 rows with 8 indexes imported in %2 s\n")
               .arg(rows.size())
               .arg(timer.nsecsElapsed() / 1e9, 0, 'f', 2);

    auto table = db.openTable(QStringLiteral("ZIP"));
    // The index has to be chosen before the first seek, since it decides which fields the two key
    // values are compared with.
    table->setIndex(QStringLiteral("ZIP23"));
    // The fixed seed draws the same rows on each run, so results over the same directory can be
    // compared.
    QRandomGenerator random(7);
    int hits = 0;
    timer.restart();
    for (int i = 0; i < Seeks; ++i) {
        const QStringList& row = rows.at(random.bounded(int(rows.size())));
        // Just the first two characters of the town are searched, so 역삼동 is looked up as 역삼. That
        // key sorts before the full name, which is why the seek uses >= rather than =.
        const QString district = row.value(2), town = row.value(3).left(2);
        if (!table->seek(QStringLiteral(">="), {district, town})) continue;
        // The end is tested first, before a value is read from the current record. The walk stops
        // at the first entry lacking either word, so hits counts one unbroken run of entries per
        // search.
        while (!table->eof() && table->value(2).toString().contains(district) &&
               table->value(3).toString().contains(town)) {
            ++hits;
            table->moveNext();
        }
    }
    // Read once, so that the time and the rate printed below come from the same figure.
    const double seconds = timer.nsecsElapsed() / 1e9;
    out << QStringLiteral("postal: %1 searches (%2 entries taken) in %3 s = %4 searches/s\n")
               .arg(Seeks)
               .arg(hits)
               .arg(seconds, 0, 'f', 2)
               .arg(Seeks / seconds, 0, 'f', 0);
}

// Linux gives ru_maxrss in kilobytes. It is the highest value over the whole life of the process,
// so the figure printed at the end also covers the postal import.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // Declared before db, so it is destroyed after it: the database object is gone by the time the
    // directory and its file are deleted.
    QTemporaryDir dir;
    auto db = Database::create(dir.filePath(QStringLiteral("bench.adb")),
                               QStringLiteral(";LANGID=0x0412;CP=949;COUNTRY=0"));
    db->createTable(listTable());

    // One seeded generator supplies the names, the rows and later the seek keys. Adding or
    // removing a draw anywhere changes all data that follows.
    QRandomGenerator random(2024);
    QStringList provinces, towns;
    // 17 provinces and 3,000 towns make 51,000 pairs for 100,000 records, about two records per
    // pair. Roughly one pair in seven has no record at all, so some of the exact seeks below miss.
    for (int i = 0; i < 17; ++i)
        provinces << syllables(random, 2);
    for (int i = 0; i < 3000; ++i)
        towns << syllables(random, 2) + QStringLiteral("동");

    QElapsedTimer timer;
    timer.start();
    {
        // One transaction for all rows. The time is read after this block, so it includes the
        // commit.
        Transaction transaction(*db);
        auto rs = db->openTable(QStringLiteral("DATA1"));
        for (int i = 0; i < Records; ++i) {
            rs->addNew();
            rs->setValue(3, syllables(random, 3));
            rs->setValue(4, provinces.at(random.bounded(provinces.size())));
            rs->setValue(5, towns.at(random.bounded(towns.size())));
            rs->setValue(6, syllables(random, 8));
            // Both halves are padded to three digits: 7 and 45 become 007-045.
            rs->setValue(7, QStringLiteral("%1-%2")
                                .arg(random.bounded(1000), 3, 10, QChar(u'0'))
                                .arg(random.bounded(1000), 3, 10, QChar(u'0')));
            rs->update();
        }
        transaction.commit();
    }
    const double insertSeconds = timer.nsecsElapsed() / 1e9;
    out << QStringLiteral("insert: %1 rows in %2 s = %3 rows/s\n")
               .arg(Records)
               .arg(insertSeconds, 0, 'f', 2)
               .arg(Records / insertSeconds, 0, 'f', 0);

    timer.restart();
    auto list = db->openRecordset(QStringLiteral("SELECT * FROM [DATA1] ORDER BY [성명]"));
    // Taken before moveLast, so the printed time is that of opening alone. The move to the last
    // record is made before recordCount is read.
    const double openSeconds = timer.nsecsElapsed() / 1e9;
    list->moveLast();
    out << QStringLiteral("dynaset: %1 rows opened in %2 ms\n")
               .arg(list->recordCount())
               .arg(openSeconds * 1000, 0, 'f', 1);

    auto table = db->openTable(QStringLiteral("DATA1"));
    // Selects the index over 시도 and 동, so the seek keys below must come in that order: province,
    // then town.
    table->setIndex(QStringLiteral("시도동"));
    int found = 0, walked = 0;
    timer.restart();
    for (int i = 0; i < Seeks; ++i) {
        const QString province = provinces.at(random.bounded(provinces.size()));
        const QString town = towns.at(random.bounded(towns.size()));
        // Odd rounds ask for the exact pair, even rounds for the first entry at or after it. A >=
        // seek past the last town of a province can land in the next one: it counts as found but
        // adds no moves. With three steps at most, walked stays at or below 30,000.
        if (table->seek(i % 2 ? QStringLiteral("=") : QStringLiteral(">="), {province, town})) {
            ++found;
            // Take records while the province matches, as the postal search does, at most a few.
            for (int step = 0; step < 3 && !table->eof() && table->value(4).toString() == province; ++step) {
                table->moveNext();
                ++walked;
            }
        }
    }
    const double seekSeconds = timer.nsecsElapsed() / 1e9;
    out << QStringLiteral("seek: %1 two-field seeks (%2 found, %3 moves) in %4 s = %5 seeks/s\n")
               .arg(Seeks)
               .arg(found)
               .arg(walked)
               .arg(seekSeconds, 0, 'f', 2)
               .arg(Seeks / seekSeconds, 0, 'f', 0);
    // The default path is joined from adjacent literals at compile time, so TAMION_SHARED_DIR must
    // be defined as a string literal.
    postalSearches(
        *db, argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TAMION_SHARED_DIR "/data/zip.tsv"),
        out);
    out << QStringLiteral("peak memory: %1 MB\n").arg(peakKilobytes() / 1024.0, 0, 'f', 1);
    return 0;
}
