/*
 * Searches the table ZIP for what a user typed and lists entries of code, TAB and address. find
 * normalises the text, splits it into words_ and picks a search by post box, code, name, two words
 * or many. The searches share one recordset, whose index and position each seek replaces, and they
 * talk through searchText_, the name to look for, and restText_, the number typed after it. That
 * number then thins out the entries whose lot or building range does not hold it, and a single
 * remaining entry ends with it. setDBPath has to succeed before find.
 */
#include "postal/ZipWiz.h"

#include "db/Database.h"
#include "db/Recordset.h"
#include "postal/Provinces.h"
#include "postal/ZipDirectory.h"
#include "postal/ZipText.h"
#include "settings/Settings.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <stdexcept>

namespace drenvik {

using namespace zip;
using tamion::MsgIcon;
using tamion::db::DbError;

namespace {

// In the order of ZIP0 to ZIP5, since the values index columns_, which setDBPath fills from
// zipFieldNames.
enum Column { Code, Province, District, Town, Building, Lot };

const QString PostBox = u"사서함"_qs;
const QString OfficeBox = u"우체국사서함"_qs;
const QString Apartment = u"아파트"_qs;
const QString Mountain = u"산"_qs;

// Restores the quiet flag however the many-word search ends.
class QuietScope {
public:
    // saved_ takes the old value before the body sets the flag, so a scope inside another leaves
    // the flag set.
    explicit QuietScope(bool& quiet) : quiet_(quiet), saved_(quiet) { quiet_ = true; }
    ~QuietScope() { quiet_ = saved_; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    bool& quiet_;
    bool saved_;
};

// The row of the province table holding `word` in any column (column 1 first, rows in order), or -1.
int provinceRow(const QString& word) {
    const QList<QStringList>& rows = provinceNames();
    // Columns form the outer loop, so a canonical name in any row wins over another row's alias.
    // Each row must have four spellings.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < rows.size(); ++row)
            if (rows[row][column] == word) return row;
    return -1;
}

// Main and sub number of "12-3" (sub 0 without a hyphen), whole numbers.
std::pair<qint64, qint64> lotNumber(const QString& text) {
    const qsizetype hyphen = text.indexOf(u'-');
    // The halves are read apart, because a number starting at the hyphen would come out negative.
    // A half without digits counts as 0.
    if (hyphen < 0) return {wholeNumber(numberValue(text)), 0};
    return {wholeNumber(numberValue(QStringView(text).left(hyphen))),
            wholeNumber(numberValue(QStringView(text).mid(hyphen + 1)))};
}

// The official directory writes ranges in parentheses, "(101∼106동)" and "111-(1∼8)"; the comparisons below
// read them as "101∼106" and "111-1∼8".
QString withoutParentheses(QString last) {
    return last.remove(u'(').remove(u')');
}

QString buildingRange(const QString& last) {
    // "(101∼106동)" loses its parentheses, splits into 101 and 106동, and comes back as "101∼106".
    // Text not wrapped in parentheses is returned as it is.
    if (!last.startsWith(u'(') || !last.endsWith(u')')) return last;
    QStringList ends = last.mid(1, last.size() - 2).split(RangeMark);
    for (QString& end : ends)
        if (end.endsWith(u'동')) end.chop(1);
    return ends.join(RangeMark);
}

// Compares an entry's last word with the typed building. "103동 502호" and "103-502" both reduce to
// 103, which lies in "(101∼106동)". Without a range the two must be equal.
bool keepsApartment(const QString& last, const QString& typed) {
    const QString range = buildingRange(last);
    QString building = typed;
    if (typed.contains(u'동'))
        building = typed.left(typed.indexOf(u'동'));
    else if (typed.contains(u'-'))
        building = typed.left(typed.indexOf(u'-'));
    const qsizetype mark = range.indexOf(RangeMark);
    if (mark < 0) return range == building;
    const QString from = range.left(mark), to = range.mid(mark + 1);
    if (isNumber(building)) {
        const double number = numberValue(building);
        return numberValue(from) <= number && number <= numberValue(to);
    }
    // Lettered buildings compare as text, so 나 lies in 가∼다.
    return from <= building && building <= to;
}

bool keepsLot(const QString& last, const QString& typed) {
    QString lot = withoutParentheses(last);
    QString address = typed;
    // Lot 산12 is not lot 12, so 산 must stand on both sides or on neither. It is then removed to
    // leave plain numbers.
    if (lot.contains(Mountain)) {
        if (!address.contains(Mountain)) return false;
        lot.remove(Mountain);
        address.remove(Mountain);
    } else if (address.contains(Mountain)) {
        return false;
    }
    const qsizetype mark = lot.indexOf(RangeMark);
    if (mark < 0) return lot == address;
    const QString start = lot.left(mark), end = lot.mid(mark + 1);
    // A range of main numbers takes in their sub-numbers: "12-3" counts as 12 and lies in 1∼50.
    if (!lot.contains(u'-')) {
        const qsizetype hyphen = address.indexOf(u'-');
        const double number = numberValue(hyphen < 0 ? address : address.left(hyphen));
        return numberValue(start) <= number && number <= numberValue(end);
    }
    const auto [addressMain, addressSub] = lotNumber(address);
    const auto [startMain, startSub] = lotNumber(start);
    // An end without a hyphen is a sub-number of the start's main number.
    const auto [endMain, endSub] =
        end.contains(u'-') ? lotNumber(end) : std::pair{startMain, wholeNumber(numberValue(end))};
    // In "111-1∼8" both ends have main 111, so 111-5 stays while 111-9 and a bare 111, with sub 0,
    // go.
    if (startMain == endMain)
        return addressMain == startMain && startSub <= addressSub && addressSub <= endSub;
    // Sub-numbers matter just at the two ends. In "12-3∼15-2", 13-9 stays, while 12-1 and 15-3 go.
    return (addressMain == startMain && addressSub >= startSub) ||
           (startMain < addressMain && addressMain < endMain) ||
           (addressMain == endMain && addressSub <= endSub);
}

} // namespace

ZipWiz::ZipWiz(tamion::Prompter& prompter) : prompter_(prompter) {}

ZipWiz::~ZipWiz() = default;

void ZipWiz::setDBPath(const QString& vZipDBPath) {
    dbPath_ = vZipDBPath;
    // The recordset is closed before the database it was opened from.
    zip_.reset();
    database_.reset();
    database_ = tamion::db::Database::open(vZipDBPath);
    zip_ = database_->openTable(u"ZIP"_qs);
    for (int column = 0; column < 6; ++column) {
        columns_[column] = zip_->fieldIndex(zipFieldNames()[column]);
        if (columns_[column] < 0) {
            // Closed again so that find throws instead of reading through half-filled columns_.
            zip_.reset();
            throw DbError(tamion::db::jet::ItemNotFound,
                          QStringLiteral("The table ZIP has no field %1.").arg(zipFieldNames()[column]));
        }
    }
}

QString ZipWiz::list(int index) const {
    if (index < 0 || index >= results_.size())
        throw std::out_of_range("postal code entry index out of range");
    return results_[index];
}

// Relies on the layout addCurrent writes: a code of seven characters such as "123-456", then the
// TAB, so that the address starts at position 8.
QString ZipWiz::listZip(int index) const {
    return list(index).left(7);
}

QString ZipWiz::listAdd(int index) const {
    return list(index).mid(8);
}

void ZipWiz::cls() {
    results_.clear();
}

QString ZipWiz::homeEntry() {
    return tamion::settingText(u"Zip"_qs, u"HomeEntry"_qs);
}

void ZipWiz::setHomeEntry(const QString& entry) {
    tamion::setSettingText(u"Zip"_qs, u"HomeEntry"_qs, entry);
}

// Box 250 falls to 200 and gives "0200-0299"; the first hundred starts at 0001 instead of 0000.
// seekBox looks for this text in ZIP4 with an equal seek, so the zero padding matters.
QString ZipWiz::boxRange(qint64 boxNumber) {
    if (boxNumber < 100) return u"0001-0099"_qs;
    const qint64 hundred = boxNumber / 100 * 100;
    return QStringLiteral("%1-%2").arg(hundred, 4, 10, QChar(u'0')).arg(hundred + 99, 4, 10, QChar(u'0'));
}

void ZipWiz::say(const QString& text, MsgIcon icon) {
    prompter_.message(text, icon, QGuiApplication::applicationDisplayName());
}

// Adds to the list without clearing it; that is left to cls. The second parameter is ignored.
void ZipWiz::find(const QString& vAddr1, const QString&) {
    if (vAddr1.isEmpty()) return;
    if (dbPath_.isEmpty() || !QFileInfo::exists(dbPath_)) {
        say(u"DBPath 속성이 지정되어 있지 않거나, 지정된 파일이 없습니다.\r\n"
            u"먼저 우편번호 데이타베이스의 경로를 지정해 주세요."_qs,
            MsgIcon::Error);
        return;
    }
    if (!zip_) throw DbError(tamion::db::jet::ObjectInvalid, u"The postal code directory is not open."_qs);

    cost_ = {};
    // Upper-casing comes first, so that "apt" is caught by the spellings below.
    searchText_ = trimSpaces(vAddr1).toUpper();
    restText_.clear();
    // "A.P.T." has to precede "A.P.T", or the shorter one would match and leave a dot behind.
    for (const char16_t* spelling : {u"APT", u"@", u"(아)", u"A.P.T.", u"A.P.T"})
        searchText_.replace(QString::fromUtf16(spelling), Apartment);
    // This word lists the saved home entry as it stands, without a search.
    if (searchText_ == u"우리집"_qs) {
        results_ << homeEntry();
        return;
    }
    if (searchText_.size() <= 1) {
        if (!quiet_) say(u"두 글자 이상을 입력하셔야 합니다."_qs, MsgIcon::Error);
        return;
    }
    splitWords();

    // Post boxes come first, whatever the number of words. A single word is a code when its first
    // three characters read as a number, as in "135-806", and otherwise a name.
    if (searchText_.contains(PostBox)) {
        findPostBox();
    } else if (words_.size() == 1 && isNumber(words_[0].left(3))) {
        findByCode();
    } else if (words_.size() == 1) {
        findByName();
    } else {
        if (words_.size() == 2)
            findTwoWords({}, words_);
        else
            findManyWords();
        if (results_.size() > 1 && !restText_.isEmpty()) filterByNumber();
    }

    if (results_.isEmpty()) {
        if (!quiet_) say(u"주소를 찾을 수 없습니다."_qs, MsgIcon::Warning);
        return;
    }
    if (results_.size() > 1) return;
    // One entry: it ends with the user's own number instead of the directory's range.
    QString& entry = results_.front();
    // An entry ending in 개포동 1∼50 loses the range, and a typed 12 makes it end in 개포동 12. After
    // filterByNumber has kept an entry its range is already gone, so the number is just appended.
    const QString last = lastPart(entry);
    if (last.contains(RangeMark)) entry.chop(last.size());
    entry = trimSpaces(entry) + u' ' + trimSpaces(restText_);
}

void ZipWiz::splitWords() {
    // One replacement turns four spaces into two, so it repeats until the length holds still; the
    // -1 forces the first pass.
    for (qsizetype length = -1; length != searchText_.size();) {
        length = searchText_.size();
        searchText_.replace(u"  "_qs, u" "_qs);
    }
    words_ = searchText_.split(u' ');
}

QString ZipWiz::field(int column) const {
    return zip_->value(columns_[column]).toString();
}

// Chooses the index anew, so the run of an earlier seek has to be finished before the next call.
bool ZipWiz::seek(const char* index, const char* comparison, const QVariantList& keys) {
    ++cost_.seeks;
    zip_->setIndex(QString::fromLatin1(index));
    return zip_->seek(QString::fromLatin1(comparison), keys);
}

void ZipWiz::moveNext() {
    ++cost_.moves;
    zip_->moveNext();
}

// Adds rows from the current one until the condition fails and stays on the row that failed. If
// the first row already fails, nothing is added.
template <typename Condition> void ZipWiz::takeWhile(Condition condition) {
    while (!zip_->eof() && condition()) {
        addCurrent();
        moveNext();
    }
}

void ZipWiz::addCurrent() {
    // A province without districts (세종) has no ZIP2; its entries keep single spaces.
    QString entry = field(Code) + u'\t' + field(Province);
    for (const int column : {District, Town, Building, Lot})
        if (const QString value = field(column); !value.isEmpty()) entry += u' ' + value;
    results_ << entry;
}

void ZipWiz::findByCode() {
    // The code is sought as typed and has to match the stored form, hyphen included. One row is
    // listed.
    if (seek("ZIP0", "=", {searchText_}))
        addCurrent();
    else if (!quiet_)
        say(u"우편번호에 대한 주소를 찾을 수 없습니다."_qs, MsgIcon::Warning);
}

void ZipWiz::findByName() {
    // Callers set searchText_ first. Names beginning with it lie together in the index, so each
    // run starts at the seek and ends at the first name without it: towns first, then buildings.
    seek("ZIP3", ">=", {searchText_});
    takeWhile([this] { return field(Town).contains(searchText_); });
    seek("ZIP4", ">=", {searchText_});
    takeWhile([this] { return field(Building).contains(searchText_); });
}

bool ZipWiz::isStoredDistrict(const QString& word) {
    // Gives just the district, the leading key of ZIP23. The seek moves the shared position, so
    // findTwoWords seeks again afterwards.
    return seek("ZIP23", "=", {word});
}

QString ZipWiz::provinceAsStored(int row) {
    // The directory may spell provinces the canonical way ("서울시") or short ("서울", as the official file
    // does).
    const QString canonical = provinceNames()[row][0];
    // The seek may land on a later province, so the row itself is checked. The position moves here
    // too.
    if (seek("ZIP13", ">=", {canonical}) && field(Province).contains(canonical)) return canonical;
    return provinceShortNames()[row];
}

// w0 is the province or district and w1 the town or building in it; prefix is the word before w0,
// if there was one. words is a copy, so rewriting w0 leaves words_ alone.
void ZipWiz::findTwoWords(const QString& prefix, QStringList words) {
    QString& w0 = words[0];
    const QString& w1 = words[1];
    const qsizetype before = results_.size();

    if (const int row = provinceRow(w0); row >= 0) {
        w0 = provinceNames()[row][0];
        // The province column may hold the short spelling; town and building names are searched for the
        // canonical one below, so "서울" does not list every "서울…" post office.
        const QString stored = provinceAsStored(row);
        seek("ZIP13", ">=", {stored, w1});
        takeWhile([&] { return field(Province).contains(stored) && field(Town).contains(w1); });
        seek("ZIP14", ">=", {stored, w1});
        takeWhile([&] { return field(Province).contains(stored) && field(Building).contains(w1); });
    } else if (w0.endsWith(u'시') || w0.endsWith(u'군') || w0.endsWith(u'구')) {
        const auto inDistrict = [&] { return field(District).contains(w0) && field(Town).contains(w1); };
        seek("ZIP23", ">=", {w0, w1});
        // Either the town lies at the seek position, or the rows there show why not: another
        // district means w0 may be part of a longer name, while the same district means just the
        // town is missing, and the building search follows.
        if (!zip_->eof() && inDistrict()) {
            takeWhile(inDistrict);
        } else if (zip_->eof() || field(District) != w0) {
            // A city typed without its district: its districts follow the seek position.
            while (!zip_->eof() && field(District).contains(w0) && !field(Town).contains(w1))
                moveNext();
            if (!zip_->eof() && field(District).contains(w0)) {
                takeWhile(inDistrict);
            } else if (!prefix.isEmpty()) {
                // For "성남시 분당구 정자동" the prefix 성남시 and w0 분당구 join into "성남시 분당구", and the seek is
                // repeated with that.
                w0 = prefix + u' ' + w0; // the city and its district, as ZIP2 holds them
                seek("ZIP23", ">=", {w0, w1});
                takeWhile(inDistrict);
                return;
            } else if (!isStoredDistrict(w0)) {
                // Only a district the directory holds as typed may still name a building of it.
                return;
            }
        }
        seek("ZIP24", ">=", {w0, w1});
        takeWhile([&] { return field(District).contains(w0) && field(Building).contains(w1); });
    }

    // Nothing was added, so w1 is tried as a name of its own. If the whole list is still empty, w0
    // is tried and w1 becomes the rest: "개포동 12" ends up as the town 개포동 with the number 12.
    if (results_.size() == before) {
        searchText_ = w1;
        findByName();
    }
    if (results_.isEmpty()) {
        searchText_ = w0;
        restText_ = restOf(words, 1);
        findByName();
    }
}

void ZipWiz::findManyWords() {
    // The flag is restored on return, before find looks at the list, so find still reports an
    // empty result itself.
    QuietScope quiet(quiet_);
    static const QString townEndings = u"동가읍면리"_qs;
    const auto townWord = std::find_if(words_.cbegin(), words_.cend(), [](const QString& word) {
        return !word.isEmpty() && townEndings.contains(word.back());
    });

    if (townWord != words_.cend()) {
        const qsizetype t = townWord - words_.cbegin();
        if (t == 0) {
            searchText_ = words_[0];
            restText_ = restOf(words_, 1);
            if (!restText_.isEmpty()) searchText_ = trimTownWord(searchText_);
            findByName();
        } else {
            const qsizetype before = results_.size();
            // The pair is the first two elements. The copied words behind them are read in the
            // last fallback of findTwoWords alone.
            QStringList pair = words_;
            pair[0] = words_[t - 1];
            pair[1] = words_[t];
            if (t + 1 < words_.size()) restText_ = restOf(words_, t + 1);
            // With a number behind it the town is searched by its stem, so "역삼1동" also reaches
            // entries stored under 역삼동.
            if (!restText_.isEmpty()) pair[1] = trimTownWord(pair[1]);
            findTwoWords(t >= 2 ? words_[t - 2] : QString(), pair);

            // A town number typed apart from its name ("종로 1가"): join them and search again.
            if (results_.size() == before && isNumber(trimSpaces(words_[t].chopped(1)))) {
                // For "종로 1가 12" the words become 종로1가 and 12, and the rest is 12. Changing words_
                // invalidates townWord, so the code goes on with the index t.
                words_[t - 1] += words_[t];
                words_.removeAt(t);
                restText_ = restOf(words_, t);
                if (t == 1) {
                    searchText_ = words_[0].toUpper();
                    if (!restText_.isEmpty()) searchText_ = trimTownWord(searchText_);
                    findByName();
                } else {
                    QStringList joined = words_;
                    joined[0] = words_[t - 2];
                    joined[1] = restText_.isEmpty() ? words_[t - 1] : trimTownWord(words_[t - 1]);
                    findTwoWords({}, joined);
                }
            }
        }
        if (!results_.isEmpty()) {
            if (results_.size() > 1) refineByWords();
            return;
        }
    }
    // Reached without a town word, or when the town searches left the list empty: the last word is
    // tried as a name.
    if (!words_.isEmpty()) {
        searchText_ = words_.back();
        findByName();
    }
}

// Goes from the last word to the first and lets the first one that fits an entry decide; the words
// behind it become the rest. In "서울 강남구 개포동 12" the 12 is passed over as a number, 개포 selects the
// entries, and 12 is left for filterByNumber.
void ZipWiz::refineByWords() {
    restText_.clear();
    for (qsizetype i = words_.size() - 1; i >= 0; --i) {
        const QString& word = words_[i];
        if (numberValue(word) != 0) continue;
        const QString stem = trimTownWord(word);
        QStringList kept;
        std::copy_if(results_.cbegin(), results_.cend(), std::back_inserter(kept),
                     [&](const QString& entry) { return entry.contains(stem); });
        // A word no entry contains is ignored, so it cannot empty the list.
        if (kept.isEmpty()) continue;
        const bool last = i == words_.size() - 1;
        // A last word can itself be the end of a range, as 가동 is in "(가동∼다동)". It then serves as
        // the typed building too.
        if (last && std::any_of(kept.cbegin(), kept.cend(), [&](const QString& entry) {
                const QString part = lastPart(entry);
                return part.contains(word) && part.contains(RangeMark);
            }))
            restText_ = word;
        restText_ += restOf(words_, i + 1);
        results_ = kept;
        if (results_.size() > 1 && !restText_.isEmpty()) filterByNumber();
        return;
    }
}

void ZipWiz::filterByNumber() {
    const QString typed = trimSpaces(restText_);
    QStringList kept;
    for (const QString& entry : std::as_const(results_)) {
        const QString last = lastPart(entry);
        const bool keep = entry.contains(Apartment) ? keepsApartment(last, typed) : keepsLot(last, typed);
        // The stored lot or building is cut off, since find puts the typed number in its place
        // when one entry remains.
        if (keep) kept << trimSpaces(entry.chopped(last.size()));
    }
    // When no range holds the number, the list stays as it was, ranges included.
    if (!kept.isEmpty()) results_ = kept;
}

void ZipWiz::findPostBox() {
    QStringList words = words_;
    qsizetype at = std::find_if(words.cbegin(), words.cend(),
                                [](const QString& word) { return word.contains(PostBox); }) -
                   words.cbegin();
    QString office = words[at];
    // "무역센터 우체국 사서함": the box word takes "우체국", then the office's name.
    const auto joinPreceding = [&] {
        // The joined word takes the place of the one before it and the index follows, so the box
        // number is still the word at + 1.
        office.prepend(words[at - 1]);
        words[at - 1] = office;
        words.removeAt(at--);
    };
    // Three letters mean the word is 사서함 alone. "무역센터 우체국 사서함" grows first to 우체국사서함, then to
    // 무역센터우체국사서함.
    if (at > 0 && office.size() == 3) joinPreceding();
    if (at > 0 && office == OfficeBox) joinPreceding();
    // "강남사서함" becomes 강남우체국사서함, the full form the seeks below use.
    if (!office.endsWith(OfficeBox)) office = office.chopped(3) + OfficeBox;

    static const QStringList numberedOffices = {u"강남"_qs, u"광화문"_qs, u"무역"_qs, u"부산"_qs,
                                                u"서초"_qs, u"여의도"_qs, u"중앙"_qs};
    // Offices outside this list are sought by name alone, and a box number typed after them is not
    // used.
    if (std::none_of(numberedOffices.cbegin(), numberedOffices.cend(),
                     [&](const QString& name) { return office.contains(name); })) {
        seekTown(office.toUpper());
        return;
    }

    std::optional<qint64> box;
    if (at + 1 < words.size()) {
        const QString& next = words[at + 1];
        if (!next.contains(u'호') && isNumber(next)) {
            box = static_cast<qint64>(std::floor(numberValue(next)));
        } else if (next.contains(u'호')) {
            // "제250호" is reduced to 250 by keeping its digits. A word with 호 but no digits leaves
            // the box unset.
            QString digits;
            std::copy_if(next.cbegin(), next.cend(), std::back_inserter(digits),
                         [](QChar c) { return c >= u'0' && c <= u'9'; });
            if (!digits.isEmpty()) box = static_cast<qint64>(std::floor(numberValue(digits)));
        }
    }
    // Box 250 is sought as the office with "0200-0299". Without a number the whole typed text,
    // still in searchText_, is searched as a name.
    if (box)
        seekBox(office.toUpper(), boxRange(*box));
    else
        findByName();
}

void ZipWiz::seekBox(const QString& office, const QString& range) {
    // Office and range must both match exactly. A miss adds nothing and leaves the message to
    // find.
    if (seek("ZIP34", "=", {office, range})) addCurrent();
}

void ZipWiz::seekTown(const QString& town) {
    if (seek("ZIP3", "=", {town})) addCurrent();
}

} // namespace drenvik
