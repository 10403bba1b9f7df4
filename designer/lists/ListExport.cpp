/*
 * Copies the records of an open recordset into a new file of one of four kinds. exportRecords
 * picks the non-system fields, then runs exportDatabase, exportText or exportWorkbook inside a
 * writer that puts the finished file in the target's place. Each export returns the count written,
 * or nothing when the progress callback asked to stop. That empty result becomes a Cancelled
 * exception, so the writer is left by a throw and does not take the file for a whole one. The walk
 * moves the current record of the recordset it is given.
 */
#include "lists/ListExport.h"

#include "db/Database.h"
#include "db/Recordset.h"
#include "lists/ExcelExport.h"
#include "lists/ListFile.h"
#include "lists/RecordEditing.h"
#include "lists/SourceKinds.h"

#include <QFile>

namespace drenvik {

using namespace tamion::db;

namespace {

// Quotes a value only where needed, unless it is a memo. For example a"b becomes "a""b", while
// plain ab stays as it is. The copy is there because replace changes the string it is called on.
QString csvValue(const QString& text, bool memo) {
    const bool quote =
        memo || text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
    if (!quote) return text;
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// An empty callback means that nobody can cancel, so the export goes on.
bool goOn(const ExportProgress& progress, int done, int total) {
    return !progress || progress(done, total);
}

// Thrown to abandon the file of a cancelled export.
struct Cancelled {};

// Turns the empty result of a cancelled export into an exception. Returning normally from the
// writer's callback would count as success and let the partial file replace the target.
int whole(std::optional<int> written) {
    if (!written) throw Cancelled{};
    return *written;
}

std::optional<int> exportText(AbstractRecordset& records, const QList<int>& fields, const QString& path,
                              const ExportProgress& progress) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw DbError(jet::CannotOpenFile, file.errorString());
    QStringList names;
    for (int field : fields)
        names << csvValue(records.fields().at(field).name, false);
    file.write("\xEF\xBB\xBF"); // a spreadsheet then reads the text as UTF-8
    file.write((names.join(u',') + QStringLiteral("\r\n")).toUtf8());
    // Read once before the loop, so the total reported to the progress callback stays the same
    // throughout.
    const int total = records.recordCount();
    // By position: whoever reads the records while progress is shown may move them.
    for (int row = 0; row < total; ++row) {
        records.setAbsolutePosition(row);
        QStringList values;
        for (int field : fields)
            values << csvValue(displayText(records.value(field)),
                               records.fields().at(field).type == FieldType::Memo);
        // A failed write only leaves the loop; the check after it finds the file's error and
        // throws, so a short file is not reported as complete.
        if (file.write((values.join(u',') + QStringLiteral("\r\n")).toUtf8()) < 0) break;
        if (!goOn(progress, row + 1, total)) return std::nullopt;
    }
    // Buffered data may fail to reach the disk only now, so the flush has to succeed before the
    // count is returned.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        throw DbError(jet::DiskFull, file.errorString());
    file.close();
    return total;
}

// Builds the target table, pairs source and target fields by name, then copies row by row. With
// source fields 일련번호, 인쇄선택, 인쇄매수 and 이름, a list file gets the pairs 1-1, 2-2 and 3-3. An Access
// file has only 이름, giving the single pair 3-0.
std::optional<int> exportDatabase(AbstractRecordset& records, ExportKind kind, const QList<int>& fields,
                                  Database& database, const QString& table, const ExportProgress& progress) {
    TableDef def;
    def.name = kind == ExportKind::ListFile ? ListTableName : table;
    if (kind == ExportKind::ListFile) def.fields = listTableDef({}).fields;
    for (int field : fields) {
        FieldDef copy = records.fields().at(field);
        // The copied definition is loosened so that existing values fit: a counter becomes an
        // ordinary number that can be set, and null or empty text is accepted.
        copy.autoIncrement = false;
        copy.required = false;
        if (copy.type == FieldType::Text || copy.type == FieldType::Memo) copy.allowZeroLength = true;
        def.fields << copy;
    }
    database.createTable(def);
    QList<QPair<int, int>> copied; // source field, target field
    auto target = database.openTable(def.name);
    for (int source = 0; source < records.fields().size(); ++source) {
        const QString& name = records.fields().at(source).name;
        // The serial number is not copied; in a list file the target's own counter numbers the
        // rows.
        if (name == FieldSerial) continue;
        const int to = target->fieldIndex(name);
        if (to >= 0 && (kind == ExportKind::ListFile || fields.contains(source)))
            copied << qMakePair(source, to);
    }
    const int total = records.recordCount();
    Transaction transaction(database);
    for (int row = 0; row < total; ++row) {
        records.setAbsolutePosition(row);
        target->addNew();
        for (const auto& [from, to] : std::as_const(copied)) {
            const QVariant value = records.value(from);
            // A null is not written, which leaves the field as addNew set it up.
            if (!value.isNull()) target->setValue(to, value);
        }
        target->update();
        // Leaves before the commit below; the caller then abandons the whole file.
        if (!goOn(progress, row + 1, total)) return std::nullopt;
    }
    transaction.commit();
    return total;
}

} // namespace

// The order of the four entries has to match ExportKind, whose values are the filter positions: 0
// for *.adb, 1 for *.mdb, 2 for text and 3 for *.xlsx.
QString exportFilter() {
    return QStringLiteral("타미온(*.adb)|*.adb|Microsoft 엑세스(*.mdb)|*.mdb|Text(*.txt, *.csv)|*.txt;*.csv|"
                          "Excel 통합 문서(*.xlsx)|*.xlsx|");
}

std::optional<int> exportRecords(AbstractRecordset& records, Database* source, ExportKind kind,
                                 const QString& path, const QString& table, const ExportProgress& progress) {
    QList<int> fields;
    for (int field = 0; field < records.fields().size(); ++field)
        if (!isSystemField(records.fields().at(field).name)) fields << field;
    // Every kind writes beside the target and replaces it once whole (the user agreed to replace it).
    const ReadHold reading(source);
    // Set from inside the callbacks, because the writers' callbacks return no count themselves.
    int written = 0;
    try {
        if (kind == ExportKind::ListFile || kind == ExportKind::Access) {
            Database::createComplete(
                path, ListFileLocale,
                [&](Database& database) {
                    written = whole(exportDatabase(records, kind, fields, database, table, progress));
                },
                {}, Database::Existing::Replace);
        } else {
            writeComplete(
                path,
                [&](const QString& partial) {
                    written = whole(kind == ExportKind::Text
                                        ? exportText(records, fields, partial, progress)
                                        : exportWorkbook(records, fields, table, partial, progress));
                },
                ExistingFile::Replace);
        }
    } catch (const Cancelled&) {
        return std::nullopt;
    }
    return written;
}

// Errors without a wording of their own, such as the DiskFull thrown by exportText, show their
// number and description.
QString exportFailureMessage(int errorNumber, const QString& description) {
    switch (errorNumber) {
    case jet::FileNotFound:
        return QStringLiteral("지정된 파일을 찾을 수 없습니다.\n\n가져오기를 중단합니다.");
    case jet::CannotOpenFile:
        return QStringLiteral(
            "지정된 파일을 읽을 수가 없습니다.\n\n다른 프로그램에서 사용중인지 확인해 보시기 바랍니다.");
    case jet::NotIsam:
    case jet::UnrecognizedFormat:
        return QStringLiteral(
            "지정된 파일 형식이 잘못되었습니다.다른 파일 형식을 선택해서 시도해 주시기 바랍니다."
            "\n\n가져오기를 중단합니다.");
    default:
        return QStringLiteral("알 수 없는 에러입니다.\n\n") + QString::number(errorNumber) +
               QStringLiteral(" : ") + description;
    }
}

} // namespace drenvik
