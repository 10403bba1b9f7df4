/*
 * Turns typed text into postal entries read from a read-only database of road-name addresses.
 * setDBPath must succeed first; find then sorts the words into a Query and hands it to one search,
 * by road, lot or building, while a lone five-digit code goes straight to its own search. A search
 * points road_ at the recordset whose index suits it, and a query's rows pass through accepts
 * before addCurrent lists them. results_ and ids_ run in parallel and grow from search to search
 * until cls empties them, so find remembers where its own entries begin.
 */
#include "postal/RoadWiz.h"

#include "db/Database.h"
#include "db/Recordset.h"
#include "postal/Provinces.h"
#include "postal/ZipText.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <stdexcept>

namespace drenvik {

using tamion::MsgIcon;
using tamion::db::DbError;

namespace {

// The enumerators index both RoadFieldNames and Columns::road, so all three must keep one order;
// RoadColumns, the last, is their count.
enum RoadColumn {
    Id,
    Code,
    Province,
    District,
    Town,
    Village,
    Road,
    Underground,
    Main,
    Sub,
    Building,
    RoadColumns
};
const char* const RoadFieldNames[] = {"ID",       "CODE",  "SIDO", "SIGUNGU", "DONG",    "RI",
                                      "ROADNAME", "UNDER", "MAIN", "SUB",     "BUILDING"};
enum LotColumn { LotId, LotColumns };
const char* const LotFieldNames[] = {"ID"};

const QString UndergroundWord = u"지하"_qs;

// The province row of a name as typed or as the directory stores it ("서울특별시", "강원특별자치도"), or -1.
int provinceRowOf(const QString& name) {
    const QList<QStringList>& rows = provinceNames();
    for (int row = 0; row < rows.size(); ++row)
        if (rows[row].contains(name)) return row;
    // Names the table does not know yet, such as "강원특별자치도": a province word starting with a short
    // name.
    if (!name.endsWith(u'도') && !name.endsWith(u'시')) return -1;
    // "강원특별자치도" starts with the short name 강원 and gets that row, so typed and stored names can be
    // compared by row. The length test keeps a two-letter word from passing as a short name with a
    // suffix.
    for (int row = 0; row < rows.size(); ++row)
        if (name.size() > 2 && name.startsWith(provinceShortNames()[row])) return row;
    return -1;
}

// The endings are a set of single letters, not one suffix: "로길" accepts a word ending in 로 or in
// 길. A one-letter word never matches.
bool endsWithOneOf(const QString& word, QStringView endings) {
    return word.size() >= 2 && endings.contains(word.back());
}

bool isRoadWord(const QString& word) {
    return endsWithOneOf(word, u"로길");
}

bool isTownOutsideCity(const QString& town) {
    return endsWithOneOf(town, u"읍면");
}

// "152", "152-3", "산12-1", "737번지": a building or lot number.
struct Number {
    bool mountain = false;
    int main = 0;
    // Empty when no hyphen part was typed, which findLot tells apart from a typed 0.
    std::optional<int> sub;
};

std::optional<Number> numberIn(const QString& word) {
    // "산12-1" gives mountain, main 12 and sub 1; "737번지" gives main 737 and no sub. The whole word
    // must fit, so "101동" is no number, and five digits always fit an int.
    static const QRegularExpression pattern(u"^(산)?(\\d{1,5})(?:-(\\d{1,5}))?(?:번지|번)?$"_qs);
    const QRegularExpressionMatch match = pattern.match(word);
    if (!match.hasMatch()) return std::nullopt;
    Number number{match.hasCaptured(1), match.captured(2).toInt(), std::nullopt};
    if (match.hasCaptured(3)) number.sub = match.captured(3).toInt();
    return number;
}

QString withoutPunctuation(QString word) {
    static const QRegularExpression punctuation(u"[(),]"_qs);
    return word.remove(punctuation);
}

} // namespace

// Positions of the ROAD fields in the opened table, filled by setDBPath and indexed by RoadColumn.
struct RoadWiz::Columns {
    int road[RoadColumns] = {};
};

// What a query names, word by word.
struct RoadWiz::Query {
    int province = -1;
    QStringList districts; // 시, 군, 구
    QStringList towns;     // 읍, 면, 동, 가, 리
    QString road;
    bool underground = false;
    std::optional<Number> number;
    QStringList others; // building names and what else the user wrote

    // A word falls to the first test it passes, so the order of the tests matters. "서울 강남구 역삼동
    // 737" gives the province row, district 강남구, town 역삼동 and number 737. Once a road is known,
    // words that would have been districts or towns go to others, where refineByBuilding looks for
    // them in the finished addresses.
    explicit Query(QStringList words) {
        // The province is taken off the list so that "서울시" is not read again as a district for its
        // ending.
        if (!words.isEmpty() && provinceRowOf(words.front()) >= 0)
            province = provinceRowOf(words.takeFirst());
        static const QRegularExpression numberedSideRoad(u"^\\d+(번)?길$"_qs);
        bool mountainNext = false;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QString word = withoutPunctuation(words[i]);
            if (word.isEmpty()) continue;
            if (road.isEmpty() && isRoadWord(word) && !numberIn(word)) {
                road = word;
                // "테헤란로 7길" is the side road "테헤란로7길".
                if (i + 1 < words.size() && numberedSideRoad.match(words[i + 1]).hasMatch())
                    road += words[++i];
            } else if (word == UndergroundWord) {
                underground = true;
            } else if (word == u"산") {
                // A lone 산 marks the next number taken, so "산 12" reads like "산12".
                mountainNext = true;
            } else if (auto typed = numberIn(word.startsWith(UndergroundWord) ? word.mid(2) : word);
                       typed && !number) {
                // "지하396" loses its first two letters before numberIn sees it, and the prefix sets
                // the flag here. The first number wins; a second one, as in "152 3", ends up in
                // others.
                underground = underground || word.startsWith(UndergroundWord);
                typed->mountain = typed->mountain || mountainNext;
                number = typed;
            } else if (road.isEmpty() && endsWithOneOf(word, u"시군구") && towns.isEmpty()) {
                // Districts count only ahead of the towns; later words ending in 시, 군 or 구 land in
                // others.
                districts << word;
            } else if (road.isEmpty() && endsWithOneOf(word, u"읍면동가리")) {
                towns << word;
            } else {
                others << word;
            }
        }
    }
};

RoadWiz::RoadWiz(tamion::Prompter& prompter) : prompter_(prompter), columns_(std::make_unique<Columns>()) {}

// Defined here because the members own types the header merely declares, and deleting them needs
// the full definitions.
RoadWiz::~RoadWiz() = default;

// dbPath_ changes even when opening throws. byNumber_ is filled near the end, so a failure leaves
// it null and find refuses to search a half-opened directory.
void RoadWiz::setDBPath(const QString& vZipDBPath) {
    dbPath_ = vZipDBPath;
    // road_ points at one of the recordsets below, so it is cleared before they go, and they go
    // before the database they were opened from.
    road_ = nullptr;
    byNumber_.reset();
    byId_.reset();
    byCode_.reset();
    byBuilding_.reset();
    lots_.reset();
    database_.reset();
    database_ = tamion::db::Database::open(vZipDBPath, {}, {.readOnly = true});
    auto road = database_->openTable(u"ROAD"_qs, u"ROADNO"_qs);
    auto lots = database_->openTable(u"ROADLOT"_qs, u"LOTNO"_qs);
    // Resolving the names here reports a missing field at opening rather than in the middle of a
    // search.
    for (int column = 0; column < RoadColumns; ++column) {
        columns_->road[column] = road->fieldIndex(QString::fromLatin1(RoadFieldNames[column]));
        if (columns_->road[column] < 0)
            throw DbError(
                tamion::db::jet::ItemNotFound,
                QStringLiteral("The table ROAD has no field %1.").arg(QLatin1String(RoadFieldNames[column])));
    }
    if (lots->fieldIndex(QString::fromLatin1(LotFieldNames[LotId])) < 0)
        throw DbError(tamion::db::jet::ItemNotFound, u"The table ROADLOT has no field ID."_qs);
    byId_ = database_->openTable(u"ROAD"_qs, u"ROADID"_qs);
    byCode_ = database_->openTable(u"ROAD"_qs, u"ROADCODE"_qs);
    byBuilding_ = database_->openTable(u"ROAD"_qs, u"ROADBLDG"_qs);
    byNumber_ = std::move(road);
    lots_ = std::move(lots);
}

QString RoadWiz::list(int index) const {
    if (index < 0 || index >= results_.size())
        throw std::out_of_range("postal code entry index out of range");
    return results_[index];
}

QString RoadWiz::listZip(int index) const {
    return codeOf(list(index));
}

QString RoadWiz::listAdd(int index) const {
    return list(index).section(u'\t', 1);
}

// An entry without a TAB has no code and gives an empty text.
QString RoadWiz::codeOf(const QString& entry) const {
    return entry.contains(u'\t') ? entry.section(u'\t', 0, 0) : QString();
}

// Both lists go together: an id left behind would keep its address from being listed again.
void RoadWiz::cls() {
    results_.clear();
    ids_.clear();
}

void RoadWiz::say(const QString& text, MsgIcon icon) {
    prompter_.message(text, icon, QGuiApplication::applicationDisplayName());
}

// The second parameter is ignored. Unusable input is answered with a message, while a directory
// that is not open throws.
void RoadWiz::find(const QString& vAddr1, const QString&) {
    if (vAddr1.isEmpty()) return;
    if (dbPath_.isEmpty() || !QFileInfo::exists(dbPath_)) {
        say(u"DBPath 속성이 지정되어 있지 않거나, 지정된 파일이 없습니다.\r\n"
            u"먼저 우편번호 데이타베이스의 경로를 지정해 주세요."_qs,
            MsgIcon::Error);
        return;
    }
    // Reached when a path is set and its file exists, but the last setDBPath threw before it was
    // done.
    if (!byNumber_) throw DbError(tamion::db::jet::ObjectInvalid, u"The road-name directory is not open."_qs);
    const QString text = vAddr1.simplified();
    if (text.size() <= 1) {
        say(u"두 글자 이상을 입력하셔야 합니다."_qs, MsgIcon::Error);
        return;
    }
    const QStringList words = text.split(u' ');
    wordCount_ = static_cast<int>(words.size());
    // Entries from this position on belong to this search: refining leaves earlier ones alone, and
    // an unchanged size means nothing was added.
    const qsizetype before = results_.size();

    static const QRegularExpression fiveDigits(u"^\\d{5}$"_qs);
    // Five digits with other words beside them are not a code; Query reads them as a building or
    // lot number.
    const bool code = words.size() == 1 && fiveDigits.match(text).hasMatch();
    {
        // One read of the file per search: the engine locks and checks it once, not at every step.
        tamion::db::Transaction reading(*database_);
        if (code) {
            findCode(text);
        } else {
            const Query query(words);
            // A road wins over a lot, a lot needs both a town and a number, and failing both the
            // first leftover word is taken as a building name. A query naming just a province,
            // district or town runs no search.
            if (!query.road.isEmpty())
                findRoad(query);
            else if (query.number && !query.towns.isEmpty())
                findLot(query);
            else if (!query.others.isEmpty())
                findBuilding(query);
            refineByBuilding(query, before);
        }
        reading.commit();
    }
    if (results_.size() == before) {
        if (code) say(u"우편번호에 대한 주소를 찾을 수 없습니다."_qs, MsgIcon::Warning);
        say(u"주소를 찾을 수 없습니다."_qs, MsgIcon::Warning);
    }
}

QString RoadWiz::roadText(int column) const {
    return road_->value(columns_->road[column]).toString();
}

int RoadWiz::roadNumber(int column) const {
    return road_->value(columns_->road[column]).toInt();
}

// An address that several lots lead to is listed once, by its id. A row with town 역삼동, main 152
// and sub 0 ends in "테헤란로 152 (역삼동)"; sub 3 would make it 152-3. A 읍 or 면 stands before the road
// name instead of in the parentheses.
void RoadWiz::addCurrent() {
    const QString id = roadText(Id);
    if (ids_.contains(id)) return;
    const QString town = roadText(Town);
    QString address = roadText(Province);
    if (const QString district = roadText(District); !district.isEmpty()) address += u' ' + district;
    if (isTownOutsideCity(town)) address += u' ' + town;
    address += u' ' + roadText(Road) + u' ';
    if (roadNumber(Underground) != 0) address += UndergroundWord + u' ';
    address += QString::number(roadNumber(Main));
    if (const int sub = roadNumber(Sub); sub != 0) address += u'-' + QString::number(sub);
    // The legal town in the city, and the building's name, go in parentheses after the number.
    QStringList extras;
    if (!isTownOutsideCity(town) && !town.isEmpty()) extras << town;
    if (const QString building = roadText(Building); !building.isEmpty()) extras << building;
    if (!extras.isEmpty()) address += u" ("_qs + extras.join(u", "_qs) + u')';
    results_ << roadText(Code) + u'\t' + address;
    ids_ << id;
}

// Tests the row road_ stands on. What the query does not name passes, since all_of over an empty
// list is true. Provinces compare by table row, so "서울" matches a stored "서울특별시". Numbers are left
// to the searches.
bool RoadWiz::accepts(const Query& query) const {
    if (query.province >= 0 && provinceRowOf(roadText(Province)) != query.province) return false;
    const QString district = roadText(District);
    if (!std::all_of(query.districts.cbegin(), query.districts.cend(),
                     [&](const QString& word) { return district.contains(word); }))
        return false;
    const QString town = roadText(Town), village = roadText(Village);
    return std::all_of(query.towns.cbegin(), query.towns.cend(), [&](const QString& word) {
        // "역삼1동" is cut to 역삼, which the legal town 역삼동 contains. A village has to match whole.
        return word == town || word == village || town.contains(zip::trimTownWord(word));
    });
}

void RoadWiz::findRoad(const Query& query) {
    road_ = byNumber_.get();
    if (!query.number) {
        // The key holds just the leading column of the index, so the seek lands on the road's
        // first row and the run lasts until the name changes.
        road_->seek(u">="_qs, {query.road});
        for (; !road_->eof() && roadText(Road) == query.road; road_->moveNext())
            if (accepts(query)) addCurrent();
        return;
    }
    const int under = query.underground ? 1 : 0;
    // A missing sub means 0, so "테헤란로 152" does not list 152-1. The loop below checks all four
    // values on each row, which ends the run and keeps a missed seek from adding a stranger.
    const int main = query.number->main, sub = query.number->sub.value_or(0);
    road_->seek(u"="_qs, {query.road, under, main, sub});
    for (; !road_->eof() && roadText(Road) == query.road && roadNumber(Underground) == under &&
           roadNumber(Main) == main && roadNumber(Sub) == sub;
         road_->moveNext())
        if (accepts(query)) addCurrent();
}

void RoadWiz::findLot(const Query& query) {
    // The last town word is the key into the lots; the words before it are checked by accepts on
    // the address row.
    const QString place = query.towns.back();
    const Number& lot = *query.number;
    // Takes three keys or four. std::equal compares as many columns as there are keys, so one walk
    // serves both a full lot number and a main number with any sub.
    const auto lotIds = [&](const QVariantList& keys) {
        QStringList ids;
        if (!lots_->seek(u"="_qs, keys)) return ids;
        for (; !lots_->eof(); lots_->moveNext()) {
            const QVariantList row = {lots_->value(u"PLACE"_qs), lots_->value(u"MT"_qs),
                                      lots_->value(u"LOTMAIN"_qs), lots_->value(u"LOTSUB"_qs)};
            // Compared as text, since a key and the stored value may be variants of different
            // types.
            if (!std::equal(keys.cbegin(), keys.cend(), row.cbegin(),
                            [](const QVariant& key, const QVariant& value) {
                                return key.toString() == value.toString();
                            }))
                break;
            ids << lots_->value(LotId).toString();
        }
        return ids;
    };
    const QVariantList lotKeys = {place, int(lot.mountain), lot.main};
    QStringList ids = lotIds(lotKeys + QVariantList{lot.sub.value_or(0)});
    // "역삼동 737" also finds 737-1 … when no address stands on 737 itself.
    if (ids.isEmpty() && !lot.sub) ids = lotIds(lotKeys);
    road_ = byId_.get();
    // An id without a ROAD row is passed over, and so is an address outside the typed province or
    // district.
    for (const QString& id : std::as_const(ids))
        if (road_->seek(u"="_qs, {id}) && accepts(query)) addCurrent();
}

// Names starting with the word lie together in the index, so the run ends at the first one that
// does not. Further words wait for refineByBuilding.
void RoadWiz::findBuilding(const Query& query) {
    const QString& name = query.others.front();
    road_ = byBuilding_.get();
    road_->seek(u">="_qs, {name});
    for (; !road_->eof() && roadText(Building).startsWith(name); road_->moveNext())
        if (accepts(query)) addCurrent();
}

// Lists one address, the row the seek lands on, however many share the code.
void RoadWiz::findCode(const QString& code) {
    road_ = byCode_.get();
    if (road_->seek(u"="_qs, {code})) addCurrent();
}

// With from at 2 and three new entries, a word found in one of them leaves a list of 3. A word
// that fits none or all of them is skipped, so a stray word cannot empty the result.
void RoadWiz::refineByBuilding(const Query& query, qsizetype from) {
    // Words after the number narrow the entries to the building they name, when one of them holds it.
    for (const QString& word : query.others) {
        QStringList kept;
        QStringList keptIds;
        // The text after the TAB is searched, so a typed number cannot match digits of the code.
        for (qsizetype i = from; i < results_.size(); ++i)
            if (results_[i].section(u'\t', 1).contains(word, Qt::CaseInsensitive)) {
                kept << results_[i];
                keptIds << ids_[i];
            }
        if (kept.isEmpty() || kept.size() == results_.size() - from) continue;
        // Both lists are rebuilt alike, so that ids_[i] still belongs to results_[i].
        results_ = results_.mid(0, from) + kept;
        ids_ = ids_.mid(0, from) + keptIds;
    }
}

} // namespace drenvik
