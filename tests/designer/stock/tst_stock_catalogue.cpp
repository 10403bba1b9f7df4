/*
 * Checks the label stock catalogue from its tab-separated source to the list a user picks from.
 * readCatalogueSource parses the shipped source, whose rows are tested for geometry and variety
 * and then compared with the database at TAMION_WL_MDB. StockCatalogue runs both on that database
 * and on a small fixture catalogue in a temporary folder, while orientedStock is given a hand-made
 * row. A deliberately faulty source goes through the reader and the TAMION_STOCKC program to show
 * that errors are reported by line and that no output is left behind.
 */
#include "CatalogueSource.h"
#include "StockFixtures.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "stock/StockCatalogue.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace drenvik;
using tamion::db::FieldType;

// QTest moves a data column through QVariant, so LabelStock has to be known to the meta-type
// system before addColumn and QFETCH can use it. The macro has to stand at global scope, outside
// the drenvik namespace.
Q_DECLARE_METATYPE(drenvik::LabelStock)

namespace {

QString shippedSource() {
    return QStringLiteral(TAMION_SOURCE_DIR "/data/stock/LabelPset.tsv");
}

// Pads a name with spaces to the 12-character column that precedes the description in a list line:
// "L7160" has 5 characters and gets 7 spaces, "24칸 64x33.9" has 11 and gets one.
QString pad12(const QString& name) {
    return name + QString(12 - name.size(), u' ');
}

} // namespace

class TestStockCatalogue : public QObject {
    Q_OBJECT
private slots:
    void shippedRowFitsItsPage_data();
    void shippedRowFitsItsPage();
    void shippedCatalogueCoversTheKinds();
    void compiledCatalogueHasTheSchemaAndEveryRow();
    void listsByCategory_data();
    void listsByCategory();
    void findsTheRowOfAnEntry();
    void shippedListReadsNumbersByValue();
    void landscapeTransposesEveryFigure_data();
    void landscapeTransposesEveryFigure();
    void badSourceIsRefusedLineByLine();
    void compilerLeavesNoFileForABadSource();
    void catalogueFileIsFoundInAnyCase();
};

// Makes one test row for each catalogue row, tagged with its code and name so that a failure
// points at the source entry. A source with errors stops here, because its rejected rows would
// otherwise just be absent from the run.
void TestStockCatalogue::shippedRowFitsItsPage_data() {
    QTest::addColumn<LabelStock>("stock");
    QTest::addColumn<QString>("entry");
    const CatalogueSource source = readCatalogueSource(shippedSource());
    QVERIFY2(source.errors.isEmpty(), qPrintable(source.errors.join(u'\n')));
    for (const CatalogueRow& row : source.rows)
        QTest::newRow(qPrintable(QString::number(row.Code) + u' ' + row.Name))
            << row.stored << catalogueEntryText(row);
}

void TestStockCatalogue::shippedRowFitsItsPage() {
    QFETCH(LabelStock, stock);
    QVERIFY(stock.Cols >= 1 && stock.Rows >= 1);
    QVERIFY(stock.Width > 0 && stock.Height > 0);
    QVERIFY(stock.LeftMargin >= 0 && stock.TopMargin >= 0 && stock.HPitch >= 0 && stock.VPitch >= 0);
    // A row of n cells has n - 1 gaps, and the margin is counted on the near side only. With
    // margin 7.21, 3 columns of 63.5 and gaps of 2.54 the right edge is 7.21 + 190.5 + 5.08 =
    // 202.79 mm, which fits a 210 mm page.
    const double right = stock.LeftMargin + stock.Cols * stock.Width + (stock.Cols - 1) * stock.HPitch;
    const double bottom = stock.TopMargin + stock.Rows * stock.Height + (stock.Rows - 1) * stock.VPitch;
    // The figures are added up as floats, so the 0.01 mm allowance keeps a cell that ends exactly
    // on the page edge from failing through rounding.
    QVERIFY2(right <= stock.PageWidth + 0.01, qPrintable(QString("right edge %1").arg(right)));
    QVERIFY2(bottom <= stock.PageHeight + 0.01, qPrintable(QString("bottom edge %1").arg(bottom)));
    QVERIFY(stock.Shape >= 0 && stock.Shape <= 2);
    // Shape 2 is the disc, whose cell has to be square.
    if (stock.Shape == 2) QCOMPARE(stock.Width, stock.Height);
    // The name a design keeps is the list line; "CD" in it makes the stock a disc.
    QFETCH(QString, entry);
    // The same limit as the size of the 이름 column, which compiledCatalogueHasTheSchemaAndEveryRow
    // checks.
    QVERIFY(entry.size() <= 50);
    // Holds in both directions: a disc with "CD" in its name must show it in the line, and no
    // other stock may have it there, not even through its description.
    QCOMPARE(entry.contains(QStringLiteral("CD")),
             stock.Shape == 2 && stock.Name.contains(QStringLiteral("CD")));
}

void TestStockCatalogue::shippedCatalogueCoversTheKinds() {
    const CatalogueSource source = readCatalogueSource(shippedSource());
    QVERIFY(source.errors.isEmpty());
    QVERIFY(source.rows.size() >= 150);
    // Item 0 of the category list stands for everything and is no category of its own, so it is
    // dropped. The user stocks category is not among the remaining items and is added by hand.
    QStringList categories = stockCategories().mid(1);
    categories << UserStocksCategory;
    for (const QString& category : categories) {
        const auto count = std::count_if(source.rows.begin(), source.rows.end(),
                                         [&](const CatalogueRow& r) { return r.Category == category; });
        QVERIFY2(count >= 3, qPrintable(category));
    }
    const auto any = [&](auto predicate) {
        return std::any_of(source.rows.begin(), source.rows.end(), predicate);
    };
    // Comparing floats with == works here because 210 and 297 are whole numbers that a float holds
    // exactly.
    const auto a4 = [](const LabelStock& s) {
        return s.PageWidth == 210 && s.PageHeight == 297 && s.FormType == 0;
    };
    // Counts labels per sheet as Cols times Rows, so a 3 by 7 sheet answers for 21.
    for (int cells : {1, 2, 4, 8, 10, 14, 16, 21, 24, 40, 65})
        QVERIFY2(any([&](const CatalogueRow& r) {
                     return a4(r.stored) && r.stored.Cols * r.stored.Rows == cells;
                 }),
                 qPrintable(QString("A4 with %1 labels").arg(cells)));
    QVERIFY(any(
        [](const CatalogueRow& r) { return r.stored.Shape == 2 && !r.Name.contains(QStringLiteral("CD")); }));
    QVERIFY(any(
        [](const CatalogueRow& r) { return r.stored.Shape == 2 && r.Name.contains(QStringLiteral("CD")); }));
    QVERIFY(any([](const CatalogueRow& r) { return r.stored.FormType != 0; }));
    QVERIFY(any([](const CatalogueRow& r) { return r.stored.Landscape; }));
    QVERIFY(any([](const CatalogueRow& r) { return r.Description.contains(QStringLiteral("명찰")); }));
    QVERIFY(any([](const CatalogueRow& r) { return r.Description.contains(QStringLiteral("인덱스")); }));
    QVERIFY(any([](const CatalogueRow& r) { return r.Description.contains(QStringLiteral("파일")); }));
}

void TestStockCatalogue::compiledCatalogueHasTheSchemaAndEveryRow() {
    const QString path = QStringLiteral(TAMION_WL_MDB);
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    auto db = tamion::db::Database::open(path, {}, {.readOnly = true});
    QCOMPARE(db->tableNames(), QStringList{QStringLiteral("LabelPset")});
    const tamion::db::TableDef table = db->tableDef(QStringLiteral("LabelPset"));
    // Names and types are compared by position, so the order of the columns in the table is part
    // of what is checked, not just their presence.
    const QList<std::pair<QString, FieldType>> expected{
        {"번호", FieldType::Long},         {"범주", FieldType::Text},
        {"이름", FieldType::Text},         {"설명", FieldType::Text},
        {"방향", FieldType::Boolean},      {"형식", FieldType::Integer},
        {"PageWidth", FieldType::Single},  {"PageHeight", FieldType::Single},
        {"LeftMargin", FieldType::Single}, {"TopMargin", FieldType::Single},
        {"Cols", FieldType::Integer},      {"Rows", FieldType::Integer},
        {"Width", FieldType::Single},      {"Height", FieldType::Single},
        {"HPitch", FieldType::Single},     {"VPitch", FieldType::Single},
        {"Shape", FieldType::Integer}};
    QCOMPARE(table.fields.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(table.fields.at(i).name, expected.at(i).first);
        QCOMPARE(table.fields.at(i).type, expected.at(i).second);
    }
    QCOMPARE(table.field(QStringLiteral("이름"))->size, 50);
    const auto primary = std::find_if(table.indexes.begin(), table.indexes.end(),
                                      [](const tamion::db::IndexDef& i) { return i.primary; });
    QVERIFY(primary != table.indexes.end());
    QCOMPARE(primary->fields, QStringList{QStringLiteral("번호")});

    const CatalogueSource source = readCatalogueSource(shippedSource());
    auto rs = db->openRecordset(QStringLiteral("SELECT * FROM LabelPset ORDER BY 번호"));
    QCOMPARE(rs->recordCount(), source.rows.size());
    // The source may list its rows in any order. Sorting a copy by Code matches the ORDER BY of
    // the query, so both sides can be walked in step with a single moveNext per row.
    QList<CatalogueRow> sorted = source.rows;
    std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.Code < b.Code; });
    for (const CatalogueRow& want : sorted) {
        // Stops the test before a read past the last record should the recordset end early.
        QVERIFY(!rs->eof());
        const CatalogueRow got = readCatalogueRow(*rs);
        QCOMPARE(got.Code, want.Code);
        QCOMPARE(got.Category, want.Category);
        QCOMPARE(got.Description, want.Description);
        QCOMPARE(got.stored.Name, want.stored.Name);
        QCOMPARE(got.stored.Landscape, want.stored.Landscape);
        QCOMPARE(got.stored.FormType, want.stored.FormType);
        QCOMPARE(got.stored.PageWidth, want.stored.PageWidth);
        QCOMPARE(got.stored.LeftMargin, want.stored.LeftMargin);
        QCOMPARE(got.stored.TopMargin, want.stored.TopMargin);
        QCOMPARE(got.stored.Cols, want.stored.Cols);
        QCOMPARE(got.stored.Rows, want.stored.Rows);
        QCOMPARE(got.stored.Width, want.stored.Width);
        QCOMPARE(got.stored.Height, want.stored.Height);
        QCOMPARE(got.stored.HPitch, want.stored.HPitch);
        QCOMPARE(got.stored.VPitch, want.stored.VPitch);
        QCOMPARE(got.stored.Shape, want.stored.Shape);
        rs->moveNext();
    }
}

// Category 0 lists the whole fixture. Each expected line is the padded name followed by the
// description, except for the user's own stock, which stands as its bare name with no padding. The
// order of the lines is part of the expectation.
void TestStockCatalogue::listsByCategory_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("everything, user stocks by name alone")
        << 0
        << QStringList{pad12("24칸 64x33.9") + "주소 24칸",
                       pad12("60x30") + "시험 60x30",
                       pad12("90x30") + "시험 90x30",
                       pad12("CD Ø117") + "CD/DVD 2칸",
                       pad12("L7160") + "주소 21칸 63.5x38.1",
                       pad12("명찰 80x50") + "명찰 10칸",
                       pad12("연속 1열") + "연속 89x24",
                       pad12("엽서 4칸") + "엽서 105x148",
                       "우리회사 주소라벨"};
    QTest::newRow("one category") << 3
                                  << QStringList{pad12("CD Ø117") + "CD/DVD 2칸",
                                                 pad12("명찰 80x50") + "명찰 10칸"};
    QTest::newRow("category without stocks") << 1 << QStringList{};
}

void TestStockCatalogue::listsByCategory() {
    QFETCH(int, category);
    QFETCH(QStringList, expected);
    QTemporaryDir app;
    // The fixture database is written first, and its path is what the catalogue is built on; the
    // temporary folder has to outlive the catalogue that reads from it.
    StockCatalogue catalogue(fixtures::writeCatalogueInto(app.path(), fixtures::smallCatalogue()));
    QStringList texts;
    for (const CatalogueEntry& e : catalogue.wlListStocks(category))
        texts << e.text;
    QCOMPARE(texts, expected);
    // The user's own stocks are reached from the first item only.
    for (int i = 1; i < stockCategories().size(); ++i)
        for (const CatalogueEntry& e : catalogue.wlListStocks(i))
            QVERIFY(e.code != 901);
}

// Shows that find depends on the listing before it: after category 4 is listed, code 202 is found,
// while 101, which belongs to another category, gives an empty optional. A caller has to list the
// category before looking up one of its entries.
void TestStockCatalogue::findsTheRowOfAnEntry() {
    QTemporaryDir app;
    StockCatalogue catalogue(fixtures::writeCatalogueInto(app.path(), fixtures::smallCatalogue()));
    const QList<CatalogueEntry> entries = catalogue.wlListStocks(4);
    QCOMPARE(entries.size(), 2);
    const std::optional<CatalogueRow> row = catalogue.find(202);
    QVERIFY(row.has_value());
    QCOMPARE(row->Name, QStringLiteral("엽서 4칸"));
    QVERIFY(row->stored.Landscape);
    QCOMPARE(row->stored.Width, 100.0f);
    QVERIFY(!catalogue.find(101).has_value()); // not in the listed category
}

// Names that begin with a number have to sort by its value: 2칸, 10칸, 21칸. A plain text sort would
// give 10칸, 21칸, 2칸, since "1" comes before "2" and a digit comes before "칸".
void TestStockCatalogue::shippedListReadsNumbersByValue() {
    StockCatalogue catalogue(QStringLiteral(TAMION_WL_MDB));
    QStringList texts;
    for (const CatalogueEntry& e : catalogue.wlListStocks(0))
        texts << e.text;
    // Gives the index of the first line with this start, or texts.size() when there is none.
    const auto firstStarting = [&texts](const QString& start) {
        return std::find_if(texts.cbegin(), texts.cend(),
                            [&](const QString& t) { return t.startsWith(start); }) -
               texts.cbegin();
    };
    const qsizetype two = firstStarting(QStringLiteral("2칸 ")), ten = firstStarting(QStringLiteral("10칸 ")),
                    twentyOne = firstStarting(QStringLiteral("21칸 "));
    // A missing line gets the index texts.size(), so this check together with the strict order
    // below proves that all three lines are present.
    QVERIFY(twentyOne < texts.size());
    QVERIFY2(two < ten && ten < twentyOne, qPrintable(texts.join(u'\n')));
}

void TestStockCatalogue::landscapeTransposesEveryFigure_data() {
    QTest::addColumn<bool>("landscape");
    QTest::newRow("portrait") << false;
    QTest::newRow("landscape") << true;
}

void TestStockCatalogue::landscapeTransposesEveryFigure() {
    QFETCH(bool, landscape);
    // The stored flag is the opposite of the one asked for, so the result can only be right if
    // orientedStock takes the orientation from its argument. Paired figures differ from each
    // other, so a swap that is left out shows up.
    LabelStock stored{
        QStringLiteral("x"), !landscape, 1, 210, 297, 5, 9, 2, 7, 99.1f, 38.1f, 2.5f, 1.5f, 1, 4, 6, 9};
    const LabelStock s = orientedStock(stored, landscape);
    QCOMPARE(s.Landscape, landscape);
    QCOMPARE(s.FormType, qint16(1));
    QCOMPARE(s.Shape, qint16(1));
    // StartPos, EWidth and EHeight are expected as 1, 0 and 0, none of which is among the last
    // three initialisers 4, 6 and 9.
    QCOMPARE(s.StartPos, qint16(1));
    QCOMPARE(s.EWidth, 0.0f);
    QCOMPARE(s.EHeight, 0.0f);
    // Chooses the expected figure for the orientation. In landscape the 210 by 297 page with 2
    // columns and 7 rows becomes 297 by 210 with 7 columns and 2 rows, and margins, cell sizes and
    // gaps trade places likewise. It returns float, which is why Cols and Rows are converted
    // before the comparison.
    const auto pick = [&](float portrait, float other) { return landscape ? other : portrait; };
    QCOMPARE(s.PageWidth, pick(210, 297));
    QCOMPARE(s.PageHeight, pick(297, 210));
    QCOMPARE(s.LeftMargin, pick(5, 9));
    QCOMPARE(s.TopMargin, pick(9, 5));
    QCOMPARE(float(s.Cols), pick(2, 7));
    QCOMPARE(float(s.Rows), pick(7, 2));
    QCOMPARE(s.Width, pick(99.1f, 38.1f));
    QCOMPARE(s.Height, pick(38.1f, 99.1f));
    QCOMPARE(s.HPitch, pick(2.5f, 1.5f));
    QCOMPARE(s.VPitch, pick(1.5f, 2.5f));
}

namespace {
const char* BadSource =
    "# comment\n"
    "번호\t범주\t이름\t설명\t방향\t형식\tPageWidth\tPageHeight\tLeftMargin\tTopMargin\tCols\tRows\t"
    "Width\tHeight\tHPitch\tVPitch\tShape\n"
    "1\t기타\t좋음\t맞음\t0\t0\t210\t297\t7.21\t15.15\t3\t7\t63.5\t38.1\t2.54\t0\t0\n"
    "2\t기타\t넘침\t너무 넓음\t0\t0\t210\t297\t20\t15.15\t3\t7\t63.5\t38.1\t2.54\t0\t0\n"
    "3\t없는범주\t이상\t\t0\t0\t210\t297\t0\t0\t1\t1\t10\t10\t0\t0\t0\n"
    "1\t기타\t겹침\t\t0\t0\t210\t297\t0\t0\t1\t1\t10\t10\t0\t0\t0\n"
    "5\t기타\t숫자\t\t0\t0\t210\t297\tx\t0\t1\t1\t10\t10\t0\t0\t0\n";

// Writes the bytes unchanged, replacing an existing file, and returns the path so that the call
// can stand as an argument.
QString writeText(const QString& path, const char* text) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}
} // namespace

void TestStockCatalogue::badSourceIsRefusedLineByLine() {
    QTemporaryDir dir;
    const CatalogueSource source = readCatalogueSource(writeText(dir.filePath("bad.tsv"), BadSource));
    QCOMPARE(source.rows.size(), 1);
    // One entry per rejected line, in the order of the file; reading goes on after each of them.
    QCOMPARE(source.errors.size(), 4);
    QVERIFY(source.errors.at(0).startsWith("line 4:") && source.errors.at(0).contains("page width"));
    QVERIFY(source.errors.at(1).startsWith("line 5:") && source.errors.at(1).contains("category"));
    QVERIFY(source.errors.at(2).startsWith("line 6:") && source.errors.at(2).contains("twice"));
    QVERIFY(source.errors.at(3).startsWith("line 7:") && source.errors.at(3).contains("LeftMargin"));
}

void TestStockCatalogue::compilerLeavesNoFileForABadSource() {
    QTemporaryDir dir;
    const QString out = dir.filePath("WL.MDB");
    QProcess stockc;
    stockc.start(QStringLiteral(TAMION_STOCKC), {writeText(dir.filePath("bad.tsv"), BadSource), out});
    QVERIFY(stockc.waitForFinished());
    QCOMPARE(stockc.exitCode(), 1);
    QVERIFY(QString::fromUtf8(stockc.readAllStandardError()).contains("line 4:"));
    QVERIFY(!QFileInfo::exists(out));
    // Looks at the whole folder and not just at the output name, so a leftover temporary file
    // would fail the test too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"bad.tsv"});

    stockc.start(QStringLiteral(TAMION_STOCKC), {shippedSource(), out});
    QVERIFY(stockc.waitForFinished());
    QCOMPARE(stockc.exitCode(), 0);
    QVERIFY(QFileInfo::exists(out));
    // QDir sorts names without regard to case by default, which puts bad.tsv before WL.MDB.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"bad.tsv", "WL.MDB"}));
}

void TestStockCatalogue::catalogueFileIsFoundInAnyCase() {
    QTemporaryDir app;
    // With no catalogue in the folder the default spelling comes back. Once SYSTEM/wl.MDB exists,
    // the path has to carry the spelling found on disk, which matters on a file system that tells
    // cases apart.
    QCOMPARE(catalogueFilePath(app.path()), app.path() + "/system/WL.mdb");
    QDir(app.path()).mkpath("SYSTEM");
    writeText(app.filePath("SYSTEM/wl.MDB"), "");
    QCOMPARE(catalogueFilePath(app.path()), app.path() + "/SYSTEM/wl.MDB");
}

// Nothing here opens a window, so a QCoreApplication without a display is enough.
QTEST_GUILESS_MAIN(TestStockCatalogue)
#include "tst_stock_catalogue.moc"
