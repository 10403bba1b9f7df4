#include "lists/ExcelExport.h"

#include "db/DbError.h"
#include "lists/RecordEditing.h"

#include <QDateTime>
#include <QXmlStreamWriter>
#include <quazip.h>
#include <quazipfile.h>

namespace drenvik {

using namespace tamion::db;

namespace {

// An Excel cell holds at most this many characters; a longer memo would be cut, so the export stops instead.
constexpr qsizetype CellTextLimit = 32767;
// Style 1 of the workbook below: a date with its time.
constexpr char DateStyle[] = "1";

const QByteArray ContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>
</Types>)";

const QByteArray PackageRelations =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>)";

const QByteArray WorkbookRelations =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>)";

const QByteArray Styles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy\-mm\-dd\ hh:mm:ss"/></numFmts>
<fonts count="1"><font><sz val="11"/><name val="맑은 고딕"/></font></fonts>
<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>
<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>
<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>
<cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs>
</styleSheet>)";

QByteArray workbookPart(const QString& sheet) {
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("workbook"));
    writer.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
    writer.writeNamespace(
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"),
        QStringLiteral("r"));
    writer.writeStartElement(QStringLiteral("sheets"));
    writer.writeEmptyElement(QStringLiteral("sheet"));
    writer.writeAttribute(QStringLiteral("name"), sheet.left(31)); // Excel's longest sheet name
    writer.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
    writer.writeAttribute(
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"),
        QStringLiteral("id"), QStringLiteral("rId1"));
    writer.writeEndDocument();
    return xml;
}

// The column letters of a zero-based column: A ... Z, AA ...
QString columnName(int column) {
    QString name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

// Days since Excel's day 0 (1899-12-30), with the time of day as the fraction.
double serialDate(const QDateTime& at) {
    const QDate epoch(1899, 12, 30);
    return double(epoch.daysTo(at.date())) + at.time().msecsSinceStartOfDay() / 86400000.0;
}

class SheetWriter {
public:
    explicit SheetWriter(QIODevice* device) : xml_(device) {
        xml_.writeStartDocument();
        xml_.writeStartElement(QStringLiteral("worksheet"));
        xml_.writeDefaultNamespace(
            QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
        xml_.writeStartElement(QStringLiteral("sheetData"));
    }
    void startRow() {
        ++row_;
        column_ = -1;
        xml_.writeStartElement(QStringLiteral("row"));
        xml_.writeAttribute(QStringLiteral("r"), QString::number(row_));
    }
    void endRow() { xml_.writeEndElement(); }
    void skip() { ++column_; }
    void text(const QString& value) {
        if (value.size() > CellTextLimit)
            throw DbError(jet::DiskFull,
                          QStringLiteral("Excel 셀 하나에는 %1자까지만 들어갑니다.").arg(CellTextLimit));
        startCell(QStringLiteral("inlineStr"));
        xml_.writeStartElement(QStringLiteral("is"));
        xml_.writeStartElement(QStringLiteral("t"));
        if (value != value.trimmed())
            xml_.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        xml_.writeCharacters(value);
        xml_.writeEndElement();
        xml_.writeEndElement();
        xml_.writeEndElement();
    }
    void number(double value, const char* style = nullptr) {
        startCell({});
        if (style) xml_.writeAttribute(QStringLiteral("s"), QLatin1String(style));
        xml_.writeTextElement(QStringLiteral("v"), QString::number(value, 'g', 17));
        xml_.writeEndElement();
    }
    void boolean(bool value) {
        startCell(QStringLiteral("b"));
        xml_.writeTextElement(QStringLiteral("v"), value ? QStringLiteral("1") : QStringLiteral("0"));
        xml_.writeEndElement();
    }
    void finish() { xml_.writeEndDocument(); }

private:
    void startCell(const QString& type) {
        ++column_;
        xml_.writeStartElement(QStringLiteral("c"));
        xml_.writeAttribute(QStringLiteral("r"), columnName(column_) + QString::number(row_));
        if (!type.isEmpty()) xml_.writeAttribute(QStringLiteral("t"), type);
    }

    QXmlStreamWriter xml_;
    int row_ = 0;
    int column_ = -1;
};

void writeValue(SheetWriter& sheet, FieldType type, const QVariant& value) {
    if (value.isNull()) {
        sheet.skip();
        return;
    }
    switch (type) {
    case FieldType::Boolean:
        sheet.boolean(value.toBool());
        return;
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Currency:
    case FieldType::Single:
    case FieldType::Double:
        sheet.number(value.toDouble());
        return;
    case FieldType::Date:
        if (const QDateTime at = value.toDateTime(); at.isValid())
            sheet.number(serialDate(at), DateStyle);
        else
            sheet.skip();
        return;
    case FieldType::LongBinary:
        sheet.skip(); // pictures are not cells
        return;
    case FieldType::Text:
    case FieldType::Memo:
        sheet.text(displayText(value));
        return;
    }
}

class Package {
public:
    explicit Package(const QString& path) : zip_(path) {
        if (!zip_.open(QuaZip::mdCreate)) throw DbError(jet::CannotOpenFile, path);
    }
    // Opens the next part for writing.
    QuaZipFile& part(const QString& name) {
        file_ = std::make_unique<QuaZipFile>(&zip_);
        if (!file_->open(QIODevice::WriteOnly, QuaZipNewInfo(name))) fail();
        return *file_;
    }
    void add(const QString& name, const QByteArray& bytes) {
        QuaZipFile& file = part(name);
        file.write(bytes);
        closePart();
    }
    void closePart() {
        file_->close();
        if (file_->getZipError() != 0) fail();
        file_.reset();
    }
    void close() {
        zip_.close();
        if (zip_.getZipError() != 0) fail();
    }

private:
    [[noreturn]] void fail() {
        throw DbError(jet::DiskFull, QStringLiteral("'%1' 파일을 쓸 수 없습니다.").arg(zip_.getZipName()));
    }
    QuaZip zip_;
    std::unique_ptr<QuaZipFile> file_;
};

} // namespace

std::optional<int> exportWorkbook(AbstractRecordset& records, const QList<int>& fields,
                                  const QString& sheetName, const QString& path,
                                  const ExportProgress& progress) {
    Package package(path);
    package.add(QStringLiteral("[Content_Types].xml"), ContentTypes);
    package.add(QStringLiteral("_rels/.rels"), PackageRelations);
    package.add(QStringLiteral("xl/workbook.xml"), workbookPart(sheetName));
    package.add(QStringLiteral("xl/_rels/workbook.xml.rels"), WorkbookRelations);
    package.add(QStringLiteral("xl/styles.xml"), Styles);

    SheetWriter sheet(&package.part(QStringLiteral("xl/worksheets/sheet1.xml")));
    sheet.startRow();
    for (int field : fields)
        sheet.text(records.fields().at(field).name);
    sheet.endRow();
    const int total = records.recordCount();
    for (int row = 0; row < total; ++row) {
        records.setAbsolutePosition(row);
        sheet.startRow();
        for (int field : fields)
            writeValue(sheet, records.fields().at(field).type, records.value(field));
        sheet.endRow();
        if (progress && !progress(row + 1, total)) return std::nullopt;
    }
    sheet.finish();
    package.closePart();
    package.close();
    return total;
}

} // namespace drenvik
