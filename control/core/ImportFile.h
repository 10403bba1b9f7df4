#pragma once

// Reading a local file into data list entries: the control's own list files, the designer's, Access
// databases, Excel workbooks, comma- and tab-separated text and dBASE tables, through the project's readers.
// The file's fields are mapped onto the six data fields.

#include "core/DataLine.h"
#include "db/DbError.h"

#include <array>
#include <functional>
#include <memory>

namespace tamion::db {
class Database;
}
namespace tamion::sources {
class Source;
}

namespace kestal {

// The open dialog's filters, in this order; the chosen one's position is the kind.
enum class ImportKind { ControlFile, Access, Excel57, Excel4, CommaText, TabText, DBase, DesignerFile };
inline constexpr int ImportKindCount = 8;

// "케스탈 데이타 파일(*.kdb)|*.kdb|Microsoft 엑세스(*.mdb)|*.mdb|…" (eight filters).
const QString& importFilter();

// The file's field assigned to each data field (상호(이름) … 우편번호), empty for none.
using FieldMapping = std::array<QString, DataFieldCount>;

// The fields named exactly as a data field ("업종", "전화번호" …) are assigned to it.
FieldMapping matchingNames(const QStringList& fieldNames);

class ImportFile {
public:
    // Opens `path` as `kind`. Throws DbError: 3024 missing, 3051 unreadable, 3274 or 3343 not of that kind,
    // 3031 a list file whose password is not `password`.
    static std::unique_ptr<ImportFile> open(const QString& path, ImportKind kind, const QString& password);
    ~ImportFile();

    ImportKind kind() const { return kind_; }
    // Whether the user chooses the table among candidateTables(); otherwise the table is fixedTable().
    bool choosesTable() const;
    // Access: the tables whose names do not contain "MSys"; workbooks: the sheets ("…$").
    QStringList candidateTables() const;
    // DATA1 of list files, the file itself for text and dBASE.
    QString fixedTable() const;
    QStringList fieldNames(const QString& table) const;

    // Every record of `table` in file order, as an entry of the mapped values (a missing value is empty).
    // `progress` hears (records read, records in all) after each record.
    QList<DataLine> read(const QString& table, const FieldMapping& mapping,
                         const std::function<void(int, int)>& progress = {}) const;

private:
    explicit ImportFile(ImportKind kind);
    QStringList tables() const;

    ImportKind kind_;
    std::unique_ptr<tamion::db::Database> database_;
    std::unique_ptr<tamion::sources::Source> source_;
};

// The control's list files read without the mapping window: their six fields in order.
FieldMapping controlFileMapping();

struct ImportFailure {
    QString text;
    bool information = false; // the information icon, else the critical one
};

// What to tell the user when a file cannot be opened (title "데이타 파일 읽어오기 오류").
ImportFailure importFailure(const tamion::db::DbError& error);

} // namespace kestal
