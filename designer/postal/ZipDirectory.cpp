/*
 * Reads a postal directory from TAB-separated or CSV text and writes it as a database file with
 * the table ZIP. readZipSource brings both forms to the same ZipRow and stops at the first bad
 * row, so the rows it hands on for buildZipDirectory have codes in the stored form. zipTableDef
 * fixes the columns and the index names ZipWiz seeks by, and addZipRow stores a row in that column
 * order.
 */
#include "postal/ZipDirectory.h"

#include "postal/ZipText.h"
#include "text/KoreanText.h"

#include <QFile>
#include <QRegularExpression>

namespace drenvik {

using tamion::db::Database;
using tamion::db::FieldDef;
using tamion::db::FieldType;
using tamion::db::IndexDef;
using tamion::db::TableDef;

namespace {

constexpr auto JetKoreanLocale = ";LANGID=0x0412;CP=949;COUNTRY=0";

// The digits of a name give its columns in key order: ZIP13 sorts by ZIP1, then ZIP3. ZipWiz
// passes these names to its seeks with keys in the same order, so neither side can change alone.
QList<IndexDef> zipIndexes() {
    return {
        {u"ZIP0"_qs, {u"ZIP0"_qs}},
        {u"ZIP3"_qs, {u"ZIP3"_qs}},
        {u"ZIP4"_qs, {u"ZIP4"_qs}},
        {u"ZIP13"_qs, {u"ZIP1"_qs, u"ZIP3"_qs}},
        {u"ZIP14"_qs, {u"ZIP1"_qs, u"ZIP4"_qs}},
        {u"ZIP23"_qs, {u"ZIP2"_qs, u"ZIP3"_qs}},
        {u"ZIP24"_qs, {u"ZIP2"_qs, u"ZIP4"_qs}},
        {u"ZIP34"_qs, {u"ZIP3"_qs, u"ZIP4"_qs}},
    };
}

// A null of string type, not an empty string. ZipWiz reads it back as empty text and leaves the
// column out of the entry.
QVariant storedValue(const QString& text) {
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// "135806" -> "135-806"; the stored form always has the hyphen.
QString storedCode(const QString& code) {
    // Anything but six digits is passed on as it is, for readZipSource to judge.
    static const QRegularExpression sixDigits(u"^\\d{6}$"_qs);
    return sixDigits.match(code).hasMatch() ? code.left(3) + u'-' + code.mid(3) : code;
}

// Splits one CSV line; fields may be quoted with doubled quotes inside.
QStringList csvFields(const QString& line) {
    // The line "a,b","c""d",e gives three fields: a,b then c"d then e.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // The doubled quote has to be tried first, or its first half would close the field.
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // No comma follows the last field, so it is added here; a line ending in a comma yields a
    // final empty field.
    fields << field;
    return fields;
}

ZipRow tsvRow(const QStringList& fields) {
    ZipRow row;
    // The row has room for six fields and transform does not check, so the caller counts them
    // first.
    std::transform(fields.cbegin(), fields.cend(), row.begin(), zip::trimSpaces);
    row[0] = storedCode(row[0]);
    return row;
}

// ZIPCODE,SIDO,GUGUN,DONG,RI_BLDG,BUNJI,SEQ; lot ranges written with an ASCII tilde get the directory's mark.
ZipRow csvRow(const QStringList& fields) {
    ZipRow row;
    // SEQ, the seventh field, is left out. At least six fields must be present, which
    // readZipSource makes sure of.
    std::transform(fields.cbegin(), fields.cbegin() + 6, row.begin(), zip::trimSpaces);
    row[0] = storedCode(row[0]);
    // ZipWiz recognises a range by RangeMark alone; "1~8" would be compared as one plain text.
    row[5].replace(u'~', zip::RangeMark);
    return row;
}

} // namespace

TableDef zipTableDef() {
    TableDef table{u"ZIP"_qs, {}, zipIndexes()};
    // Text lengths in column order; the 7 for ZIP0 holds exactly "123-456".
    const int sizes[] = {7, 20, 50, 50, 100, 50};
    for (int i = 0; i < 6; ++i)
        table.fields << FieldDef{zipFieldNames()[i], FieldType::Text, sizes[i], false, true};
    return table;
}

void addZipRow(Database& db, const ZipRow& row) {
    QVariantList values;
    std::transform(row.cbegin(), row.cend(), std::back_inserter(values), storedValue);
    db.execute(
        u"INSERT INTO [ZIP] ([ZIP0], [ZIP1], [ZIP2], [ZIP3], [ZIP4], [ZIP5]) VALUES (?, ?, ?, ?, ?, ?)"_qs,
        values);
}

QList<ZipRow> readZipSource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ZipSourceError(
            QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    const QString text = tamion::decodeKoreanText(file.readAll());
    QStringList lines = text.split(u'\n');
    // A newline at the end of the file leaves an empty last element. An empty file is left with no
    // lines at all and is refused next.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) throw ZipSourceError(QStringLiteral("%1 is empty").arg(path).toStdString());

    // Trimming drops the carriage return, and upper-casing lets a lower-case header pass.
    const QString header = lines.front().trimmed().toUpper();
    const bool tsv = header.startsWith(u"ZIP0\tZIP1"_qs);
    const bool csv = header.startsWith(u"ZIPCODE,SIDO,GUGUN,DONG"_qs);
    if (!tsv && !csv)
        throw ZipSourceError(QStringLiteral("%1: line 1 is neither the header ZIP0<TAB>ZIP1… nor "
                                            "ZIPCODE,SIDO,GUGUN,DONG,RI_BLDG,BUNJI,SEQ")
                                 .arg(path)
                                 .toStdString());
    static const QRegularExpression code(u"^\\d{3}-\\d{3}$"_qs);
    QList<ZipRow> rows;
    rows.reserve(lines.size() - 1);
    for (qsizetype n = 1; n < lines.size(); ++n) {
        QString line = lines[n];
        // Only the carriage return goes: trimming the whole line would eat TABs that stand for
        // empty columns and upset the count.
        if (line.endsWith(u'\r')) line.chop(1);
        // Blank lines are skipped but still counted, so n + 1 in the messages is the line of the
        // file.
        if (line.trimmed().isEmpty()) continue;
        const QStringList fields = tsv ? line.split(u'\t') : csvFields(line);
        const qsizetype expected = tsv ? 6 : 7;
        if (fields.size() != expected)
            throw ZipSourceError(QStringLiteral("%1: line %2 has %3 fields, expected %4")
                                     .arg(path)
                                     .arg(n + 1)
                                     .arg(fields.size())
                                     .arg(expected)
                                     .toStdString());
        ZipRow row = tsv ? tsvRow(fields) : csvRow(fields);
        // Checked after conversion: a source code 135806 has become 135-806 by now.
        if (!code.match(row[0]).hasMatch())
            throw ZipSourceError(QStringLiteral("%1: line %2: \"%3\" is not a postal code (123-456)")
                                     .arg(path)
                                     .arg(n + 1)
                                     .arg(row[0])
                                     .toStdString());
        rows << row;
    }
    return rows;
}

void buildZipDirectory(const QList<ZipRow>& rows, const QString& path,
                       const std::function<void(qsizetype, qsizetype)>& progress) {
    const auto fill = [&](Database& db) {
        TableDef table = zipTableDef();
        // Copied before the clear, for the loop that creates the indexes after the commit.
        const QList<IndexDef> indexes = table.indexes;
        table.indexes.clear(); // indexes are built once after the rows, which is much faster
        db.createTable(table);
        tamion::db::Transaction transaction(db);
        qsizetype written = 0;
        for (const ZipRow& row : rows) {
            addZipRow(db, row);
            // The counter moves only when there is a callback. For 2500 rows it is told 1000, 2000
            // and 2500; for an empty list it is not called.
            if (progress && (++written % 1000 == 0 || written == rows.size())) progress(written, rows.size());
        }
        transaction.commit();
        for (const IndexDef& index : indexes)
            db.createIndex(table.name, index);
    };
    Database::createComplete(path, QString::fromLatin1(JetKoreanLocale), fill, {},
                             Database::Existing::Replace);
}

} // namespace drenvik
