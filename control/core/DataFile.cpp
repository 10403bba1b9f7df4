/*
 * Moves the data list into and out of an encrypted database holding a single table. Reading finds
 * the columns by name and joins their values into one entry text per record; writing splits that
 * text again and inserts one record per entry. Both directions depend on the same field order. The
 * writer checks the entries, fills a database under a temporary name beside the target and renames
 * it as the last step. Database errors are caught here and handed back as values.
 */
#include "core/DataFile.h"

#include "db/Database.h"
#include "db/Recordset.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

namespace kestal {

namespace {

// The first name here is 상호, while dataFieldNames() has 상호(이름), so the two lists cannot stand in
// for each other. The order must stay that of the values in an entry, since reading joins the
// columns in this order.
const QStringList& storedFieldNames() {
    static const QStringList names{QStringLiteral("상호"),     QStringLiteral("업종"),
                                   QStringLiteral("전화번호"), QStringLiteral("주소1"),
                                   QStringLiteral("주소2"),    QStringLiteral("우편번호")};
    return names;
}

// A free name beside `path`, so the finished file moves into place by renaming.
QString partFileName(const QString& path) {
    // The temporary name lies in the target's own folder because a rename cannot cross file
    // systems.
    const QFileInfo target(path);
    QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX.part"));
    if (!reserve.open()) return {};
    return reserve.fileName(); // removed when `reserve` goes; the engine creates it anew
}

// `index` counts from 0 and the message from 1, so index 0 with 7 values is reported as entry 1
// having 7.
DataFileError badEntry(qsizetype index, qsizetype values) {
    return {0, QStringLiteral("%1번째 데이타는 값이 %2개여서 저장할 수 없습니다. 값에 ';'가 들어 있으면 "
                              "뒤의 값이 밀립니다.")
                   .arg(index + 1)
                   .arg(values)};
}

} // namespace

tamion::db::TableDef dataTableDefinition() {
    using namespace tamion::db;
    TableDef table{QStringLiteral("DATA1"), {}, {}};
    table.fields.append({QStringLiteral("일련번호"), FieldType::Long, 0, true});
    table.fields.append({QStringLiteral("인쇄선택"), FieldType::Boolean, 0, false, false, false, true});
    for (const QString& name : storedFieldNames())
        table.fields.append({name, FieldType::Text, 255, false, true});
    table.indexes.append({QStringLiteral("일련번호"), {QStringLiteral("일련번호")}, true, true});
    return table;
}

std::optional<QList<DataLine>> readDataFile(const QString& path, const QString& password, QString& error) {
    try {
        // Locked and checked once for the whole read, not for each entry.
        auto db = tamion::db::Database::open(path, QStringLiteral(";pwd=") + password,
                                             {.readOnly = true, .keepLock = true});
        auto records = db->openRecordset(QStringLiteral("SELECT * FROM [DATA1]"));
        // A negative index means the column is absent. The file still reads then: a missing text
        // column gives empty values, a missing tick column gives ticked entries.
        const int tick = records->fieldIndex(QStringLiteral("인쇄선택"));
        QList<int> columns;
        for (const QString& name : storedFieldNames())
            columns.append(records->fieldIndex(name));
        QList<DataLine> lines;
        for (; !records->eof(); records->moveNext()) {
            QStringList values;
            for (int column : columns)
                values.append(column < 0 ? QString() : records->value(column).toString());
            lines.append({joinDataValues(values), tick < 0 || records->value(tick).toBool()});
        }
        return lines;
    } catch (const tamion::db::DbError& e) {
        error = e.description();
        return std::nullopt;
    }
}

std::optional<DataFileError> writeDataFile(const QString& path, const QList<DataLine>& lines,
                                           const QString& password) {
    // The whole list is checked before a file is created. Separators plus one is the number of
    // values: "a;b;;;;" has five, so six values, and passes, while an empty text counts as one
    // value and is refused.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype values = lines.at(i).text.count(u';') + 1;
        if (values != DataFieldCount) return badEntry(i, values);
    }
    const QString part = partFileName(path);
    if (part.isEmpty())
        return DataFileError{
            tamion::db::jet::CannotOpenFile,
            QStringLiteral("'%1' 폴더에 파일을 만들 수 없습니다.").arg(QFileInfo(path).absolutePath())};
    try {
        {
            // The inner block ends the transaction and closes the database before the file is
            // renamed.
            auto db = tamion::db::Database::create(part, DataFileLocale + QStringLiteral(";pwd=") + password);
            db->createTable(dataTableDefinition());
            tamion::db::Transaction transaction(*db);
            // The column order must match the entry's, as the split values are bound by position.
            // 인쇄선택 is left out, so an entry's own tick is not stored.
            const QString insert = QStringLiteral("INSERT INTO [DATA1] ([상호], [업종], [전화번호], [주소1], "
                                                  "[주소2], [우편번호]) VALUES (?, ?, ?, ?, ?, ?)");
            for (const DataLine& line : lines) {
                QVariantList values;
                for (const QString& value : line.text.split(u';'))
                    values.append(value);
                db->execute(insert, values);
            }
            transaction.commit();
        }
        // On POSIX systems rename replaces an existing target in one step, where QFile::rename
        // would refuse. Throwing here sends a failed rename through the same cleanup as a database
        // error.
        if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0)
            throw tamion::db::DbError(tamion::db::jet::CannotOpenFile,
                                      QStringLiteral("'%1' 파일을 쓸 수 없습니다.").arg(path));
        return std::nullopt;
    } catch (const tamion::db::DbError& e) {
        QFile::remove(part);
        return DataFileError{e.number(), e.description()};
    }
}

} // namespace kestal
