/*
 * Turns lines of the published address files into checked records. A line is first split into
 * trimmed fields, its kind is told from their number, and the matching reader then picks fields by
 * position. Each reader checks the field count again before indexing, so it can be called on its
 * own. Bad input ends in a RoadSourceError that gives the reason but not the file or line, which
 * the caller has to add.
 */
#include "postal/RoadSource.h"

#include <QDir>
#include <QRegularExpression>

namespace drenvik {

namespace {

// Field positions of the published layouts, counting from 0.
namespace address {
enum {
    Id = 0,
    Province = 2,
    District = 3,
    Town = 4,
    Village = 5,
    Mountain = 6,
    LotMain = 7,
    LotSub = 8,
    Road = 10,
    Underground = 11,
    Main = 12,
    Sub = 13,
    Code = 16,
    Apartment = 19,
    RegisterBuilding = 21,
    DistrictBuilding = 22,
    // The number of fields in a line, not a position; it must stay above the highest position
    // used.
    Count = 24
};
}
namespace lot {
enum {
    Id = 0,
    Town = 4,
    Village = 5,
    Mountain = 6,
    LotMain = 7,
    LotSub = 8,
    Count = 13,
    // Both lengths share the positions above, so the extra last field needs no handling.
    CountWithReason = 14
};
}

int number(const QString& text, const char* what) {
    // An empty field means no number: "" gives 0 and "12" gives 12, while "-3" and "3a" throw.
    if (text.isEmpty()) return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0)
        throw RoadSourceError(
            QStringLiteral("\"%1\" is not a %2").arg(text, QLatin1String(what)).toStdString());
    return value;
}

bool flag(const QString& text, const char* what) {
    // An empty flag counts as not set; anything but "0" and "1" is refused, so a shifted column is
    // likely to be noticed.
    if (text.isEmpty() || text == u"0") return false;
    if (text == u"1") return true;
    throw RoadSourceError(
        QStringLiteral("\"%1\" is not 0 or 1 (%2)").arg(text, QLatin1String(what)).toStdString());
}

// The positions are passed in because each of the two layouts has its own enum.
LotNumber lotFrom(const QStringList& fields, int mountain, int main, int sub) {
    return {flag(fields[mountain], "mountain flag"), number(fields[main], "lot number"),
            number(fields[sub], "lot sub-number")};
}

} // namespace

QStringList roadLineFields(const QString& line) {
    // Empty parts are kept, so "a||b" gives three fields. Dropping them would shift the positions
    // and spoil the count that tells the line kinds apart.
    QStringList fields = line.split(u'|');
    for (QString& field : fields)
        field = field.trimmed();
    return fields;
}

RoadFileKind roadLineKind(const QStringList& fields) {
    if (fields.size() == address::Count) return RoadFileKind::Addresses;
    if (fields.size() == lot::Count || fields.size() == lot::CountWithReason)
        return RoadFileKind::RelatedLots;
    throw RoadSourceError(
        QStringLiteral("%1 fields: neither an address line (24 fields) nor a related-lot line "
                       "(13 or 14)")
            .arg(fields.size())
            .toStdString());
}

RoadAddress roadAddressFrom(const QStringList& fields) {
    if (fields.size() != address::Count)
        throw RoadSourceError(QStringLiteral("%1 fields, expected 24").arg(fields.size()).toStdString());
    static const QRegularExpression fiveDigits(u"^\\d{5}$"_qs);
    // The code stays text, so a leading zero as in "01234" survives; "1234" and "123-456" are
    // refused.
    const QString& code = fields[address::Code];
    if (!fiveDigits.match(code).hasMatch())
        throw RoadSourceError(
            QStringLiteral("\"%1\" is not a five-digit postal code").arg(code).toStdString());
    // The road name is required, while empty town, village or building fields are accepted as they
    // are.
    if (fields[address::Road].isEmpty()) throw RoadSourceError("the road name is empty");
    RoadAddress a;
    a.id = fields[address::Id];
    a.province = fields[address::Province];
    a.district = fields[address::District];
    a.town = fields[address::Town];
    a.village = fields[address::Village];
    a.lot = lotFrom(fields, address::Mountain, address::LotMain, address::LotSub);
    a.road = fields[address::Road];
    a.underground = flag(fields[address::Underground], "underground flag");
    a.main = number(fields[address::Main], "building number");
    a.sub = number(fields[address::Sub], "building sub-number");
    a.code = code;
    a.apartment = flag(fields[address::Apartment], "apartment flag");
    a.building = fields[address::DistrictBuilding].isEmpty() ? fields[address::RegisterBuilding]
                                                             : fields[address::DistrictBuilding];
    return a;
}

RelatedLot relatedLotFrom(const QStringList& fields) {
    // Accepts the same two lengths as roadLineKind(); a new layout has to be added in both places.
    if (fields.size() != lot::Count && fields.size() != lot::CountWithReason)
        throw RoadSourceError(
            QStringLiteral("%1 fields, expected 13 or 14").arg(fields.size()).toStdString());
    return {fields[lot::Id], fields[lot::Town], fields[lot::Village],
            lotFrom(fields, lot::Mountain, lot::LotMain, lot::LotSub)};
}

QStringList roadFilesIn(const QString& folder) {
    const QDir dir(folder);
    QStringList paths;
    // The patterns match whole names, so no file is listed twice. In name order the jibun_ files
    // come before the rnaddrkor_ ones. A folder that does not exist gives an empty list.
    for (const QString& name : dir.entryList({u"rnaddrkor_*.txt"_qs, u"jibun_rnaddrkor_*.txt"_qs},
                                             QDir::Files, QDir::Name | QDir::IgnoreCase))
        paths << dir.filePath(name);
    return paths;
}

} // namespace drenvik
