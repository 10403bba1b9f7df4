/*
 * Stores a design in a database file and reads it back. writeDesignFile opens or creates the file
 * and hands it to writeTables, which puts stock and link into the settings row and the objects
 * into a table of their own, in one transaction. readDesignFile checks the file before it rebuilds
 * the document from both tables. Columns are addressed by name in both directions, so a new one
 * needs a line in the writer, in the reader and in the table definition.
 */
#include "document/DesignFile.h"

#include "db/Database.h"
#include "db/Recordset.h"
#include "document/DesignSchema.h"
#include "document/PictureField.h"

#include <QFile>

namespace drenvik {

using tamion::db::Database;
using tamion::db::DbError;
using tamion::db::Recordset;
using tamion::db::Transaction;
namespace jet = tamion::db::jet;

namespace {

// The colour column is a signed 32-bit Long while Rgb is unsigned. The bits are kept and only
// their reading changes: 0xFFFFFFFF is stored as -1, and the overload below turns -1 back into
// 0xFFFFFFFF.
QVariant colour(Rgb rgb) {
    return QVariant(static_cast<qint32>(rgb));
}
Rgb colour(const QVariant& value) {
    return static_cast<Rgb>(static_cast<qint32>(value.toLongLong()));
}
// A Null column converts to 0, just like a stored 0.
qint16 integer(const QVariant& value) {
    return static_cast<qint16>(value.toInt());
}
float single(const QVariant& value) {
    return value.toFloat();
}
QVariant integer(qint16 value) {
    return QVariant(static_cast<int>(value));
}
// Text columns allow zero length; empty text is written as such, never as Null.
QVariant text(const QString& value) {
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// Fills the current row only: the caller must have called addNew or edit before, and calls update
// afterwards. StartPos has no column, since it belongs to a print run and not to the design.
void writeSetting(Recordset& row, const DesignDocument& doc) {
    const LabelStock& s = doc.stock;
    const DataLink& l = doc.link;
    row.setValue(QStringLiteral("이름"), text(s.Name));
    row.setValue(QStringLiteral("방향"), s.Landscape);
    row.setValue(QStringLiteral("형식"), integer(s.FormType));
    row.setValue(QStringLiteral("PageWidth"), s.PageWidth);
    row.setValue(QStringLiteral("PageHeight"), s.PageHeight);
    row.setValue(QStringLiteral("LeftMargin"), s.LeftMargin);
    row.setValue(QStringLiteral("TopMargin"), s.TopMargin);
    row.setValue(QStringLiteral("Cols"), integer(s.Cols));
    row.setValue(QStringLiteral("Rows"), integer(s.Rows));
    row.setValue(QStringLiteral("Width"), s.Width);
    row.setValue(QStringLiteral("Height"), s.Height);
    row.setValue(QStringLiteral("HPitch"), s.HPitch);
    row.setValue(QStringLiteral("VPitch"), s.VPitch);
    row.setValue(QStringLiteral("Shape"), integer(s.Shape));
    row.setValue(QStringLiteral("EWidth"), s.EWidth);
    row.setValue(QStringLiteral("EHeight"), s.EHeight);
    // This name differs in case from the declared DataUsed, as bgpic does from BGPic, so the code
    // relies on column names matching whatever their case.
    row.setValue(QStringLiteral("DATAUSED"), l.DataUsed);
    row.setValue(QStringLiteral("DataDBPath"), text(l.DataDBPath));
    row.setValue(QStringLiteral("DBConnectStr"), text(l.DBConnectStr));
    row.setValue(QStringLiteral("DataTblName"), text(l.DataTblName));
    row.setValue(QStringLiteral("DataFilter"), text(l.DataFilter));
    row.setValue(QStringLiteral("DBType"), integer(l.DBType));
    wlSavePictureField(row, QStringLiteral("bgpic"), doc.background);
}

// Needs a row opened by addNew, as writeTables does for each object. An object without a picture
// then leaves Pic Null, because wlSavePictureField writes nothing for it.
void writeObject(Recordset& row, const DesignObject& o) {
    row.setValue(QStringLiteral("Type"), integer(o.Type));
    row.setValue(QStringLiteral("Left"), o.Left);
    row.setValue(QStringLiteral("Top"), o.Top);
    row.setValue(QStringLiteral("Width"), o.Width);
    row.setValue(QStringLiteral("Height"), o.Height);
    row.setValue(QStringLiteral("ColorF"), colour(o.ColorF));
    row.setValue(QStringLiteral("ColorB"), colour(o.ColorB));
    row.setValue(QStringLiteral("Cont"), text(o.Cont));
    wlSavePictureField(row, QStringLiteral("Pic"), o.Pic);
    row.setValue(QStringLiteral("Tag"), integer(o.Tag));
    row.setValue(QStringLiteral("Tag2"), o.Tag2);
    row.setValue(QStringLiteral("Tag3"), o.Tag3);
}

void writeTables(Database& db, const DesignDocument& doc) {
    // Settings and objects are changed under one transaction. An exception on the way out skips
    // the commit at the end, so new settings are not committed with old objects or the other way
    // round.
    tamion::db::Transaction transaction(db);
    {
        const auto setting = db.openTable(LabelSettingTable);
        // A table just created is empty and takes a new row. Otherwise the first row is edited,
        // which lets columns that are not set this time keep their values.
        if (setting->eof()) {
            setting->addNew();
        } else {
            setting->moveFirst();
            setting->edit();
        }
        writeSetting(*setting, doc);
        setting->update();
    }
    // Object rows carry no key by which a changed object could be matched to its old row, so all
    // of them are dropped and the list is written afresh.
    db.execute(QStringLiteral("DELETE * FROM [%1]").arg(LabelDesignTable));
    {
        const auto design = db.openTable(LabelDesignTable);
        // Rows are added in list order, back to front, and no column records that order: the
        // reader rebuilds the drawing order from the sequence of the rows.
        for (const DesignObject& o : doc.Objects) {
            // Only a sum of zero counts as deleted: a level line with Width 500 and Height 0 is
            // still written.
            if (o.isDeleted()) continue;
            design->addNew();
            writeObject(*design, o);
            design->update();
        }
    }
    transaction.commit();
}

// Reports a missing table with the same number as a missing item, which designReadFailureText
// turns into the message that this is not a valid design file.
void requireTable(const Database& db, const QString& table) {
    if (!db.hasTable(table))
        throw DbError(jet::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(table));
}

} // namespace

bool writeDesignFile(const QString& path, const DesignDocument& doc) {
    if (QFile::exists(path)) {
        const auto db = Database::open(path);
        // Both tables are required before the first write, so a database of some other kind is
        // refused with its contents unchanged.
        requireTable(*db, LabelSettingTable);
        requireTable(*db, LabelDesignTable);
        writeTables(*db, doc);
        return false;
    }
    // The tables are created and filled inside the callback, so a failure while writing the rows
    // is also a failure of the creation, and no half-filled design is left behind.
    Database::createComplete(path, DesignFileLocale, [&](Database& db) {
        db.createTable(labelSettingTableDef());
        db.createTable(labelDesignTableDef());
        writeTables(db, doc);
    });
    return true;
}

QString designReadFailureText(const DbError& error) {
    // These two numbers mean the file is no usable design, so the user is asked to choose another.
    // Other failures, such as one in opening the file, keep the engine's own description.
    if (error.number() == jet::ItemNotFound || error.number() == jet::DatabaseDamaged)
        return QStringLiteral("잘못된 타미온 디자인 파일입니다.  다른 파일을 선택해 주시기 바랍니다.");
    return error.description();
}

DesignDocument readDesignFile(const QString& path, bool skipLink) {
    // The file is locked and checked for a journal once, not for every query; the lock lasts this read only.
    const auto db = Database::open(path, {}, {.keepLock = true});
    // Nothing is written, so this transaction is never committed; it merely spans all the reads
    // below until the function ends.
    const Transaction reading(*db);
    // A truncated or damaged file can read as a design with parts silently missing.
    if (!db->passesQuickCheck())
        throw DbError(jet::DatabaseDamaged, QStringLiteral("The design file '%1' is damaged.").arg(path));
    requireTable(*db, LabelSettingTable);
    DesignDocument doc;
    {
        const auto row = db->openTable(LabelSettingTable);
        row->moveFirst();
        // Column names come as UTF-8 literals, which the Korean ones need fromUtf8 for. Inside
        // this block `text` is this reader and hides the writing helper of the same name.
        auto text = [&](const char* column) { return row->value(QString::fromUtf8(column)).toString(); };
        auto value = [&](const char* column) { return row->value(QString::fromUtf8(column)); };
        DataLink& l = doc.link;
        // When skipped, the link keeps its defaults with DataUsed false. The length check is
        // skipped too, so a design refused for a filter of 101 characters can still be read
        // without its link; one of exactly 100 passes either way.
        if (!skipLink) {
            l.DataUsed = value("DataUsed").toBool();
            l.DataDBPath = text("DataDBPath");
            l.DBConnectStr = text("DBConnectStr");
            l.DataTblName = text("DataTblName");
            l.DataFilter = text("DataFilter");
            // Only another tool writes more than the column holds: no filter of that length is taken.
            if (l.DataFilter.size() > DataFilterLength)
                throw DbError(
                    jet::DatabaseDamaged,
                    QStringLiteral("The record filter of '%1' is longer than a design holds.").arg(path));
            l.DBType = integer(value("DBType"));
        }
        LabelStock& s = doc.stock;
        s.Name = text("이름");
        s.Landscape = value("방향").toBool();
        s.FormType = integer(value("형식"));
        s.PageWidth = single(value("PageWidth"));
        s.PageHeight = single(value("PageHeight"));
        s.LeftMargin = single(value("LeftMargin"));
        s.TopMargin = single(value("TopMargin"));
        s.Cols = integer(value("Cols"));
        s.Rows = integer(value("Rows"));
        s.Width = single(value("Width"));
        s.Height = single(value("Height"));
        s.HPitch = single(value("HPitch"));
        s.VPitch = single(value("VPitch"));
        s.Shape = integer(value("Shape"));
        s.EWidth = single(value("EWidth"));
        s.EHeight = single(value("EHeight"));
        s.StartPos = 1;
        doc.background = wlLoadPictureField(*row, QStringLiteral("BGPic"));
    }

    // The throw discards the document built so far, so a caller never receives stock settings
    // without their objects.
    requireTable(*db, LabelDesignTable);
    const auto rows = db->openTable(LabelDesignTable);
    if (!rows->eof()) {
        rows->moveFirst();
        // The count only reserves room; the loop itself ends at eof. An empty table is valid and
        // gives a design with no objects.
        doc.Objects.reserve(rows->recordCount());
        for (; !rows->eof(); rows->moveNext()) {
            DesignObject o;
            o.Type = integer(rows->value(QStringLiteral("Type")));
            o.Left = single(rows->value(QStringLiteral("Left")));
            o.Top = single(rows->value(QStringLiteral("Top")));
            o.Width = single(rows->value(QStringLiteral("Width")));
            o.Height = single(rows->value(QStringLiteral("Height")));
            o.ColorF = colour(rows->value(QStringLiteral("ColorF")));
            o.ColorB = colour(rows->value(QStringLiteral("ColorB")));
            o.Cont = rows->value(QStringLiteral("Cont")).toString();
            o.Pic = wlLoadPictureField(*rows, QStringLiteral("Pic"));
            o.Tag = integer(rows->value(QStringLiteral("Tag")));
            o.Tag2 = single(rows->value(QStringLiteral("Tag2")));
            o.Tag3 = single(rows->value(QStringLiteral("Tag3")));
            o.Selected = false;
            doc.Objects.append(std::move(o));
        }
    }
    return doc;
}

} // namespace drenvik
