/*
 * Checks that foreign list files are parsed in another process, and that rows and error numbers
 * still arrive here as if they had been read in place. One test reads a file of each of five
 * formats and then searches this process's own memory map for parsing libraries, which ties it to
 * Linux. The others set a memory limit for the helper and compare the numbers of the errors that
 * come back.
 */
#include "SourceTestSupport.h"
#include "sources/ListReader.h"

#include <QDir>
#include <QTemporaryDir>

using namespace tamion;
using namespace tamion::sources;
using namespace tamion::sources::testing;

namespace {

QString sharedFixture(const QString& name) {
    return qEnvironmentVariable("TAMION_SHARED_DIR", QStringLiteral(TAMION_SHARED_DIR)) + "/fixtures/" + name;
}

// The C libraries this process has mapped, of those named.
QStringList mapped(const QStringList& libraries) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    // Without the map the search would find nothing and look like a success, so the run stops
    // here.
    if (!maps.open(QIODevice::ReadOnly)) qFatal("no /proc/self/maps");
    const QByteArray text = maps.readAll();
    QStringList found;
    // The slash ties the match to the start of a file name, and leaving out the suffix lets any
    // version match: libmdb is found in /usr/lib/libmdb.so.3.
    for (const QString& library : libraries)
        if (text.contains(("/" + library).toUtf8())) found << library;
    return found;
}

} // namespace

class ListReaderTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // Damaged files make these libraries read out of bounds, crash or loop: the program never runs them. (The
    // fixtures themselves are written with shapelib and pxlib, so only freexl and mdbtools can be looked
    // for.)
    void foreignListsAreReadOutsideTheProgram_data() {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("records"); // -1: as many as the shared fixture holds
        const QString xls = dir.filePath("주소록.xls");
        fixtures::writeAddressWorkbook(xls, "주소");
        const QString dbf = dir.filePath("addr.dbf");
        fixtures::writeAddressDbf(dbf);
        const QString paradox = dir.filePath("ADDR.DB");
        fixtures::writeAddressParadox(paradox);
        const QString avery = dir.filePath("LABELS.AVD");
        // One record is marked true and one false; both count, hence the 2 in the Avery row.
        fixtures::writeAvery(avery, {{true, {"김철수", "서울"}}, {false, {"이영희", "부산"}}});
        const int addresses = int(fixtures::addressRecords().size());
        QTest::newRow("Excel") << Format::Excel << xls << addresses;
        QTest::newRow("dBASE") << Format::DBase << dbf << addresses;
        QTest::newRow("Paradox") << Format::Paradox << paradox << addresses;
        QTest::newRow("Avery") << Format::Avery << avery << 2;
        QTest::newRow("Access") << Format::Jet << sharedFixture("jet/nwind.mdb") << -1;
    }
    void foreignListsAreReadOutsideTheProgram() {
        QFETCH(Format, format);
        QFETCH(QString, path);
        QFETCH(int, records);
        if (!QFileInfo::exists(path)) QSKIP("the shared fixture is missing");
        const auto source = openSource(format, path);
        // The first table stands for the file; constFirst needs a list that is not empty.
        const QString table = source->tableNames().constFirst();
        QVERIFY(!source->fields(table).isEmpty());
        const QList<Row> rows = allRows(*source, table);
        if (records >= 0) QCOMPARE(rows.size(), records);
        QVERIFY(!rows.isEmpty());
        QCOMPARE(source->rowCount(table), qint64(rows.size()));
        // Looked for last, when opening, listing, counting and reading have each had the chance to
        // load a library.
        QCOMPARE(mapped({"libfreexl", "libmdb"}), QStringList{});
    }

    // A file that needs more memory than the limit is refused, and the same limit reads a sound file.
    void memoryLimit() {
        const QString small = dir.filePath("small.xls");
        const QString wide = dir.filePath("wide.xls");
        // Row 65535 and column 255 are the far corner of an xls sheet, so two filled cells span
        // 65536 * 256 = 16,777,216 cells.
        QCOMPARE(runPython("import xlwt,sys\n"
                           "for path, row, column in ((sys.argv[1], 1, 0), (sys.argv[2], 65535, 255)):\n"
                           "    book = xlwt.Workbook(encoding='utf-8'); sheet = book.add_sheet('a')\n"
                           "    sheet.write(0, 0, 'name'); sheet.write(row, column, 'x'); book.save(path)\n",
                           {small, wide}),
                 0);
        // 300 << 20 is 314,572,800 bytes; as a plain int the shift would overflow from 2048 on.
        const ReaderLimits limits{60, qint64(300) << 20};
        // Row 0 holds the heading and row 1 the only record, hence a size of 1.
        QCOMPARE(allRows(*openInHelper(Format::Excel, small, {}, limits), "a$").size(), 1);
        QCOMPARE(errorOf([&] { openInHelper(Format::Excel, wide, {}, limits); }), 3274);
    }

    void errorsComeBackWithTheirNumbers() {
        QCOMPARE(errorOf([&] { openSource(Format::Excel, dir.filePath("absent.xls")); }), 3024);
        const QString text = dir.filePath("text.xls");
        writeFile(text, "이름,수량\n김철수,12\n");
        QCOMPARE(errorOf([&] { openSource(Format::Excel, text); }), 3274);
        const QString book = dir.filePath("book.xls");
        fixtures::writeAddressWorkbook(book, "주소");
        const auto source = openSource(Format::Excel, book);
        // This error comes from a source that is already open, so a later request must be able to
        // fail with its own number as well.
        QCOMPARE(errorOf([&] { source->fields("없는시트$"); }), 3078);
    }
};

QTEST_GUILESS_MAIN(ListReaderTest)
#include "tst_list_reader.moc"
