/*
 * Reads the stock table through a read-only database and turns its rows into list lines and
 * stocks. wlListStocks opens the rows of a category and keeps that recordset; find then searches
 * the same recordset, so a listing has to come before a lookup, and a lookup sees just the
 * category listed last. The free functions format a row's line, turn a stock to landscape and find
 * the database file where the file system tells upper from lower case.
 */
#include "stock/StockCatalogue.h"

#include "db/Database.h"
#include "db/Recordset.h"
#include "text/NaturalOrder.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace drenvik {

QStringList stockCategories() {
    return {AllStocksCategory,
            QStringLiteral("인터넷라벨-케스탈"),
            QStringLiteral("레이져/잉크젯프린터용-일반"),
            QStringLiteral("레이져/잉크젯프린터용-특수"),
            QStringLiteral("기타"),
            QStringLiteral("컬러잉크젯프린터용-일반"),
            QStringLiteral("컬러잉크젯프린터용-특수")};
}

namespace {
// Both the padding and the description's offset use this width, so the two stay in step when it
// changes.
constexpr int NameColumn = 12;
}

QString catalogueEntryText(const CatalogueRow& row) {
    if (row.Category == UserStocksCategory) return row.Name;
    return row.Name.leftJustified(NameColumn, u' ') + row.Description;
}

// Padding never cuts a name: one of 5 characters gives 12, one of 15 gives 15.
int catalogueDescriptionStart(const CatalogueRow& row) {
    return row.Category == UserStocksCategory ? 0 : std::max<int>(row.Name.size(), NameColumn);
}

// Expects portrait figures, since turning a stock that is already turned swaps it back. A 210 by
// 297 page with 2 columns and 7 rows becomes 297 by 210 with 7 columns and 2 rows.
LabelStock orientedStock(const LabelStock& stored, bool landscape) {
    LabelStock s = stored;
    s.Landscape = landscape;
    s.StartPos = 1;
    s.EWidth = 0;
    s.EHeight = 0;
    if (landscape) {
        std::swap(s.PageWidth, s.PageHeight);
        std::swap(s.LeftMargin, s.TopMargin);
        std::swap(s.Cols, s.Rows);
        std::swap(s.Width, s.Height);
        std::swap(s.HPitch, s.VPitch);
    }
    return s;
}

// Descends one element at a time and takes the name as the disk spells it, so the result can be
// opened as it is. If two entries differ only in case, the first one listed wins.
QString findCaseInsensitive(const QString& folder, const QStringList& relative) {
    QString path = folder;
    for (const QString& element : relative) {
        const QStringList names =
            QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const auto match = std::find_if(names.begin(), names.end(), [&](const QString& name) {
            return name.compare(element, Qt::CaseInsensitive) == 0;
        });
        if (match == names.end()) return {};
        path += u'/' + *match;
    }
    return path;
}

QString catalogueFilePath(const QString& appFolder) {
    const QString found =
        findCaseInsensitive(appFolder, {QStringLiteral("system"), QStringLiteral("WL.mdb")});
    // A folder with the file's name does not count. The fallback still gives the caller a path to
    // show in its message.
    if (!found.isEmpty() && QFileInfo(found).isFile()) return found;
    return appFolder + QStringLiteral("/system/WL.mdb");
}

namespace {

LabelStock readStockColumns(const tamion::db::Recordset& rs) {
    const auto number = [&](const char* column) { return rs.value(QString::fromUtf8(column)).toFloat(); };
    const auto whole = [&](const char* column) {
        return static_cast<qint16>(rs.value(QString::fromUtf8(column)).toInt());
    };
    LabelStock s;
    s.Name = rs.value(QStringLiteral("이름")).toString();
    s.Landscape = rs.value(QStringLiteral("방향")).toBool();
    s.FormType = whole("형식");
    s.PageWidth = number("PageWidth");
    s.PageHeight = number("PageHeight");
    s.LeftMargin = number("LeftMargin");
    s.TopMargin = number("TopMargin");
    s.Cols = whole("Cols");
    s.Rows = whole("Rows");
    s.Width = number("Width");
    s.Height = number("Height");
    s.HPitch = number("HPitch");
    s.VPitch = number("VPitch");
    s.Shape = whole("Shape");
    return s;
}

} // namespace

CatalogueRow readCatalogueRow(const tamion::db::Recordset& rs) {
    CatalogueRow row;
    row.Code = rs.value(QStringLiteral("번호")).toInt();
    row.Category = rs.value(QStringLiteral("범주")).toString();
    row.Name = rs.value(QStringLiteral("이름")).toString();
    row.Description = rs.value(QStringLiteral("설명")).toString();
    row.stored = readStockColumns(rs);
    return row;
}

StockCatalogue::StockCatalogue(const QString& path)
    : dbPset(tamion::db::Database::open(path, {}, tamion::db::OpenOptions{.readOnly = true})) {}

StockCatalogue::~StockCatalogue() = default;

QList<CatalogueEntry> StockCatalogue::wlListStocks(int categoryIndex) {
    const QStringList categories = stockCategories();
    // Dropped before the query runs: if opening throws, find has no recordset and returns nothing
    // rather than a row of the previous category.
    rsPset.reset();
    if (categoryIndex <= 0 || categoryIndex >= categories.size())
        rsPset = dbPset->openRecordset(QStringLiteral("SELECT * FROM LabelPset ORDER BY 번호"));
    else
        rsPset = dbPset->openRecordset(QStringLiteral("SELECT * FROM LabelPset WHERE 범주 = ? ORDER BY 번호"),
                                       {categories.at(categoryIndex)});
    QList<CatalogueEntry> entries;
    while (!rsPset->eof()) {
        const CatalogueRow row = readCatalogueRow(*rsPset);
        entries.append({catalogueEntryText(row), row.Code, catalogueDescriptionStart(row)});
        rsPset->moveNext();
    }
    // Lines that compare equal keep the query's 번호 order. The list's order therefore differs from
    // the recordset's, and an entry is found again by its code, not by its position.
    std::stable_sort(entries.begin(), entries.end(), [](const CatalogueEntry& a, const CatalogueEntry& b) {
        return tamion::naturallyBefore(a.text, b.text); // 2칸 before 10칸 before 21칸
    });
    return entries;
}

// Returns nothing before the first listing or for an empty category. A hit becomes the recordset's
// current row, which is then read.
std::optional<CatalogueRow> StockCatalogue::find(qint32 code) {
    if (!rsPset || rsPset->recordCount() == 0) return std::nullopt;
    if (!rsPset->findFirst(QStringLiteral("번호 = %1").arg(code))) return std::nullopt;
    return readCatalogueRow(*rsPset);
}

} // namespace drenvik
