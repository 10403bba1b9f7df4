// Real Access/Jet databases (.mdb of Jet 3 and 4, .accdb) read through mdbtools. System and temporary
// tables are hidden. Fixed-size values (numbers, dates) are decoded from the row's bytes, because mdbtools
// formats dates before 1900 and after 9999 wrongly; text comes from mdbtools already in UTF-8.

#include "sources/NativeReaders.h"
#include "sources/SourceSupport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <array>
#include <cmath>
#include <cstdlib>
#include <glib.h>
#include <optional>
#include <vector>
// glib first: mdbtools.h uses its types without including it.
#include <mdbtools.h>

namespace tamion::sources {

namespace {

constexpr int Jet3PageSize = 2048;
constexpr int Jet4PageSize = 4096;

// The code page of a Jet 3 file, kept in the RC4-masked part of its header page.
int jet3CodePage(const QByteArray& header) {
    // RC4 key setup: `s` stays a permutation of 0 to 255 while the four key bytes, used in turn,
    // decide the swaps.
    std::array<uchar, 256> s;
    for (int i = 0; i < 256; ++i)
        s[i] = uchar(i);
    const uchar key[4] = {0xc7, 0xda, 0x39, 0x6b};
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % 4]) & 0xff;
        std::swap(s[i], s[j]);
    }
    // The masked part starts at offset 0x18, and the key stream has to run from there. Starting at
    // the code page itself would put it out of step and give a wrong number.
    QByteArray plain = header.mid(0x18, 126);
    for (int n = 0, i = 0, j = 0; n < plain.size(); ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        plain[n] = char(uchar(plain[n]) ^ s[(s[i] + s[j]) & 0xff]);
    }
    // Offset 0x3c of the file is index 36 of the unmasked copy. The header must reach that far;
    // the constructor checks the file's size before calling.
    return qFromLittleEndian<quint16>(plain.constData() + (0x3c - 0x18));
}

// Jet dates are days from 30 December 1899; the fraction is the time of day, also for days before it.
QDateTime jetDate(double value) {
    // Rounding toward zero separates the day from the time on both sides of day 0: 1.25 is 31
    // December 1899 06:00, and -1.25 is 29 December 1899 06:00. Using floor for negative values
    // would give day -2 and 18:00.
    const double days = value < 0 ? std::ceil(value) : std::floor(value);
    // Rounding to whole milliseconds absorbs the inexact binary fraction. A fraction that rounds
    // up to a full day carries into the next date through addMSecs.
    const qint64 ms = std::llround(std::abs(value - days) * 86400000.0);
    return QDateTime(QDate(1899, 12, 30).addDays(qint64(days)), QTime(0, 0)).addMSecs(ms);
}

db::FieldType fieldType(int mdbType) {
    switch (mdbType) {
    case MDB_BOOL:
        return db::FieldType::Boolean;
    case MDB_BYTE:
        return db::FieldType::Byte;
    case MDB_INT:
        return db::FieldType::Integer;
    case MDB_LONGINT:
        return db::FieldType::Long;
    case MDB_MONEY:
        return db::FieldType::Currency;
    case MDB_FLOAT:
        return db::FieldType::Single;
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return db::FieldType::Double;
    case MDB_DATETIME:
        return db::FieldType::Date;
    case MDB_TEXT:
    case MDB_REPID:
    case MDB_COMPLEX:
        return db::FieldType::Text;
    case MDB_MEMO:
        return db::FieldType::Memo;
    default:
        return db::FieldType::LongBinary;
    }
}

// The name is tested as well as mdbtools' own flag, so a table called "MSys..." or "~..." is
// hidden even when it is not flagged as a system table.
bool isUserTable(MdbCatalogEntry* entry) {
    if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry)) return false;
    const QString name = QString::fromUtf8(entry->object_name);
    return !name.startsWith(QStringLiteral("MSys"), Qt::CaseInsensitive) && !name.startsWith(u'~');
}

// Reads every row of every table: false when mdbtools cannot, or finds fewer rows than a table declares.
bool readsWhole(const char* file) {
    // The trial has its own handle, closed before returning, so the handle JetSource keeps begins
    // without any of its state.
    MdbHandle* mdb = mdb_open(file, MDB_NOFLAGS);
    if (!mdb) return false;
    bool whole = mdb_read_catalog(mdb, MDB_TABLE) != nullptr;
    for (unsigned int i = 0; whole && i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        // Only flagged system tables are skipped. A table that isUserTable hides for its name
        // alone is still read, and damage in it refuses the file.
        if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry)) continue;
        MdbTableDef* table = mdb_read_table(entry);
        whole = table && mdb_read_columns(table);
        if (whole) {
            // mdbtools writes each fetched value into these buffers, so they must keep their size
            // and place until the last fetch.
            std::vector<std::vector<char>> buffers(table->num_cols, std::vector<char>(MDB_BIND_SIZE));
            std::vector<int> lengths(table->num_cols);
            for (unsigned int c = 0; c < table->num_cols; ++c)
                mdb_bind_column(table, int(c) + 1, buffers[c].data(), &lengths[c]);
            mdb_rewind_table(table);
            unsigned int rows = 0;
            while (mdb_fetch_row(table))
                ++rows;
            // A table that declares 100 rows and yields 80 fails here; more rows than declared are
            // accepted.
            whole = rows >= table->num_rows;
        }
        if (table) mdb_free_tabledef(table);
    }
    mdb_close(mdb);
    return whole;
}

struct TableDeleter {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using TablePtr = std::unique_ptr<MdbTableDef, TableDeleter>;

struct HandleCloser {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
using MdbPtr = std::unique_ptr<MdbHandle, HandleCloser>;

// Serves the tables through one mdbtools handle that stays open as long as the source. The
// constructor checks the header, reads the whole file as a trial and lists the user tables; later
// calls look a table up by name and open a fresh definition of it. Values of fixed size are read
// from the handle's page buffer, so a row must be copied out before the next fetch.
class JetSource : public Source {
public:
    explicit JetSource(const QString& path) : path_(path) {
        requireReadableFile(path);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) throw db::DbError(db::jet::CannotOpenFile, file.errorString());
        const QByteArray header = file.read(Jet3PageSize);
        const QByteArray signature = header.mid(4, 15);
        if (signature != "Standard Jet DB" && signature != "Standard ACE DB")
            throw notInExpectedFormat(path, QStringLiteral("no Jet signature"));
        // The byte at 0x14 tells Jet 3 from the later formats, and with it the page size and
        // whether a code page is needed.
        const bool jet3 = header.size() > 0x14 && header[0x14] == 0;
        const qint64 pageSize = jet3 ? Jet3PageSize : Jet4PageSize;
        // A Jet 4 file needs at least 8192 bytes and a multiple of 4096, so one of 10000 bytes is
        // refused. This also ensures that the header read above is complete.
        if (file.size() < 2 * pageSize || file.size() % pageSize != 0)
            throw notInExpectedFormat(path, QStringLiteral("the file is not a whole number of pages"));

        // mdbtools takes the code page of Jet 3 text from the environment when it opens a file.
        const QByteArray previous = qgetenv("MDB_JET3_CHARSET");
        // qgetenv gives an empty result both for an unset variable and for an empty one, so its
        // presence is recorded separately to restore it exactly.
        const bool hadPrevious = qEnvironmentVariableIsSet("MDB_JET3_CHARSET");
        // Code page 949 becomes "CP949". The setting has to last through both opens, the trial in
        // readsWhole and the one that is kept.
        if (jet3) qputenv("MDB_JET3_CHARSET", "CP" + QByteArray::number(jet3CodePage(header)));
        const QByteArray name = QFile::encodeName(path);
        // A truncated table reads short without an error: the whole file is read once first.
        if (readsWhole(name.constData())) mdb_.reset(mdb_open(name.constData(), MDB_NOFLAGS));
        if (jet3) hadPrevious ? qputenv("MDB_JET3_CHARSET", previous) : qunsetenv("MDB_JET3_CHARSET");
        // The failure is thrown only after the environment has been restored, since the variable
        // belongs to the whole process.
        if (!mdb_) throw notInExpectedFormat(path, QStringLiteral("mdbtools cannot read the database"));
        if (!mdb_read_catalog(mdb_.get(), MDB_TABLE))
            throw notInExpectedFormat(path, QStringLiteral("no catalog"));
        for (unsigned int i = 0; i < mdb_->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            // The entries belong to the catalog of mdb_ and are valid only while that handle is
            // open.
            if (isUserTable(entry)) tables_ << Table{QString::fromUtf8(entry->object_name), entry, {}};
        }
    }

    QStringList tableNames() const override {
        QStringList names;
        std::ranges::transform(tables_, std::back_inserter(names), &Table::name);
        return names;
    }

    QList<db::FieldDef> fields(const QString& name) const override { return table(name).fields(); }

    // Takes the count declared in the table's definition without walking the rows; the trial read
    // in the constructor found at least that many.
    qint64 rowCount(const QString& name) const override { return open(table(name))->num_rows; }

    void readRows(const QString& name, const RowSink& sink) const override {
        const Table& t = table(name);
        const QList<db::FieldDef> fields = t.fields();
        TablePtr def = open(t);
        const int count = int(def->num_cols);
        // Text, memo and the other formatted kinds are bound; the rest are read from the row's bytes.
        std::vector<std::vector<char>> buffers(count);
        std::vector<int> lengths(count, 0);
        for (int c = 0; c < count; ++c) {
            buffers[c].assign(MDB_BIND_SIZE, '\0');
            // mdbtools numbers bound columns from 1, while the array of columns starts at 0.
            // `buffers` and `lengths` must not be resized once their addresses are bound.
            mdb_bind_column(def.get(), c + 1, buffers[c].data(), &lengths[c]);
        }
        mdb_rewind_table(def.get());
        Row row(count);
        qint64 fetched = 0;
        while (mdb_fetch_row(def.get())) {
            ++fetched;
            for (int c = 0; c < count; ++c) {
                auto* column = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, c));
                row[c] = value(column, buffers[c].data(), lengths[c]);
            }
            // A sink that returns false ends the read here, before the check for missing rows,
            // which would otherwise take an early stop for damage.
            if (!sink(row)) return;
        }
        // mdbtools ends a table quietly at a page it cannot read; fewer rows than the table holds is damage.
        if (fetched < qint64(def->num_rows))
            throw notInExpectedFormat(path_, QStringLiteral("table %1 is damaged").arg(name));
    }

private:
    // The entry is borrowed from the catalog. The field list is built on the first request and
    // kept; it is mutable because lookups hand out const tables.
    struct Table {
        QString name;
        MdbCatalogEntry* entry;
        mutable std::optional<QList<db::FieldDef>> cached;
        QList<db::FieldDef> fields() const;
    };

    const Table& table(const QString& name) const {
        const auto it = std::ranges::find_if(
            tables_, [&](const Table& t) { return t.name.compare(name, Qt::CaseInsensitive) == 0; });
        if (it == tables_.end()) throw tableNotFound(name);
        return *it;
    }

    // Each call makes a new definition, so the bindings and position of one read are not shared
    // with another.
    TablePtr open(const Table& t) const {
        TablePtr def(mdb_read_table(t.entry));
        if (!def || !mdb_read_columns(def.get()))
            throw notInExpectedFormat(path_, QStringLiteral("table %1 cannot be read").arg(t.name));
        return def;
    }

    QVariant value(MdbColumn* column, const char* bound, int length) const {
        const int type = column->col_type;
        // Answered before any length test, so a Boolean is true or false and never null.
        if (type == MDB_BOOL) return QVariant(bound[0] == '1');
        if (type == MDB_OLE) {
            if (length == 0) return {};
            size_t size = 0;
            // The returned memory belongs to the caller: it is copied into the byte array and then
            // freed.
            void* data = mdb_ole_read_full(mdb_.get(), column, &size);
            if (!data) return {};
            QByteArray bytes(static_cast<const char*>(data), qsizetype(size));
            std::free(data);
            return bytes;
        }
        if (type == MDB_BINARY) return length > 0 ? QVariant(QByteArray(bound, length)) : QVariant();
        if (type == MDB_TEXT || type == MDB_MEMO || type == MDB_REPID || type == MDB_NUMERIC ||
            type == MDB_COMPLEX) {
            // Length 0 gives null, so an empty string and a missing value look the same to the
            // reader.
            if (length == 0) return {};
            const QString text = QString::fromUtf8(bound, length);
            if (type == MDB_NUMERIC) return text.toDouble();
            return text;
        }
        const int size = column->cur_value_len;
        const int start = column->cur_value_start;
        // The position comes from the file, so it is checked against the page buffer before
        // anything is read there. A size of zero or less means there is no value.
        if (size <= 0 || start < 0 || start + size > int(sizeof(mdb_->pg_buf))) return {};
        const uchar* raw = mdb_->pg_buf + start;
        switch (type) {
        case MDB_BYTE:
            return int(raw[0]);
        case MDB_INT:
            return size >= 2 ? QVariant(int(qFromLittleEndian<qint16>(raw))) : QVariant();
        case MDB_LONGINT:
            return size >= 4 ? QVariant(int(qFromLittleEndian<qint32>(raw))) : QVariant();
        case MDB_MONEY:
            // Currency is stored as a whole number of ten-thousandths: 123400 is 12.34.
            return size >= 8 ? QVariant(double(qFromLittleEndian<qint64>(raw)) / 10000.0) : QVariant();
        case MDB_FLOAT:
            return size >= 4 ? QVariant(double(qFromLittleEndian<float>(raw))) : QVariant();
        case MDB_DOUBLE:
            return size >= 8 ? QVariant(qFromLittleEndian<double>(raw)) : QVariant();
        case MDB_DATETIME:
            return size >= 8 ? QVariant(jetDate(qFromLittleEndian<double>(raw))) : QVariant();
        default:
            return {};
        }
    }

    QString path_;
    MdbPtr mdb_;
    QList<Table> tables_;
};

QList<db::FieldDef> JetSource::Table::fields() const {
    if (cached) return *cached;
    TablePtr def(mdb_read_table(entry));
    if (!def || !mdb_read_columns(def.get()))
        throw db::DbError(db::jet::NotIsam, QStringLiteral("Table %1 cannot be read.").arg(name));
    QList<db::FieldDef> fields;
    QStringList names;
    for (unsigned int c = 0; c < def->num_cols; ++c) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, c));
        db::FieldDef field;
        field.type = fieldType(column->col_type);
        // Jet 4 gives text sizes in bytes at two per character, so 100 means 50 characters; in Jet
        // 3 it means 100. A GUID in braces takes 32 digits, 4 hyphens and 2 braces, which makes
        // 38.
        if (field.type == db::FieldType::Text)
            field.size =
                column->col_type == MDB_REPID
                    ? 38
                    : std::clamp(column->col_size / (def->entry->mdb->f->jet_version == MDB_VER_JET3 ? 1 : 2),
                                 1, 255);
        field.allowZeroLength = true;
        names << QString::fromUtf8(column->name);
        fields << field;
    }
    // The names are adjusted as one list and put back by position, so the result must have the
    // same order and length.
    names = engineFieldNames(names);
    for (qsizetype i = 0; i < fields.size(); ++i)
        fields[i].name = names[i];
    cached = fields;
    return fields;
}

} // namespace

// The options are ignored: a database carries its own field names, so the header setting has
// nothing to act on.
std::unique_ptr<Source> openJet(const QString& path, const OpenOptions&) {
    return std::make_unique<JetSource>(path);
}

} // namespace tamion::sources
