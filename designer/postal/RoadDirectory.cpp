/*
 * Builds the road-name directory database from the published text files. importRoadFiles reads
 * line by line, lets the field count decide what each line is, and passes the parsed record to a
 * RoadDirectoryWriter, which inserts it inside one transaction. The order is fixed: tables without
 * indexes, then rows, then commit, then indexes. An exception on the way passes through the
 * writer, which rolls back, and leaves the new file unfinished.
 */
#include "postal/RoadDirectory.h"

#include "db/Database.h"
#include "db/Schema.h"
#include "text/KoreanText.h"

#include <QFile>
#include <QFileInfo>

namespace drenvik {

using tamion::db::Database;
using tamion::db::FieldDef;
using tamion::db::FieldType;
using tamion::db::IndexDef;
using tamion::db::TableDef;

namespace {

constexpr auto JetKoreanLocale = ";LANGID=0x0412;CP=949;COUNTRY=0";

FieldDef text(const char* name, int size) {
    return FieldDef{QString::fromLatin1(name), FieldType::Text, size, false, true};
}

FieldDef number(const char* name) {
    return FieldDef{QString::fromLatin1(name), FieldType::Long};
}

QVariant stored(const QString& value) {
    // An empty text goes in as a typed null, so the column holds NULL and not a zero-length
    // string.
    return value.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(value);
}

// Lots are found by the name users write before the number: the village under 읍 and 면, else the town.
QString lotPlace(const QString& town, const QString& village) {
    // Town 가평읍 with village 읍내리 gives 읍내리; town 역삼동 without a village gives 역삼동.
    return village.isEmpty() ? town : village;
}

} // namespace

// ID ties a row here to its lots in ROADLOT, and ROADID serves the step from a lot back to its
// address. The INSERT statements of the writer name these columns again, so a change here has to
// be made there too.
TableDef roadTableDef() {
    return {u"ROAD"_qs,
            {text("ID", 26), text("CODE", 5), text("SIDO", 40), text("SIGUNGU", 40), text("DONG", 40),
             text("RI", 40), text("ROADNAME", 80), number("UNDER"), number("MAIN"), number("SUB"),
             number("APT"), text("BUILDING", 200)},
            {{u"ROADNO"_qs, {u"ROADNAME"_qs, u"UNDER"_qs, u"MAIN"_qs, u"SUB"_qs}},
             {u"ROADID"_qs, {u"ID"_qs}},
             {u"ROADCODE"_qs, {u"CODE"_qs}},
             {u"ROADBLDG"_qs, {u"BUILDING"_qs}}}};
}

// ID may repeat, as one address can have several lots. LOTNO leads with PLACE, so a lookup needs
// the place name before the numbers help.
TableDef roadLotTableDef() {
    return {u"ROADLOT"_qs,
            {text("ID", 26), text("PLACE", 40), number("MT"), number("LOTMAIN"), number("LOTSUB")},
            {{u"LOTNO"_qs, {u"PLACE"_qs, u"MT"_qs, u"LOTMAIN"_qs, u"LOTSUB"_qs}}}};
}

RoadDirectoryWriter::RoadDirectoryWriter(Database& db) : db_(db) {
    for (TableDef table : {roadTableDef(), roadLotTableDef()}) {
        // Works on a copy; finish() asks roadTableDef() and roadLotTableDef() again for the full
        // index lists.
        table.indexes.clear(); // built once after the rows
        db_.createTable(table);
    }
    // Begun after the tables exist, so a rollback takes back the rows.
    db_.beginTransaction();
    inTransaction_ = true;
}

RoadDirectoryWriter::~RoadDirectoryWriter() {
    if (!inTransaction_) return;
    // A destructor may run while another exception is passing; letting a second one out would end
    // the program.
    try {
        db_.rollback();
    } catch (...) {
        // the partial file goes either way
    }
}

void RoadDirectoryWriter::add(const RoadAddress& a) {
    db_.execute(u"INSERT INTO [ROAD] ([ID], [CODE], [SIDO], [SIGUNGU], [DONG], [RI], [ROADNAME], [UNDER], "
                u"[MAIN], [SUB], [APT], [BUILDING]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_qs,
                {stored(a.id), stored(a.code), stored(a.province), stored(a.district), stored(a.town),
                 stored(a.village), stored(a.road), int(a.underground), a.main, a.sub, int(a.apartment),
                 stored(a.building)});
    // The representative lot goes into ROADLOT as well, so a search by lot number finds it in the
    // same table as the related ones.
    add(RelatedLot{a.id, a.town, a.village, a.lot});
}

void RoadDirectoryWriter::add(const RelatedLot& lot) {
    db_.execute(u"INSERT INTO [ROADLOT] ([ID], [PLACE], [MT], [LOTMAIN], [LOTSUB]) VALUES (?, ?, ?, ?, ?)"_qs,
                {stored(lot.id), stored(lotPlace(lot.town, lot.village)), int(lot.lot.mountain), lot.lot.main,
                 lot.lot.sub});
}

void RoadDirectoryWriter::finish() {
    db_.commit();
    // Cleared only after the commit: if that throws, the destructor still rolls back, and if an
    // index fails later, it does not try to roll back a finished transaction.
    inTransaction_ = false;
    for (const TableDef& table : {roadTableDef(), roadLotTableDef()})
        for (const IndexDef& index : table.indexes)
            db_.createIndex(table.name, index);
}

void writeRoadDirectory(const QString& path, const std::function<void(RoadDirectoryWriter&)>& write) {
    const auto fill = [&](Database& db) {
        RoadDirectoryWriter writer(db);
        write(writer);
        // If `write` throws, this is not reached and the writer's destructor rolls back.
        writer.finish();
    };
    Database::createComplete(path, QString::fromLatin1(JetKoreanLocale), fill, {},
                             Database::Existing::Replace);
}

void importRoadFiles(const QStringList& files, const QString& path,
                     const std::function<void(qint64, qint64)>& progress) {
    // Checked first, so an empty list does not start a new database.
    if (files.isEmpty()) throw RoadSourceError("no rnaddrkor_*.txt or jibun_rnaddrkor_*.txt file to import");
    qint64 total = 0, done = 0;
    for (const QString& file : files)
        total += QFileInfo(file).size();
    writeRoadDirectory(path, [&](RoadDirectoryWriter& writer) {
        qsizetype addresses = 0;
        for (const QString& name : files) {
            QFile file(name);
            if (!file.open(QIODevice::ReadOnly))
                throw RoadSourceError(
                    QStringLiteral("cannot read %1: %2").arg(name, file.errorString()).toStdString());
            // Blank lines are counted too, so `n` matches the line number an editor shows.
            for (qsizetype n = 1; !file.atEnd(); ++n) {
                const QByteArray bytes = file.readLine();
                // Counts raw bytes before decoding and trimming, line ends included, to stay in
                // step with the file sizes summed in `total`.
                done += bytes.size();
                const QString line = tamion::decodeKoreanText(bytes).trimmed();
                if (line.isEmpty()) continue;
                try {
                    const QStringList fields = roadLineFields(line);
                    // The kind is settled for each line, not by the file name, which is why the
                    // files may come in any order.
                    if (roadLineKind(fields) == RoadFileKind::Addresses) {
                        writer.add(roadAddressFrom(fields));
                        ++addresses;
                    } else {
                        writer.add(relatedLotFrom(fields));
                    }
                } catch (const RoadSourceError& error) {
                    // Adds the file and line to a parsing error; exceptions of other types pass
                    // through unchanged.
                    throw RoadSourceError(QStringLiteral("%1: line %2: %3")
                                              .arg(name)
                                              .arg(n)
                                              .arg(QString::fromUtf8(error.what()))
                                              .toStdString());
                }
                if (progress && n % 1000 == 0) progress(done, total);
            }
        }
        // Postal codes come only from address lines, so related lots alone make no usable
        // directory. Throwing inside the callback keeps finish() from running.
        if (addresses == 0) throw RoadSourceError("the files hold no address line (rnaddrkor_*.txt)");
    });
    // The calls in the loop come at every 1000th line: a single file of 2500 lines reports at 1000
    // and 2000, and this one brings it to the end.
    if (progress) progress(total, total);
}

} // namespace drenvik
