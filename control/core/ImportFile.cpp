/*
 * Opens a local file of a chosen kind and turns its records into data list entries. open() sets
 * either a database or a source reader, and the other methods branch on which one is there. The
 * caller then takes a table, from candidateTables() or fixedTable(), builds a mapping from its
 * field names and passes both to read(). Opening errors travel as DbError, which importFailure()
 * turns into a message for the user.
 */
#include "core/ImportFile.h"

#include "db/Database.h"
#include "db/Recordset.h"
#include "sources/Source.h"

#include <QFile>

namespace kestal {

namespace {

using tamion::db::DbError;
using tamion::sources::Format;
using tamion::sources::OpenOptions;

// The open was cancelled (Jet's own number for it).
constexpr int OpenCancelled = 32755;

// A null becomes an empty value, so it still holds its place among the six.
QString valueText(const QVariant& value) {
    return value.isNull() ? QString() : value.toString();
}

// ZIP archives begin with the bytes "PK", and newer Excel workbooks are ZIP archives. A file that
// cannot be opened here counts as no ZIP, and openSource() still gets its path.
bool startsWithZip(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "PK";
}

} // namespace

// Some filters share an extension, such as *.xls and *.txt, so the kind follows from the filter's
// position and not from the file name. A pair added or moved here needs the same change in
// ImportKind.
const QString& importFilter() {
    static const QString filter = QStringLiteral(
        "케스탈 데이타 파일(*.kdb)|*.kdb|Microsoft 엑세스(*.mdb)|*.mdb|Excel 5, 7(*.xls)|*.xls|"
        "Excel 4(*.xls)|*.xls|쉼표구분 텍스트(*.txt, *.csv)|*.txt;*.csv|탭 구분 텍스트(*.txt)|*.txt|"
        "dBASE III(*.dbf)|*.dbf|타미온 데이타 파일(*.adb)|*.adb|");
    return filter;
}

// The comparison is exact, including case. A data field without a match stays empty in the mapping
// and read() gives it empty values. A list file's 상호 does not match 상호(이름), which is why
// controlFileMapping() names the stored fields itself.
FieldMapping matchingNames(const QStringList& fieldNames) {
    FieldMapping mapping;
    for (int i = 0; i < DataFieldCount; ++i)
        if (fieldNames.contains(dataFieldNames().at(i))) mapping[i] = dataFieldNames().at(i);
    return mapping;
}

FieldMapping controlFileMapping() {
    return {QStringLiteral("상호"),  QStringLiteral("업종"),  QStringLiteral("전화번호"),
            QStringLiteral("주소1"), QStringLiteral("주소2"), QStringLiteral("우편번호")};
}

// Each case must set exactly one of database_ and source_, because tables(), fieldNames() and
// read() use source_ whenever database_ is null.
std::unique_ptr<ImportFile> ImportFile::open(const QString& path, ImportKind kind, const QString& password) {
    std::unique_ptr<ImportFile> file(new ImportFile(kind));
    switch (kind) {
    case ImportKind::ControlFile:
        file->database_ = tamion::db::Database::open(path, QStringLiteral(";pwd=") + password, {true, false});
        break;
    case ImportKind::Access:
        // Files with this extension come in two formats: a Jet file goes through the source
        // reader, another one is opened as the project's own database.
        if (tamion::sources::isJetFile(path))
            file->source_ = tamion::sources::openSource(Format::Jet, path);
        else
            file->database_ = tamion::db::Database::open(path, QStringLiteral(";"), {true, false});
        break;
    case ImportKind::DesignerFile:
        file->database_ = tamion::db::Database::open(path, QStringLiteral(";"), {true, false});
        break;
    case ImportKind::Excel57:
    case ImportKind::Excel4:
        // A workbook saved by a newer Excel under the old name still reads.
        file->source_ = tamion::sources::openSource(
            startsWithZip(path) ? Format::ExcelXml : Format::Excel, path,
            OpenOptions::fromConnect(kind == ImportKind::Excel57 ? QStringLiteral("Excel 5.0;HDR =NO;")
                                                                 : QStringLiteral("Excel 4.0;HDR =NO;")));
        break;
    case ImportKind::CommaText:
    case ImportKind::TabText:
        file->source_ = tamion::sources::openSource(
            Format::Text, path,
            OpenOptions::fromConnect(
                kind == ImportKind::CommaText
                    ? QStringLiteral("Text;Format = CSVDelimited;ColNameHeader = False")
                    : QStringLiteral("Text;Format = TabDelimited;ColNameHeader = False")));
        break;
    case ImportKind::DBase:
        file->source_ = tamion::sources::openSource(Format::DBase, path);
        break;
    }
    // Kinds with a fixed table are refused here if it is missing, before the caller tries to read
    // it. A source without tables gives an empty fixed name and fails too. NotIsam leads to the
    // wrong-format message in importFailure().
    if (!file->choosesTable() && !file->tables().contains(file->fixedTable(), Qt::CaseInsensitive))
        throw DbError(tamion::db::jet::NotIsam,
                      QStringLiteral("'%1' has no table %2.").arg(path, file->fixedTable()));
    return file;
}

ImportFile::ImportFile(ImportKind kind) : kind_(kind) {}

ImportFile::~ImportFile() = default;

QStringList ImportFile::tables() const {
    return database_ ? database_->tableNames() : source_->tableNames();
}

bool ImportFile::choosesTable() const {
    return kind_ == ImportKind::Access || kind_ == ImportKind::Excel57 || kind_ == ImportKind::Excel4;
}

// Meant for the kinds where choosesTable() is true. "MSys" anywhere in an Access name hides the
// table; for a workbook "Sheet1$" stays and "Prices" is dropped.
QStringList ImportFile::candidateTables() const {
    QStringList names = tables();
    if (kind_ == ImportKind::Access)
        names.removeIf([](const QString& name) { return name.contains(QStringLiteral("MSys")); });
    else
        names.removeIf([](const QString& name) { return !name.endsWith(u'$'); });
    return names;
}

QString ImportFile::fixedTable() const {
    if (kind_ == ImportKind::ControlFile || kind_ == ImportKind::DesignerFile) return QStringLiteral("DATA1");
    return source_ ? source_->tableNames().value(0) : QString();
}

// The order matters: read() uses a name's position in this list as the column number of the
// record.
QStringList ImportFile::fieldNames(const QString& table) const {
    const QList<tamion::db::FieldDef> fields =
        database_ ? database_->tableDef(table).fields : source_->fields(table);
    QStringList names;
    for (const tamion::db::FieldDef& field : fields)
        names << field.name;
    return names;
}

QList<DataLine> ImportFile::read(const QString& table, const FieldMapping& mapping,
                                 const std::function<void(int, int)>& progress) const {
    const QStringList names = fieldNames(table);
    std::array<int, DataFieldCount> columns;
    // -1 marks a data field to leave empty, either unmapped or mapped to a name the table lacks.
    // If names repeat, the first one is taken.
    for (int i = 0; i < DataFieldCount; ++i)
        columns[i] = mapping[i].isEmpty() ? -1 : int(names.indexOf(mapping[i]));
    // Takes the way to fetch a column as a parameter, so database records and source rows are
    // built into entries by the same code.
    const auto entry = [&](const auto& valueAt) {
        QStringList values;
        for (int column : columns)
            values << (column < 0 ? QString() : valueText(valueAt(column)));
        return DataLine{joinDataValues(values), true};
    };

    QList<DataLine> lines;
    if (database_) {
        auto records = database_->openTable(table);
        const int total = records->recordCount();
        for (records->moveFirst(); !records->eof(); records->moveNext()) {
            lines.append(entry([&](int column) { return records->value(column); }));
            if (progress) progress(int(lines.size()), total);
        }
        return lines;
    }
    // The total is raised when more rows arrive than were counted: with 10 counted, the eleventh
    // row reports 11 of 11, so progress never passes its total.
    const int total = int(source_->rowCount(table));
    source_->readRows(table, [&](const tamion::sources::Row& row) {
        lines.append(entry([&](int column) { return row.value(column); }));
        if (progress) progress(int(lines.size()), std::max(total, int(lines.size())));
        return true;
    });
    return lines;
}

// Cancelling is the one case marked as information. A number without its own case, such as 3031
// for a wrong password, falls to the default, which shows the number and the engine's description.
ImportFailure importFailure(const DbError& error) {
    switch (error.number()) {
    case tamion::db::jet::FileNotFound:
        return {QStringLiteral("지정된 파일을 찾을 수 없습니다.\r\n\r\n가져오기를 중단합니다.")};
    case tamion::db::jet::CannotOpenFile:
        return {QStringLiteral("지정된 파일을 읽을 수가 없습니다.\r\n\r\n다른 프로그램에서 사용중인지 확인해 "
                               "보시기 바랍니다.")};
    case tamion::db::jet::NotIsam:
    case tamion::db::jet::UnrecognizedFormat:
        return {QStringLiteral("지정된 파일 형식이 잘못되었습니다.다른 파일 형식을 선택해서 시도해 주시기 "
                               "바랍니다.\r\n\r\n가져오기를 중단합니다.")};
    case OpenCancelled:
        return {QStringLiteral("파일 열기를 취소했습니다."), true};
    default:
        return {QStringLiteral("알 수 없는 에러입니다.\r\n\r\n%1 : %2")
                    .arg(error.number())
                    .arg(error.description())};
    }
}

} // namespace kestal
