#pragma once

// The label stock catalogue: the LabelPset table of the System folder's WL.MDB, read by category.

#include "document/Model.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace tamion::db {
class Database;
class Recordset;
} // namespace tamion::db

namespace drenvik {

// One LabelPset row. `stored` holds the row's orientation flag, form type, geometry and shape exactly as
// stored (portrait); its Name is the row's 이름.
struct CatalogueRow {
    qint32 Code = 0;     // 번호
    QString Category;    // 범주
    QString Name;        // 이름
    QString Description; // 설명
    LabelStock stored;
};

// One line of the stock list and the 번호 that finds its row again.
struct CatalogueEntry {
    QString text;
    qint32 code = 0;
    int descriptionStart = 0; // where the description begins in text; 0 for a name alone
    friend bool operator==(const CatalogueEntry&, const CatalogueEntry&) = default;
};

inline const QString AllStocksCategory = QStringLiteral("코드별로 전체 나열");
inline const QString UserStocksCategory = QStringLiteral("사용자정의");

// The category combo's items in order; the first lists every stock.
QStringList stockCategories();

// The list line of a row: the name alone for the user's own stocks, otherwise the name left-aligned in
// 12 characters (longer names kept whole) followed directly by the description.
QString catalogueEntryText(const CatalogueRow& row);
// Where the description starts in that line; 0 for a name alone.
int catalogueDescriptionStart(const CatalogueRow& row);

// The stock as the user takes it: in landscape every across figure trades places with its down figure.
// Form type and shape stay; StartPos is 1, EWidth and EHeight 0.
LabelStock orientedStock(const LabelStock& stored, bool landscape);

// AppFolder/System/WL.MDB, each name matched without regard to case as the old file system did; when absent,
// the path as it is spelled ("system/WL.mdb").
QString catalogueFilePath(const QString& appFolder);

// A path below `folder` whose elements match `relative` without regard to case, or empty when there is none.
QString findCaseInsensitive(const QString& folder, const QStringList& relative);

// The open catalogue (dbPset) and the rows of the chosen category (rsPset).
class StockCatalogue {
public:
    // Throws tamion::db::DbError when the file cannot be opened.
    explicit StockCatalogue(const QString& path);
    ~StockCatalogue();
    StockCatalogue(const StockCatalogue&) = delete;
    StockCatalogue& operator=(const StockCatalogue&) = delete;

    // Opens the rows of the category at `categoryIndex` of stockCategories() (0: every row) in 번호 order and
    // returns their list lines in natural order of their text (numbers by value), as the list shows them.
    QList<CatalogueEntry> wlListStocks(int categoryIndex);

    // The row of the current category with this 번호.
    std::optional<CatalogueRow> find(qint32 code);

private:
    std::unique_ptr<tamion::db::Database> dbPset;
    std::unique_ptr<tamion::db::Recordset> rsPset;
};

// Reads the current row of a recordset over LabelPset.
CatalogueRow readCatalogueRow(const tamion::db::Recordset& rs);

} // namespace drenvik
