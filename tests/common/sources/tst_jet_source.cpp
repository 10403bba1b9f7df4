/*
 * Reads Access databases of three file generations through openSource and compares table names,
 * field types, row counts and chosen cells with their known contents. The reading tests take their
 * files from the shared folder and skip themselves when a file is absent, so a run without that
 * folder ends without having read one. The damage test alters a copy of nwind.mdb in a temporary
 * folder and expects the same error number whatever the damage. The last test writes its own file
 * and needs no fixture.
 */
#include "SourceTestSupport.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace tamion;
using namespace tamion::sources;
using namespace tamion::sources::testing;
using db::FieldType;

namespace {

// The shared folder beside the source tree, or where TAMION_SHARED_DIR points (a worktree elsewhere).
QString jetFixture(const QString& name) {
    // The environment variable wins over the macro, which is fixed when the tests are built.
    return qEnvironmentVariable("TAMION_SHARED_DIR", QStringLiteral(TAMION_SHARED_DIR)) + "/fixtures/jet/" +
           name;
}

// Local time, midnight unless told otherwise, so a date cell without a time compares equal to
// at(y, m, d).
QDateTime at(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

} // namespace

class JetSourceTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Returns null when the fixture is absent, so each caller must test the pointer and skip
    // before using it. A file that exists but cannot be read fails inside openSource and is not
    // mistaken for a missing one.
    std::unique_ptr<Source> open(const QString& name) {
        const QString path = jetFixture(name);
        if (!QFileInfo::exists(path)) return nullptr;
        return openSource(Format::Jet, path);
    }

private slots:
    // The lists are compared position by position, so the order counts too: a reader that sorted
    // its names would fail the Jet 3 row, which is not alphabetical.
    void tablesWithoutSystemTables_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("tables");
        QTest::newRow("Jet 3") << "nwind.mdb" << QStringList{"Order Details", "Orders",     "Products",
                                                             "Shippers",      "Categories", "Customers",
                                                             "Employees",     "Suppliers",  "Umsätze"};
        QTest::newRow("Jet 4") << "DateTestDatabase.mdb" << QStringList{"DateTest"};
        QTest::newRow("ACE") << "ASampleDatabase.accdb" << QStringList{"Asset Items"};
    }
    void tablesWithoutSystemTables() {
        QFETCH(QString, file);
        QFETCH(QStringList, tables);
        const auto source = open(file);
        if (!source) QSKIP("the Access fixtures of the shared folder are not here");
        // The check by path must accept all three generations; the last test holds the opposite
        // case.
        QVERIFY(isJetFile(jetFixture(file)));
        QCOMPARE(source->tableNames(), tables);
    }

    void jet3TableWithUmlaut() {
        const auto source = open("nwind.mdb");
        if (!source) QSKIP("nwind.mdb is not in the shared folder");
        const auto fields = source->fields("Umsätze");
        // Only the leading columns are compared by name, but the cells checked below reach index
        // 11, so the table must have at least twelve.
        QCOMPARE(fieldNames(fields).mid(0, 4),
                 (QStringList{"OrderID", "CustomerID", "EmployeeID", "OrderDate"}));
        QCOMPARE(fieldTypes(fields).mid(0, 8),
                 (QList<FieldType>{FieldType::Long, FieldType::Text, FieldType::Long, FieldType::Date,
                                   FieldType::Date, FieldType::Date, FieldType::Long, FieldType::Currency}));
        QCOMPARE(fields[1].size, 5);
        // The count the source states and the rows it delivers are separate answers, and both must
        // be 830.
        QCOMPARE(source->rowCount("Umsätze"), 830);
        const auto rows = allRows(*source, "Umsätze");
        QCOMPARE(rows.size(), 830);
        QCOMPARE(rows[0][0].toInt(), 10330);
        QCOMPARE(rows[0][1].toString(), QStringLiteral("LILAS"));
        QCOMPARE(rows[0][3].toDateTime(), at(1994, 11, 16));
        QCOMPARE(rows[0][7].toDouble(), 12.75);
        // The accents here and in the last check show that text arrives decoded and not as raw
        // bytes.
        QCOMPARE(rows[0][9].toString(), QStringLiteral("Carrera 52 con Ave. Bolívar #65-98 Llano Largo"));
        QVERIFY(rows[1][11].isNull()); // ShipRegion of BONAP is empty
        QCOMPARE(rows[2][8].toString(), QStringLiteral("Mère Paillarde"));
    }

    void jet4Dates() {
        const auto source = open("DateTestDatabase.mdb");
        if (!source) QSKIP("DateTestDatabase.mdb is not in the shared folder");
        QCOMPARE(fieldTypes(source->fields("DateTest")),
                 (QList<FieldType>{FieldType::Long, FieldType::Date, FieldType::Date, FieldType::Date,
                                   FieldType::Memo, FieldType::Text}));
        const auto rows = allRows(*source, "DateTest");
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[0][1].toDateTime(), at(2021, 12, 2));
        QCOMPARE(rows[1][1].toDateTime().date().year(), 9999); // mdbtools' own formatting loses these
        // Access counts days from 1899-12-30, so dates before it are stored as negative numbers:
        // 1898-01-01 is -728, while 1900-01-01 is 2.
        QCOMPARE(rows[2][1].toDateTime(), at(1898, 1, 1));
        QCOMPARE(rows[2][3].toDateTime(), at(1900, 1, 1));
        QCOMPARE(rows[3][1].toDateTime(), at(632, 1, 1));
        // The line break inside the memo must survive as the pair CR LF.
        QCOMPARE(rows[5][4].toString(), QStringLiteral("New line\r\nin field"));
        QCOMPARE(rows[5][5].toString(), QStringLiteral("No new line"));
    }

    void aceFile() {
        const auto source = open("ASampleDatabase.accdb");
        if (!source) QSKIP("ASampleDatabase.accdb is not in the shared folder");
        const auto fields = source->fields("Asset Items");
        QCOMPARE(fieldNames(fields).mid(7, 3), (QStringList{"Acquired", "Cost", "Warranty"}));
        // Without a length mid runs to the end, so the six types also fix the number of fields: 7
        // + 6 = 13.
        QCOMPARE(fieldTypes(fields).mid(7),
                 (QList<FieldType>{FieldType::Date, FieldType::Currency, FieldType::Long, FieldType::Text,
                                   FieldType::Text, FieldType::Memo}));
        const auto rows = allRows(*source, "Asset Items");
        QCOMPARE(rows.size(), 65);
        QCOMPARE(rows[0][0].toString(), QStringLiteral("30050"));
        QCOMPARE(rows[0][2].toString(), QStringLiteral("GEO Rocket"));
        QCOMPARE(rows[0][7].toDateTime(), at(1997, 9, 2));
        QCOMPARE(rows[0][8].toDouble(), 1995.5);
        QCOMPARE(rows[0][9].toInt(), 12);
        // Index 12 is the last field, a memo; an empty one must come back as null, not as an empty
        // string.
        QVERIFY(rows[0][12].isNull());
    }

    void damagedFiles_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("text named .mdb") << "text";
        QTest::newRow("signature, then noise") << "noise";
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("partial page") << "partial page";
    }
    void damagedFiles() {
        QFETCH(QString, damage);
        const QString source = jetFixture("nwind.mdb");
        if (!QFileInfo::exists(source)) QSKIP("nwind.mdb is not in the shared folder");
        QByteArray bytes = readFile(source);
        if (damage == u"text") {
            bytes = "Standard text, not a database\n";
        } else if (damage == u"noise") {
            // The fixed seed gives the same noise in each run, so a failure can be repeated. The
            // first 2048 bytes stay as they are, which keeps the signature and makes the reader go
            // on to the noise.
            QRandomGenerator random(7);
            for (qsizetype i = 2048; i < bytes.size(); ++i)
                bytes[i] = char(random.bounded(256));
        } else if (damage == u"truncated") {
            // The integer division rounds down to a multiple of 2048: 10000 bytes give 5000 / 2048
            // = 2, then 2 * 2048 = 4096. The cut falls between blocks, while the next case leaves
            // the last one incomplete.
            bytes = bytes.left(bytes.size() / 2 / 2048 * 2048);
        } else {
            bytes.chop(100);
        }
        const QString path = dir.filePath("damaged.mdb");
        writeFile(path, bytes);
        // Opening may succeed on a damaged file, so the tables are read as well; the error may
        // come from either step.
        const int error = errorOf([&] {
            const auto jet = openSource(Format::Jet, path);
            for (const QString& table : jet->tableNames())
                allRows(*jet, table);
        });
        QCOMPARE(error, 3274);
    }

    void isJetFileTellsJetFromOthers() {
        const QString text = dir.filePath("plain.mdb");
        // In a Jet file these words stand at offset 4, here at 0, so finding them somewhere in the
        // file is not enough.
        writeFile(text, "Standard Jet DB? no.");
        QVERIFY(!isJetFile(text));
        // An absent file is simply not a Jet file; an exception would fail the test.
        QVERIFY(!isJetFile(dir.filePath("absent.mdb")));
    }
};

QTEST_GUILESS_MAIN(JetSourceTest)
#include "tst_jet_source.moc"
