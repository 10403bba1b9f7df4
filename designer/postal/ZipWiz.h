#pragma once

#include "postal/PostalService.h"
#include "prompt/Prompter.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace tamion::db {
class Database;
class Recordset;
} // namespace tamion::db

namespace drenvik {

// The postal code service: turns a free-form Korean address (or a postal code) into entries of the postal
// code directory ZIP.MDB. An entry is the 7-character code, a TAB, then the address.
// Every search is an index seek on the table ZIP followed by a run over consecutive index entries; the
// directory stays open from setDBPath on. Database errors during a search reach the caller as DbError.
class ZipWiz : public PostalService {
public:
    explicit ZipWiz(tamion::Prompter& prompter);
    ~ZipWiz() override;
    ZipWiz(const ZipWiz&) = delete;
    ZipWiz& operator=(const ZipWiz&) = delete;

    QString dbPath() const override { return dbPath_; }
    // Stores the path and opens the directory with its table ZIP; an engine failure is thrown (DbError).
    void setDBPath(const QString& vZipDBPath) override;

    // Appends the entries found for `vAddr1` (an address or a code); `vAddr2` is not used. Call cls() between
    // searches: find() does not empty the list.
    void find(const QString& vAddr1, const QString& vAddr2 = {}) override;

    int listCount() const override { return static_cast<int>(results_.size()); }
    // Entry `index`, its code (first 7 characters) and its address (from character 9). An index outside the
    // list throws std::out_of_range.
    QString list(int index) const override;
    QString listZip(int index) const override;
    QString listAdd(int index) const override;
    // Words of the last query (one less when the many-word search joined a number to its town).
    int wordCount() const override { return static_cast<int>(words_.size()); }
    void cls() override;
    // The first 7 characters, as the windows have always copied them.
    QString codeOf(const QString& entry) const override { return entry.left(7); }

    // The entry returned for the query "우리집": the setting Zip/HomeEntry (empty unless set).
    static QString homeEntry();
    static void setHomeEntry(const QString& entry);

    // What the last find() asked of the directory: index seeks and steps to the next index entry.
    struct SearchCost {
        int seeks = 0;
        int moves = 0;
    };
    SearchCost lastCost() const { return cost_; }

    // The box number range a post-office box search seeks: 123 -> "0100-0199", below 100 -> "0001-0099".
    static QString boxRange(qint64 boxNumber);

private:
    void splitWords();
    void addCurrent();
    void findByCode();
    void findByName();
    void findTwoWords(const QString& prefix, QStringList words);
    void findManyWords();
    void refineByWords();
    void filterByNumber();
    void findPostBox();
    void seekBox(const QString& office, const QString& range);
    void seekTown(const QString& town);

    bool seek(const char* index, const char* comparison, const QVariantList& keys);
    void moveNext();
    QString field(int column) const;
    template <typename Condition> void takeWhile(Condition condition);
    QString provinceAsStored(int row);
    bool isStoredDistrict(const QString& word);
    void say(const QString& text, tamion::MsgIcon icon);

    tamion::Prompter& prompter_;
    QString dbPath_;
    std::unique_ptr<tamion::db::Database> database_;
    std::unique_ptr<tamion::db::Recordset> zip_;
    int columns_[6] = {};
    QStringList results_;
    QString searchText_;
    QStringList words_;
    QString restText_;
    bool quiet_ = false;
    SearchCost cost_;
};

} // namespace drenvik
