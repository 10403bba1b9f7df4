// Excel workbooks (.xlsx): a zip of XML parts read with QuaZip and QXmlStreamReader. Cells hold shared
// strings, inline strings (as openpyxl writes them), numbers, booleans and dates (numbers with a date
// format). Each sheet is parsed straight from its compressed entry, so only the shared strings and one row
// are held however long the sheet is.

#include "sources/GridSource.h"
#include "sources/Readers.h"
#include "sources/SourceSupport.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <functional>
#include <quazip.h>
#include <quazipfile.h>

namespace tamion::sources {

namespace {

// The columns of a worksheet (A to XFD).
constexpr int SheetColumns = 16384;

void checkXml(const QXmlStreamReader& xml, const QString& path) {
    if (xml.hasError()) throw notInExpectedFormat(path, xml.errorString());
}

// The zip package, its parts read forward straight from their compressed entries.
class Package {
public:
    explicit Package(const QString& path) : path_(path), zip_(path) {
        if (!zip_.open(QuaZip::mdUnzip)) throw notInExpectedFormat(path, QStringLiteral("not a zip package"));
        zip_.setFileNameCodec("UTF-8");
    }
    // Hands `read` an XML reader over the part; false when the package has no part of that name.
    bool readPart(const QString& name, const std::function<void(QXmlStreamReader&)>& read) {
        if (!zip_.setCurrentFile(name, QuaZip::csInsensitive)) return false;
        QuaZipFile file(&zip_);
        if (!file.open(QIODevice::ReadOnly))
            throw notInExpectedFormat(path_, QStringLiteral("part %1 cannot be read").arg(name));
        QXmlStreamReader xml(&file);
        read(xml);
        file.close();
        if (file.getZipError() != UNZ_OK)
            throw notInExpectedFormat(path_, QStringLiteral("part %1 is damaged").arg(name));
        checkXml(xml, path_);
        return true;
    }
    void readRequiredPart(const QString& name, const std::function<void(QXmlStreamReader&)>& read) {
        if (!readPart(name, read)) throw notInExpectedFormat(path_, QStringLiteral("no part %1").arg(name));
    }

private:
    QString path_;
    QuaZip zip_;
};

// The text of a string item (<si> or <is>) at the reader's position: every <t>, phonetic runs left out.
QString stringItem(QXmlStreamReader& xml) {
    QString text;
    const QString end = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return text;
}

QStringList sharedStrings(QXmlStreamReader& xml) {
    QStringList strings;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            strings << stringItem(xml);
    return strings;
}

bool isDateFormatCode(QString code) {
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"|\\\\.|\\[[^\\]]*\\]|_.|\\*."));
    code.remove(quoted);
    return code.contains(
               QRegularExpression(QStringLiteral("[dmyhs]"), QRegularExpression::CaseInsensitiveOption)) &&
           code.compare(QStringLiteral("General"), Qt::CaseInsensitive) != 0;
}

bool isBuiltInDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// For every cell style (the "s" attribute), whether it shows a date.
QList<bool> dateStyles(QXmlStreamReader& xml) {
    QHash<int, QString> codes;
    QList<bool> styles;
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            if (xml.name() == u"numFmt")
                codes.insert(a.value("numFmtId").toInt(), a.value("formatCode").toString());
            else if (xml.name() == u"cellXfs")
                inCellXfs = true;
            else if (xml.name() == u"xf" && inCellXfs) {
                const int id = a.value("numFmtId").toInt();
                styles << (isBuiltInDateFormat(id) ||
                           (codes.contains(id) && isDateFormatCode(codes.value(id))));
            }
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    return styles;
}

QDateTime serialDate(double serial, bool base1904) {
    // The 1900 system counts a 29 February 1900 that never was; serials before it start a day later.
    const QDate base = base1904 ? QDate(1904, 1, 1) : serial < 61 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    const double days = std::floor(serial);
    const qint64 seconds = std::llround((serial - days) * 86400.0);
    return QDateTime(base.addDays(qint64(days)), QTime(0, 0)).addSecs(seconds);
}

// The 0-based column of a cell reference ("B7" is 1); -1 when the letters name no column of a sheet.
int columnOf(QStringView reference) {
    int column = 0;
    for (QChar c : reference) {
        const char16_t letter = c.unicode() >= u'a' && c.unicode() <= u'z' ? c.unicode() - 32 : c.unicode();
        if (letter < u'A' || letter > u'Z') break;
        column = column * 26 + (letter - u'A' + 1);
        if (column > SheetColumns) return -1;
    }
    return column - 1;
}

struct Styles {
    QStringList strings;
    QList<bool> dates;
    bool base1904 = false;
};

QVariant cellValue(const QString& type, const QString& text, bool dated, const Styles& book) {
    if (type == u"s") {
        bool ok = false;
        const int index = text.toInt(&ok);
        return ok && index >= 0 && index < book.strings.size() ? QVariant(book.strings[index]) : QVariant();
    }
    if (type == u"str" || type == u"inlineStr") return text;
    if (type == u"b")
        return text.trimmed() == u"1" || text.trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
    if (type == u"e" || text.isEmpty()) return {};
    if (type == u"d") return QDateTime::fromString(text, Qt::ISODate);
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok) return text;
    if (dated) return serialDate(number, book.base1904);
    if (number == std::floor(number) && std::abs(number) < 9.0e15) return qint64(number);
    return number;
}

// Hands the rows of a sheet to `visit` as the part's XML gives them, a row at a time. Rows the sheet leaves
// out are blank and handed on as nothing; a row numbered at or before the one being read adds to it.
void sheetRows(QXmlStreamReader& xml, const Styles& book, const QString& path, const CellRowVisitor& visit) {
    QVariantList row;
    qsizetype rows = 0; // rows of the sheet so far, the blank ones left out included
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"row") {
            const int number = xml.attributes().value("r").toInt();
            const qsizetype index = number > 0 ? number - 1 : rows;
            if (index > 1048576) throw notInExpectedFormat(path, QStringLiteral("row number out of range"));
            if (index < rows) continue;
            if (rows > 0) visit(std::exchange(row, {}));
            rows = index + 1;
        } else if (xml.name() == u"c") {
            rows = std::max<qsizetype>(rows, 1);
            const auto a = xml.attributes();
            const QString type = a.value("t").toString();
            const int style = a.value("s").toInt();
            const int column = a.hasAttribute("r") ? columnOf(a.value("r")) : int(row.size());
            if (column < 0 || column >= SheetColumns)
                throw notInExpectedFormat(path, QStringLiteral("column out of range"));
            QString text;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"v")
                    text = xml.readElementText();
                else if (xml.isStartElement() && xml.name() == u"is")
                    text = stringItem(xml);
                else if (xml.isEndElement() && xml.name() == u"c")
                    break;
            }
            while (row.size() <= column)
                row.append(QVariant());
            row[column] = cellValue(type, text, book.dates.value(style), book);
        }
    }
    if (rows > 0) visit(row);
}

QString partPath(const QString& target) {
    if (target.startsWith(u'/')) return target.mid(1);
    return QStringLiteral("xl/") + target;
}

} // namespace

std::unique_ptr<Source> openExcelXml(const QString& path, const OpenOptions& options) {
    requireReadableFile(path);
    Package package(path);

    QHash<QString, QString> targets;
    package.readRequiredPart(QStringLiteral("xl/_rels/workbook.xml.rels"), [&](QXmlStreamReader& xml) {
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship")
                targets.insert(xml.attributes().value("Id").toString(),
                               xml.attributes().value("Target").toString());
    });

    Styles book;
    QList<std::pair<QString, QString>> sheets; // name, part
    package.readRequiredPart(QStringLiteral("xl/workbook.xml"), [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            const auto a = xml.attributes();
            if (xml.name() == u"workbookPr") {
                const auto v = a.value("date1904");
                book.base1904 = v == u"1" || v == u"true";
            } else if (xml.name() == u"sheet") {
                QString id;
                for (const auto& attribute : a)
                    if (attribute.name() == u"id") id = attribute.value().toString();
                if (targets.contains(id))
                    sheets << std::pair{a.value("name").toString(), partPath(targets.value(id))};
            }
        }
    });
    if (sheets.isEmpty()) throw notInExpectedFormat(path, QStringLiteral("no worksheet"));
    package.readPart(QStringLiteral("xl/sharedStrings.xml"),
                     [&](QXmlStreamReader& xml) { book.strings = sharedStrings(xml); });
    package.readPart(QStringLiteral("xl/styles.xml"),
                     [&](QXmlStreamReader& xml) { book.dates = dateStyles(xml); });

    QList<Grid> grids;
    for (const auto& [name, part] : sheets) {
        Grid grid;
        grid.name = name + u'$';
        grid.header = options.header;
        grid.rows = [&, sheet = part](const CellRowVisitor& visit) {
            package.readRequiredPart(sheet,
                                     [&](QXmlStreamReader& xml) { sheetRows(xml, book, path, visit); });
        };
        grids << grid;
    }
    return std::make_unique<GridSource>(grids);
}

} // namespace tamion::sources
