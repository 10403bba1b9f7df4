// The helper program's entry point: what it reads goes into the database it is given, asked for once the
// file is open; the helper's own makes a new file of the engine at OUTPUT.

#include "SourceTestSupport.h"
#include "db/Recordset.h"
#include "sources/ListReaderRun.h"
#include "sources/Snapshot.h"

#include <QJsonArray>
#include <QTemporaryDir>

using namespace tamion;
using namespace tamion::sources;
using namespace tamion::sources::testing;

namespace {

// Takes the first column in the order the table gives it; the lists are compared by position, so
// the records must keep the order of the file.
QStringList namesOf(db::Database& database, const QString& table) {
    QStringList names;
    const auto records = database.openTable(table);
    for (records->moveFirst(); !records->eof(); records->moveNext())
        names << records->value(0).toString();
    return names;
}

QStringList firstColumn(const QList<QStringList>& records) {
    QStringList names;
    for (const QStringList& record : records)
        names << record.constFirst();
    return names;
}

} // namespace

class ListReaderRunTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void readsIntoTheDatabaseGiven() {
        const QString dbf = dir.filePath("addr.dbf");
        fixtures::writeAddressDbf(dbf);
        // The callback only lends a reference, so this database has to outlive the call to
        // runListReader.
        const auto memory = db::Database::createInMemory(snapshotLocale());
        QStringList asked;
        // The arguments are the format, the file to read and the output. The last is handed to the
        // callback as it stands, so here it need not be a path.
        const QJsonObject answer =
            runListReader({"dbase", dbf, "목록"}, [&](const QString& output) -> db::Database& {
                asked << output;
                return *memory;
            });
        QCOMPARE(asked, QStringList{"목록"});
        const QJsonArray tables = answer["tables"].toArray();
        QCOMPARE(tables.size(), 1);
        // The records lie in the database under the name given in the answer, T1, and not under
        // that of the file.
        QCOMPARE(tables[0].toObject()["table"].toString(), "T1");
        QCOMPARE(namesOf(*memory, "T1"), firstColumn(fixtures::addressRecords()));
    }

    void theHelpersOwnWritesANewFile() {
        const QString dbf = dir.filePath("own.dbf");
        fixtures::writeAddressDbf(dbf);
        const QString output = dir.filePath("list.adb");
        const QJsonObject answer = runListReader({"dbase", dbf, output});
        // Checked before the file is opened, so that a failure shows the helper's own message.
        QVERIFY2(!answer.contains("error"), qPrintable(answer["message"].toString()));
        // Opening the file anew proves that the records reached the disk.
        const auto file = db::Database::open(output);
        QCOMPARE(file->locale(), snapshotLocale());
        QCOMPARE(namesOf(*file, "T1"), firstColumn(fixtures::addressRecords()));
    }

    // A file refused when it is opened asks for no database.
    void aRefusedFileAsksForNoDatabase() {
        const QString dbf = dir.filePath("refused.dbf");
        writeFile(dbf, QByteArray("이름,수량\n김철수,12\n"));
        bool asked = false;
        const QJsonObject answer =
            runListReader({"dbase", dbf, "목록"}, [&](const QString&) -> db::Database& {
                // The flag is set before the throw, so a wrong call shows even if the exception is
                // turned into an answer.
                asked = true;
                throw db::DbError(db::jet::CannotOpenFile, "no database");
            });
        // The failure comes back inside the answer and not as an exception.
        QCOMPARE(answer["error"].toInt(), 3274);
        QVERIFY(!asked);
    }
};

QTEST_GUILESS_MAIN(ListReaderRunTest)
#include "tst_list_reader_run.moc"
