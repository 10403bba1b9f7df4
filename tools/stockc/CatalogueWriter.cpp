/*
 * Writes the stock catalogue as a new database with one table. labelPsetTable gives the column
 * list, and writeCatalogue uses that same definition to create the table and to build its INSERT,
 * so the two can't name different columns. Rows go into a partial file beside the target, which
 * takes the target's name only after the database is closed.
 */
#include "CatalogueWriter.h"

#include "db/Database.h"

#include <QFile>

namespace drenvik {

using tamion::db::FieldDef;
using tamion::db::FieldType;

namespace {

// Zero-length text is allowed so that a row with an empty cell, such as a stock without a
// description, can still be stored.
FieldDef text(const QString& name, int size) {
    FieldDef f{name, FieldType::Text, size};
    f.allowZeroLength = true;
    return f;
}

FieldDef typed(const QString& name, FieldType type) {
    return FieldDef{name, type};
}

} // namespace

// The field order is a contract with writeCatalogue, which binds its values by position: a column
// added, dropped or moved here needs the same change in the value list there.
tamion::db::TableDef labelPsetTable() {
    tamion::db::TableDef t;
    t.name = QStringLiteral("LabelPset");
    t.fields = {typed(QStringLiteral("번호"), FieldType::Long),
                text(QStringLiteral("범주"), 50),
                text(QStringLiteral("이름"), 50),
                text(QStringLiteral("설명"), 100),
                typed(QStringLiteral("방향"), FieldType::Boolean),
                typed(QStringLiteral("형식"), FieldType::Integer),
                typed(QStringLiteral("PageWidth"), FieldType::Single),
                typed(QStringLiteral("PageHeight"), FieldType::Single),
                typed(QStringLiteral("LeftMargin"), FieldType::Single),
                typed(QStringLiteral("TopMargin"), FieldType::Single),
                typed(QStringLiteral("Cols"), FieldType::Integer),
                typed(QStringLiteral("Rows"), FieldType::Integer),
                typed(QStringLiteral("Width"), FieldType::Single),
                typed(QStringLiteral("Height"), FieldType::Single),
                typed(QStringLiteral("HPitch"), FieldType::Single),
                typed(QStringLiteral("VPitch"), FieldType::Single),
                typed(QStringLiteral("Shape"), FieldType::Integer)};
    // Many stocks share a 범주, so its index sets neither of the flags that the 번호 key sets.
    t.indexes = {{QStringLiteral("PrimaryKey"), {QStringLiteral("번호")}, true, true},
                 {QStringLiteral("범주"), {QStringLiteral("범주")}, false, false}};
    return t;
}

void writeCatalogue(const QList<CatalogueRow>& rows, const QString& path) {
    const QString partial = path + QStringLiteral(".part");
    // An interrupted run may have left a partial file, and the database has to start out empty.
    QFile::remove(partial);
    {
        // The enclosing block ends the lifetime of the transaction and then of the database, so
        // the file is closed before it is renamed.
        auto db = tamion::db::Database::create(partial, QStringLiteral(";LANGID=0x0412;CP=949;COUNTRY=0"));
        const tamion::db::TableDef table = labelPsetTable();
        db->createTable(table);
        QStringList names;
        for (const FieldDef& f : table.fields)
            names << u'[' + f.name + u']';
        // One placeholder per column: the 17 fields give 17 bracketed names and 17 question marks.
        const QString insert =
            QStringLiteral("INSERT INTO [LabelPset] (%1) VALUES (%2)")
                .arg(names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u','));
        tamion::db::Transaction transaction(*db);
        for (const CatalogueRow& row : rows) {
            const LabelStock& s = row.stored;
            db->execute(insert, {row.Code, row.Category, row.Name, row.Description, s.Landscape, s.FormType,
                                 s.PageWidth, s.PageHeight, s.LeftMargin, s.TopMargin, s.Cols, s.Rows,
                                 s.Width, s.Height, s.HPitch, s.VPitch, s.Shape});
        }
        transaction.commit();
    }
    // QFile::rename doesn't overwrite an existing file, so the old catalogue has to go first.
    QFile::remove(path);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw tamion::db::DbError(tamion::db::jet::CannotOpenFile,
                                  QStringLiteral("cannot write %1").arg(path));
    }
}

} // namespace drenvik
