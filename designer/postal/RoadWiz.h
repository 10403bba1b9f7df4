#pragma once

#include "postal/PostalService.h"
#include "prompt/Prompter.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace tamion::db {
class Database;
class Recordset;
} // namespace tamion::db

namespace drenvik {

// The road-name address search over ROAD.MDB: "테헤란로 152", "서울 강남구 테헤란로 152", "강남대로 지하
// 396", "판교역로 235 에이치스퀘어", a lot address "역삼동 737" through the related lots, a building name, or
// a five-digit code. An entry is the five-digit code, a TAB, then the road-name address with the legal town
// and the building name in parentheses. Every search is an index seek and a run over equal index entries.
class RoadWiz : public PostalService {
public:
    explicit RoadWiz(tamion::Prompter& prompter);
    ~RoadWiz() override;

    QString dbPath() const override { return dbPath_; }
    void setDBPath(const QString& vZipDBPath) override;
    void find(const QString& vAddr1, const QString& vAddr2 = {}) override;
    int listCount() const override { return static_cast<int>(results_.size()); }
    QString list(int index) const override;
    QString listZip(int index) const override;
    QString listAdd(int index) const override;
    int wordCount() const override { return wordCount_; }
    void cls() override;
    QString codeOf(const QString& entry) const override;

private:
    struct Query;
    struct Columns;

    void findRoad(const Query& query);
    void findLot(const Query& query);
    void findBuilding(const Query& query);
    void findCode(const QString& code);
    bool accepts(const Query& query) const;
    void addCurrent();
    void refineByBuilding(const Query& query, qsizetype from);
    QString roadText(int column) const;
    int roadNumber(int column) const;
    void say(const QString& text, tamion::MsgIcon icon);

    tamion::Prompter& prompter_;
    QString dbPath_;
    std::unique_ptr<tamion::db::Database> database_;
    // One recordset per index, its index chosen once: choosing an index again restarts the table's count.
    std::unique_ptr<tamion::db::Recordset> byNumber_, byId_, byCode_, byBuilding_, lots_;
    tamion::db::Recordset* road_ = nullptr; // the one of them a search is reading
    std::unique_ptr<Columns> columns_;
    QStringList results_;
    QStringList ids_; // the address of each entry, so an address reached twice is listed once
    int wordCount_ = 0;
};

} // namespace drenvik
