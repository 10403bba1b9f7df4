// dBASE III, IV and 5 and FoxPro 2.x tables through shapelib's DBF API, and Avery LabelPro data files
// (a dBASE IV table whose PRCNT field is the selection).

#include "sources/CodePage.h"
#include "sources/MemoFile.h"
#include "sources/NativeReaders.h"
#include "sources/SourceSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <shapefil.h>

namespace tamion::sources {

namespace {

// Lets the unique_ptr close the table, also when the DBaseSource constructor throws after opening
// it.
struct DbfCloser {
    void operator()(DBFInfo* handle) const { DBFClose(handle); }
};
using DbfHandle = std::unique_ptr<DBFInfo, DbfCloser>;

// shapelib trusts the header; check it before handing the file over so a damaged file is refused, not read.
void checkHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw db::DbError(db::jet::CannotOpenFile, file.errorString());
    const QByteArray head = file.read(32);
    if (head.size() < 32) throw notInExpectedFormat(path, QStringLiteral("no dBASE header"));
    const auto* h = reinterpret_cast<const uchar*>(head.constData());
    const int version = h[0] & 0x07;
    const quint32 records = qFromLittleEndian<quint32>(h + 4);
    const quint16 headerSize = qFromLittleEndian<quint16>(h + 8);
    const quint16 recordSize = qFromLittleEndian<quint16>(h + 10);
    const bool plausible = (version == 3 || version == 4 || version == 5 || h[0] == 0x30 || h[0] == 0x31) &&
                           headerSize >= 65 && recordSize >= 2 &&
                           qint64(headerSize) + qint64(records) * recordSize <= file.size();
    if (!plausible) throw notInExpectedFormat(path, QStringLiteral("not a dBASE or FoxPro table"));
}

// shapelib opens "<name>.dbf" and "<name>.cpg" whatever the extension it was given; .avd tables and tables
// named otherwise are opened through hooks that send it to the real files.
thread_local QByteArray tableFile;
// Empty when no .cpg file lies beside the table; openRedirected then answers that there is none.
thread_local QByteArray cpgFile;
SAHooks defaultHooks;

// Matches on the ending alone: for "LABELS.AVD", a request for "LABELS.dbf" opens the .AVD file
// itself.
SAFile openRedirected(const char* name, const char* access) {
    const QByteArray requested(name);
    if (requested.endsWith(".dbf") || requested.endsWith(".DBF"))
        return defaultHooks.FOpen(tableFile.constData(), access);
    if (requested.endsWith(".cpg") || requested.endsWith(".CPG"))
        return cpgFile.isEmpty() ? nullptr : defaultHooks.FOpen(cpgFile.constData(), access);
    return defaultHooks.FOpen(name, access);
}

// Keeps shapelib's messages quiet; failures still show as null results, which DBaseSource turns
// into exceptions.
void ignoreError(const char*) {}

// Both path variables must be set before DBFOpenLL, because openRedirected reads them while that
// call runs.
DBFHandle openTable(const QString& path) {
    SASetupDefaultHooks(&defaultHooks);
    SAHooks hooks = defaultHooks;
    hooks.FOpen = openRedirected;
    hooks.Error = ignoreError;
    tableFile = QFile::encodeName(path);
    cpgFile.clear();
    const QFileInfo info(path);
    for (const QString& suffix : {QStringLiteral("cpg"), QStringLiteral("CPG")}) {
        // completeBaseName drops only the last extension: "a.b.dbf" leads to "a.b.cpg", then
        // "a.b.CPG".
        const QString cpg = info.dir().filePath(info.completeBaseName() + u'.' + suffix);
        if (QFileInfo(cpg).isFile()) {
            cpgFile = QFile::encodeName(cpg);
            break;
        }
    }
    return DBFOpenLL(tableFile.constData(), "rb", &hooks);
}

// shapelib reports a header id in decimal: "LDID/78" is id 0x4e and so code page 949. Other text
// is taken as the content of a .cpg file.
QString codecOf(DBFHandle handle) {
    const char* declared = DBFGetCodePage(handle);
    if (!declared) return {};
    const QString text = QString::fromLatin1(declared);
    if (text.startsWith(QStringLiteral("LDID/"))) return codecForLanguageDriver(text.mid(5).toInt());
    return codecForCpg(text);
}

// Serves the single table of one file. The constructor settles the schema; afterwards columns_ and
// fields_ are read by the same index as shapelib's fields, so the two lists must stay parallel.
// Reads go through the one shapelib handle, whose buffers change even in const methods, so calls
// must not overlap.
class DBaseSource : public Source {
public:
    DBaseSource(const QString& path, bool avery) : path_(path), table_(fileTableName(path)) {
        requireReadableFile(path);
        checkHeader(path);
        handle_.reset(openTable(path));
        if (!handle_) throw notInExpectedFormat(path, QStringLiteral("shapelib refused the table"));
        // The decoder has to be ready before the loop, which decodes the field names with it.
        decode_ = TextDecoder(codecOf(handle_.get()));
        const int count = DBFGetFieldCount(handle_.get());
        if (count <= 0) throw notInExpectedFormat(path, QStringLiteral("no fields"));
        QStringList names;
        for (int i = 0; i < count; ++i) {
            char name[XBASE_FLDNAME_LEN_READ + 1] = {};
            int width = 0;
            int decimals = 0;
            DBFGetFieldInfo(handle_.get(), i, name, &width, &decimals);
            names << decode_(name, qstrlen(name));
            Column column;
            column.native = DBFGetNativeFieldType(handle_.get(), i);
            db::FieldDef field;
            field.allowZeroLength = true;
            switch (column.native) {
            case 'N':
            case 'F':
                // Nine digits, at most 999999999, fit a 32-bit Long; ten could reach 9999999999,
                // so wider fields and those with decimals become Double.
                field.type = decimals == 0 && width < 10 ? db::FieldType::Long : db::FieldType::Double;
                break;
            case 'D':
                field.type = db::FieldType::Date;
                break;
            case 'L':
                field.type = db::FieldType::Boolean;
                break;
            case 'M':
                field.type = db::FieldType::Memo;
                break;
            default:
                // Text holds up to 255; a wider character field becomes Memo in type, though its
                // content still lies in the record.
                field.type = width > 255 ? db::FieldType::Memo : db::FieldType::Text;
                field.size = field.type == db::FieldType::Text ? std::max(width, 1) : 0;
            }
            // Overrides the type chosen above whatever the file declares, so value() reads the
            // selection as yes or no.
            if (avery && QString::fromLatin1(name).compare(QStringLiteral("PRCNT"), Qt::CaseInsensitive) == 0)
                field.type = db::FieldType::Boolean;
            columns_ << column;
            fields_ << field;
        }
        // engineFieldNames takes the whole list at once, so names are assigned after the loop; its
        // result must keep the order and length.
        names = engineFieldNames(names);
        for (int i = 0; i < count; ++i)
            fields_[i].name = names[i];
        if (std::ranges::any_of(columns_, [](const Column& c) { return c.native == 'M'; }))
            memo_ = openMemoFile(path);
    }

    QStringList tableNames() const override { return {table_}; }

    QList<db::FieldDef> fields(const QString& table) const override {
        check(table);
        return fields_;
    }

    // Includes records marked as deleted, which readRows skips, so this is an upper bound on the
    // rows delivered.
    qint64 rowCount(const QString& table) const override {
        check(table);
        return DBFGetRecordCount(handle_.get());
    }

    void readRows(const QString& table, const RowSink& sink) const override {
        check(table);
        const int records = DBFGetRecordCount(handle_.get());
        // One Row serves all records and has each cell overwritten; a sink must not hold a
        // reference to it beyond the call.
        Row row(fields_.size());
        for (int r = 0; r < records; ++r) {
            // Deleted records wait only for the next pack: they are not part of the list.
            if (DBFIsRecordDeleted(handle_.get(), r)) continue;
            for (qsizetype c = 0; c < fields_.size(); ++c)
                row[c] = value(r, int(c));
            if (!sink(row)) return;
        }
    }

private:
    // Keeps the declared type, which FieldDef loses: both 'M' and wide character fields map to
    // Memo, but only 'M' refers to the memo file.
    struct Column {
        char native = 'C';
    };

    void check(const QString& table) const {
        if (table.compare(table_, Qt::CaseInsensitive) != 0) throw tableNotFound(table);
    }

    // Gives one cell in its field's type. Blank or unparsable content becomes a null value; only a
    // failed read throws.
    QVariant value(int record, int column) const {
        const char* raw = DBFReadStringAttribute(handle_.get(), record, column);
        if (!raw)
            throw notInExpectedFormat(path_, QStringLiteral("record %1 cannot be read").arg(record + 1));
        // Copies the text, since shapelib reuses its buffer on the next read, and strips the
        // blanks that pad fixed-width fields.
        const QByteArray bytes = QByteArray(raw).trimmed();
        const db::FieldType type = fields_[column].type;
        // Tested before the type switch because the record holds only a block number here: "
        // 7" asks the memo file for block 7. Without a memo file the cell is null.
        if (columns_[column].native == 'M') {
            const bool ok = !bytes.isEmpty() && memo_;
            const QByteArray text = ok ? memo_->read(bytes.toLongLong()) : QByteArray();
            return text.isEmpty() ? QVariant() : QVariant(decode_(text));
        }
        if (bytes.isEmpty()) return {};
        switch (type) {
        case db::FieldType::Long:
        case db::FieldType::Double: {
            bool ok = false;
            const double number = bytes.toDouble(&ok);
            if (!ok) return {};
            return type == db::FieldType::Long ? QVariant(int(number)) : QVariant(number);
        }
        case db::FieldType::Date: {
            // "20240229" becomes midnight of that day; "20240230" is no date and gives null.
            const QDate day = QDate::fromString(QString::fromLatin1(bytes), QStringLiteral("yyyyMMdd"));
            return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant();
        }
        case db::FieldType::Boolean: {
            // Only the first character decides, and digits count too, so a numeric PRCNT of "1" is
            // true and "0" false. A "?" gives null.
            const char c = bytes.at(0);
            if (c == 'T' || c == 't' || c == 'Y' || c == 'y' || (c >= '1' && c <= '9')) return true;
            if (c == 'F' || c == 'f' || c == 'N' || c == 'n' || c == '0') return false;
            return {};
        }
        default:
            return decode_(bytes);
        }
    }

    QString path_;
    QString table_;
    DbfHandle handle_;
    TextDecoder decode_;
    QList<Column> columns_;
    QList<db::FieldDef> fields_;
    // Stays null when no column is of type 'M', so value() tests it before use.
    std::unique_ptr<MemoFile> memo_;
};

} // namespace

std::unique_ptr<Source> openDBase(const QString& path, const OpenOptions&) {
    return std::make_unique<DBaseSource>(path, false);
}

// Differs from openDBase only in the flag that makes PRCNT a Boolean field.
std::unique_ptr<Source> openAvery(const QString& path, const OpenOptions&) {
    return std::make_unique<DBaseSource>(path, true);
}

} // namespace tamion::sources
