/*
 * Turns the readable template sources into what the program's own files need. readTemplateDesign
 * builds a design document from JSON and a catalogue row, while readSampleList and writeListFile
 * carry a tab-separated list into a database. The two sides meet in the table name DATA1: the
 * design's link refers to it and writeListFile creates it, so both must change together. Unusable
 * sources end in fail, which throws with the path in front of the message.
 */
#include "TemplateSource.h"

#include "db/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringConverter>
#include <QTextStream>
#include <algorithm>

namespace drenvik {

namespace {

// Never returns, so callers can go straight on with the checked value, as readTemplateDesign does
// when it dereferences the row it looked up.
[[noreturn]] void fail(const QString& path, const QString& what) {
    throw TemplateSourceError(QStringLiteral("%1: %2").arg(path, what).toStdString());
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail(path, file.errorString());
    return file.readAll();
}

// Text markup paragraphs end with a carriage return and a line feed.
QString content(const QJsonValue& value) {
    // A plain string is taken as it stands. An array is joined, so ["A", "B"] becomes A, CR LF, B
    // with no break after the last line.
    if (!value.isArray()) return value.toString();
    QStringList lines;
    for (const QJsonValue& line : value.toArray())
        lines << line.toString();
    return lines.join(QStringLiteral("\r\n"));
}

// Members missing from the JSON take defaults: otText for the type, black on white for the
// colours, zero or empty text for the rest. Nothing is rejected here; readTemplateDesign checks
// the size and the type afterwards.
DesignObject readObject(const QJsonObject& o) {
    DesignObject d;
    d.Type = static_cast<qint16>(o.value("Type").toInt(otText));
    d.Left = static_cast<float>(o.value("Left").toDouble());
    d.Top = static_cast<float>(o.value("Top").toDouble());
    d.Width = static_cast<float>(o.value("Width").toDouble());
    d.Height = static_cast<float>(o.value("Height").toDouble());
    d.ColorF = static_cast<Rgb>(o.value("ColorF").toInteger(0));
    d.ColorB = static_cast<Rgb>(o.value("ColorB").toInteger(0xFFFFFF));
    d.Cont = content(o.value("Cont"));
    d.Tag = static_cast<qint16>(o.value("Tag").toInt());
    d.Tag2 = static_cast<float>(o.value("Tag2").toDouble());
    d.Tag3 = static_cast<float>(o.value("Tag3").toDouble());
    return d;
}

} // namespace

DesignDocument readTemplateDesign(const QString& path, const QList<CatalogueRow>& catalogue) {
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(readAll(path), &error);
    // A syntax error leaves the document null. Valid JSON whose top level is an array passes this
    // test but yields an empty root object, so its stock code reads as 0 in the lookup below.
    if (json.isNull()) fail(path, error.errorString());
    const QJsonObject root = json.object();
    const qint32 code = root.value("stock").toInt();
    const auto row = std::find_if(catalogue.begin(), catalogue.end(),
                                  [&](const CatalogueRow& r) { return r.Code == code; });
    if (row == catalogue.end()) fail(path, QStringLiteral("no catalogue stock %1").arg(code));

    DesignDocument doc;
    // Without a "landscape" member the row's own orientation is kept.
    doc.stock = orientedStock(row->stored, root.value("landscape").toBool(row->stored.Landscape));
    // Set after orientedStock, because that assignment replaces the whole stock, name included.
    doc.stock.Name = catalogueEntryText(*row);
    const QString list = root.value("list").toString();
    // DATA1 is the table that writeListFile creates; a design without a "list" keeps its default
    // link.
    if (!list.isEmpty()) doc.link = DataLink{true, list, QString(), QStringLiteral("DATA1"), QString(), 0};
    for (const QJsonValue& object : root.value("objects").toArray()) {
        const DesignObject o = readObject(object.toObject());
        // The range test relies on otText and otPostalBarcode being the lowest and highest
        // accepted kinds. Objects are numbered from 1 in the message: with two already appended, a
        // bad third one is reported as object 3.
        if (o.isDeleted() || o.Type < otText || o.Type > otPostalBarcode)
            fail(path,
                 QStringLiteral("object %1 has no size or an unknown kind").arg(doc.Objects.size() + 1));
        doc.Objects.append(o);
    }
    return doc;
}

SampleList readSampleList(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) fail(path, file.errorString());
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    SampleList list;
    // The count also advances over blank lines, so the number in an error matches the line in a
    // text editor: header on 1, blank on 2, first record on 3.
    for (int line = 1; !in.atEnd(); ++line) {
        const QString text = in.readLine();
        // Trimming removes tabs too, so a line of nothing but tabs counts as blank and adds no
        // record.
        if (text.trimmed().isEmpty()) continue;
        const QStringList cells = text.split(u'\t');
        // The first line that isn't blank is the header; its cell count sets the width for every
        // record.
        if (list.fields.isEmpty()) {
            list.fields = cells;
            continue;
        }
        // Splitting keeps empty cells, so a value may be left blank, but its tab must be there; a
        // stray tab at the end counts as one more cell.
        if (cells.size() != list.fields.size())
            fail(path, QStringLiteral("line %1 has %2 cells, the header %3")
                           .arg(line)
                           .arg(cells.size())
                           .arg(list.fields.size()));
        list.records << cells;
    }
    if (list.fields.isEmpty()) fail(path, QStringLiteral("no header line"));
    return list;
}

// Creates the database directly at the given path. Having a list appear only when complete is the
// caller's part, done by writeWhole in templatec.
void writeListFile(const QString& path, const SampleList& list) {
    using tamion::db::FieldDef;
    using tamion::db::FieldType;
    auto db = tamion::db::Database::create(path, QStringLiteral(";LANGID=0x0412;CP=949;COUNTRY=0"));
    tamion::db::TableDef table;
    table.name = QStringLiteral("DATA1");
    FieldDef serial{QStringLiteral("일련번호"), FieldType::Long};
    // The database numbers the records itself, which is why 일련번호 is left out of the INSERT columns
    // below.
    serial.autoIncrement = true;
    FieldDef selected{QStringLiteral("인쇄선택"), FieldType::Boolean};
    selected.defaultValue = true;
    table.fields = {serial, selected, FieldDef{QStringLiteral("인쇄매수"), FieldType::Integer}};
    for (const QString& name : list.fields) {
        FieldDef f{name, FieldType::Text, 255};
        f.allowZeroLength = true;
        table.fields << f;
    }
    table.indexes = {{QStringLiteral("일련번호"), {QStringLiteral("일련번호")}, true, true}};
    db->createTable(table);

    QStringList columns{QStringLiteral("[인쇄선택]"), QStringLiteral("[인쇄매수]")};
    for (const QString& name : list.fields)
        columns << u'[' + name + u']';
    // Both lists go into a single arg call, so a field name that happens to contain %2 isn't taken
    // for a placeholder.
    const QString insert =
        QStringLiteral("INSERT INTO [DATA1] (%1) VALUES (%2)")
            .arg(columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u','));
    tamion::db::Transaction transaction(*db);
    for (const QStringList& record : list.records) {
        // These two values match the two system columns at the head of the column list; the
        // record's cells follow in header order. A list with three fields binds five values.
        QVariantList values{true, 1};
        for (const QString& value : record)
            values << value;
        db->execute(insert, values);
    }
    transaction.commit();
}

} // namespace drenvik
