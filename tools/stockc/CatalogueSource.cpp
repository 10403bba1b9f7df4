/*
 * Reads the tab-separated stock catalogue into rows and a list of errors, each tied to its line.
 * The first line that is neither blank nor a comment is the header, which maps column names to
 * positions; each later line goes through RowReader for its cells, then checkRow for its ranges
 * and geometry, then a test for repeated codes. A line with a problem is left out and reading goes
 * on, so rows may be filled even when errors is not empty, and callers have to look at errors
 * first.
 */
#include "CatalogueSource.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringConverter>
#include <QTextStream>

namespace drenvik {

namespace {

// The columns a header has to name. Cells are found by name, so the file may order them
// differently or carry extra ones.
const QStringList Columns{
    QStringLiteral("번호"),      QStringLiteral("범주"),       QStringLiteral("이름"),
    QStringLiteral("설명"),      QStringLiteral("방향"),       QStringLiteral("형식"),
    QStringLiteral("PageWidth"), QStringLiteral("PageHeight"), QStringLiteral("LeftMargin"),
    QStringLiteral("TopMargin"), QStringLiteral("Cols"),       QStringLiteral("Rows"),
    QStringLiteral("Width"),     QStringLiteral("Height"),     QStringLiteral("HPitch"),
    QStringLiteral("VPitch"),    QStringLiteral("Shape")};

// Figures are given to two decimals; a cell may reach the page edge exactly.
constexpr double FitTolerance = 0.005;

// Fetches the cells of one line by column name. It holds references only, so the header map, the
// cells and the problem list have to outlive it.
class RowReader {
public:
    RowReader(const QHash<QString, int>& columns, const QStringList& cells, QStringList& problems)
        : columns_(columns), cells_(cells), problems_(problems) {}

    // Relies on the caller having checked the header and the cell count: an unknown name would
    // silently read cell 0, and a short line would run past the end of the list.
    QString text(const QString& column) const { return cells_.at(columns_.value(column)).trimmed(); }

    // A cell that cannot be parsed gives 0 and adds a problem, so the remaining cells are still
    // read and one pass reports all bad figures of the line. The decimal sign is a point whatever
    // the locale.
    float number(const QString& column) {
        bool ok = false;
        const float value = text(column).toFloat(&ok);
        if (!ok) problems_ << QStringLiteral("%1 is not a number").arg(column);
        return value;
    }

    qint32 whole(const QString& column) {
        bool ok = false;
        const qint32 value = text(column).toInt(&ok);
        if (!ok) problems_ << QStringLiteral("%1 is not a whole number").arg(column);
        return value;
    }

private:
    const QHash<QString, int>& columns_;
    const QStringList& cells_;
    QStringList& problems_;
};

// Checks a parsed row by itself and returns all problems found, not just the first; an empty list
// means the row is accepted.
QStringList checkRow(const CatalogueRow& row) {
    QStringList problems;
    const LabelStock& s = row.stored;
    QStringList categories = stockCategories().mid(1);
    categories << UserStocksCategory;
    if (!categories.contains(row.Category))
        problems << QStringLiteral("unknown category \"%1\"").arg(row.Category);
    if (row.Code <= 0) problems << QStringLiteral("번호 must be positive");
    if (row.Name.isEmpty()) problems << QStringLiteral("이름 is empty");
    if (catalogueEntryText(row).size() > StockNameSize)
        problems << QStringLiteral("list line longer than %1 characters").arg(StockNameSize);
    if (s.Cols < 1 || s.Rows < 1) problems << QStringLiteral("Cols and Rows must be at least 1");
    if (s.PageWidth <= 0 || s.PageHeight <= 0 || s.Width <= 0 || s.Height <= 0)
        problems << QStringLiteral("page and label sizes must be positive");
    if (s.LeftMargin < 0 || s.TopMargin < 0 || s.HPitch < 0 || s.VPitch < 0)
        problems << QStringLiteral("margins and gaps must not be negative");
    if (s.Shape < 0 || s.Shape > 2) problems << QStringLiteral("Shape must be 0, 1 or 2");
    // With n columns there are n - 1 gaps, so a single column ignores HPitch. A margin of 20 with
    // 3 columns of 63.5 and gaps of 2.54 ends at 20 + 190.5 + 5.08 = 215.58 mm and is refused on a
    // 210 mm page.
    const double right = s.LeftMargin + s.Cols * double(s.Width) + (s.Cols - 1) * double(s.HPitch);
    const double bottom = s.TopMargin + s.Rows * double(s.Height) + (s.Rows - 1) * double(s.VPitch);
    if (right > s.PageWidth + FitTolerance)
        problems << QStringLiteral("cells end at %1 mm, past the page width %2").arg(right).arg(s.PageWidth);
    if (bottom > s.PageHeight + FitTolerance)
        problems
            << QStringLiteral("cells end at %1 mm, past the page height %2").arg(bottom).arg(s.PageHeight);
    return problems;
}

} // namespace

CatalogueSource readCatalogueSource(const QString& path) {
    CatalogueSource source;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        source.errors << QStringLiteral("%1: %2").arg(path, file.errorString());
        return source;
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);

    QHash<QString, int> columns;
    QSet<qint32> codes;
    int headerSize = 0;
    // Counts blank and comment lines as well, so the number in an error matches what a text editor
    // shows.
    for (int lineNumber = 1; !in.atEnd(); ++lineNumber) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        const QStringList cells = line.split(u'\t');
        const auto fail = [&](const QString& problem) {
            source.errors << QStringLiteral("line %1: %2").arg(lineNumber).arg(problem);
        };
        // An empty map means that the header has not been seen yet.
        if (columns.isEmpty()) {
            for (int i = 0; i < cells.size(); ++i)
                columns.insert(cells.at(i).trimmed(), i);
            headerSize = cells.size();
            for (const QString& column : Columns)
                if (!columns.contains(column)) fail(QStringLiteral("header lacks the column %1").arg(column));
            // All missing columns are reported together, but no rows are read, since their cells
            // could not be located.
            if (!source.errors.isEmpty()) return source;
            continue;
        }
        // An empty cell still needs its tab; a line that drops trailing ones is refused here.
        if (cells.size() != headerSize) {
            fail(QStringLiteral("%1 cells, the header has %2").arg(cells.size()).arg(headerSize));
            continue;
        }
        QStringList problems;
        RowReader r(columns, cells, problems);
        CatalogueRow row;
        row.Code = r.whole(QStringLiteral("번호"));
        row.Category = r.text(QStringLiteral("범주"));
        row.Name = r.text(QStringLiteral("이름"));
        row.Description = r.text(QStringLiteral("설명"));
        LabelStock& s = row.stored;
        s.Name = row.Name;
        s.Landscape = r.whole(QStringLiteral("방향")) != 0;
        s.FormType = static_cast<qint16>(r.whole(QStringLiteral("형식")));
        s.PageWidth = r.number(QStringLiteral("PageWidth"));
        s.PageHeight = r.number(QStringLiteral("PageHeight"));
        s.LeftMargin = r.number(QStringLiteral("LeftMargin"));
        s.TopMargin = r.number(QStringLiteral("TopMargin"));
        s.Cols = static_cast<qint16>(r.whole(QStringLiteral("Cols")));
        s.Rows = static_cast<qint16>(r.whole(QStringLiteral("Rows")));
        s.Width = r.number(QStringLiteral("Width"));
        s.Height = r.number(QStringLiteral("Height"));
        s.HPitch = r.number(QStringLiteral("HPitch"));
        s.VPitch = r.number(QStringLiteral("VPitch"));
        s.Shape = static_cast<qint16>(r.whole(QStringLiteral("Shape")));
        // The range checks wait until all cells have parsed. Otherwise a Width that could not be
        // read would count as 0 and be reported a second time as not positive.
        if (problems.isEmpty()) problems = checkRow(row);
        if (codes.contains(row.Code)) problems << QStringLiteral("번호 %1 is used twice").arg(row.Code);
        // The code is recorded even if the row is refused, so a later line with the same code is
        // still reported.
        codes.insert(row.Code);
        if (!problems.isEmpty()) {
            // Joins the problems of a line into one entry, so errors holds one entry per refused
            // line.
            fail(problems.join(QStringLiteral("; ")));
            continue;
        }
        source.rows.append(row);
    }
    // Reached with an empty map when the file is empty or has only blank and comment lines.
    if (columns.isEmpty()) source.errors << QStringLiteral("%1: no header line").arg(path);
    return source;
}

} // namespace drenvik
