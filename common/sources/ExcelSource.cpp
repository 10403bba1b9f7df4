// Excel workbooks and worksheets (.xls, BIFF 2 to 8) through freexl. Each worksheet is a table named as the
// old engine named it: the sheet name followed by "$".

#include "sources/ExcelCheck.h"
#include "sources/GridSource.h"
#include "sources/NativeReaders.h"
#include "sources/SourceSupport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <freexl.h>

namespace tamion::sources {

namespace {

struct Workbook {
    const void* handle = nullptr;
    ~Workbook() {
        if (handle) freexl_close(handle);
    }
};

QVariant cellValue(const FreeXL_CellValue& cell) {
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return qint64(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE:
        return QDateTime(QDate::fromString(QString::fromLatin1(cell.value.text_value), Qt::ISODate),
                         QTime(0, 0));
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromLatin1(cell.value.text_value),
                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case FREEXL_CELL_TIME:
        return QDateTime(QDate(1899, 12, 30), QTime::fromString(QString::fromLatin1(cell.value.text_value),
                                                                QStringLiteral("HH:mm:ss")));
    default:
        return {};
    }
}

} // namespace

std::unique_ptr<Source> openExcel(const QString& path, const OpenOptions& options) {
    requireReadableFile(path);
    checkExcelFile(path);
    const QByteArray file = QFile::encodeName(path);
    Workbook book;
    if (freexl_open(file.constData(), &book.handle) != FREEXL_OK)
        throw notInExpectedFormat(path, QStringLiteral("not an Excel workbook"));
    unsigned int info = 0;
    if (freexl_get_info(book.handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        throw notInExpectedFormat(path, QStringLiteral("the workbook is protected by a password"));
    unsigned int sheets = 0;
    if (freexl_get_info(book.handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        throw notInExpectedFormat(path, QStringLiteral("no worksheet"));

    // Each sheet is read row by row as its grid is walked (while the workbook is open), never whole in
    // memory: a few bytes can declare a sheet of millions of empty cells.
    QList<Grid> grids;
    for (unsigned short s = 0; s < sheets; ++s) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(book.handle, s, &name) != FREEXL_OK)
            throw notInExpectedFormat(path, QStringLiteral("worksheet %1 cannot be read").arg(s + 1));
        Grid grid;
        // Single-sheet files of Excel 2 to 4 carry no sheet name: the file names the sheet.
        const QString sheet = name && *name ? QString::fromUtf8(name) : QFileInfo(path).completeBaseName();
        grid.name = sheet + u'$';
        grid.header = options.header;
        grid.rows = [handle = book.handle, path, s](const CellRowVisitor& visit) {
            unsigned int rows = 0;
            unsigned short columns = 0;
            if (freexl_select_active_worksheet(handle, s) != FREEXL_OK ||
                freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
                throw notInExpectedFormat(path, QStringLiteral("worksheet %1 cannot be read").arg(s + 1));
            QVariantList row(columns);
            for (unsigned int r = 0; r < rows; ++r) {
                for (unsigned short c = 0; c < columns; ++c) {
                    FreeXL_CellValue cell;
                    if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
                        throw notInExpectedFormat(
                            path, QStringLiteral("cell %1,%2 cannot be read").arg(r + 1).arg(c + 1));
                    row[c] = cellValue(cell);
                }
                visit(row);
            }
        };
        grids << grid;
    }
    return std::make_unique<GridSource>(grids);
}

} // namespace tamion::sources
