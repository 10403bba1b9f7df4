// Paradox 3.x to 5.x tables (.db, with memos in the .mb beside them) through pxlib. Text is decoded with the
// code page the header names, else as Korean text.

#include "sources/NativeReaders.h"
#include "sources/SourceSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <vector>

extern "C" {
#include <paradox.h>
}

namespace tamion::sources {

namespace {

// Paradox counts days from 1 January of year 1; the Julian day number of day 0 is 1721425.
constexpr qint64 ParadoxEpochJulianDay = 1721425;

void ignoreErrors(pxdoc_t*, int, const char*, void*) {}

// Opens the table and reads every record: false when pxlib cannot.
bool readsWhole(const char* file) {
    pxdoc_t* px = PX_new3(ignoreErrors, nullptr, nullptr, nullptr, nullptr);
    if (!px) return false;
    bool whole = PX_open_file(px, file) >= 0 && px->px_head && px->px_head->px_recordsize > 0;
    if (whole) {
        std::vector<char> record(size_t(px->px_head->px_recordsize));
        for (int r = 0; whole && r < px->px_head->px_numrecords; ++r)
            whole = PX_get_record(px, r, record.data()) != nullptr;
    }
    PX_close(px);
    PX_delete(px);
    return whole;
}

struct PxDeleter {
    void operator()(pxdoc_t* px) const {
        PX_close(px);
        PX_delete(px);
    }
};
using PxHandle = std::unique_ptr<pxdoc_t, PxDeleter>;

// pxlib trusts the header and the links between blocks; check them first so a damaged file is refused rather
// than read.
void checkHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw db::DbError(db::jet::CannotOpenFile, file.errorString());
    const QByteArray head = file.read(0x60);
    if (head.size() < 0x58) throw notInExpectedFormat(path, QStringLiteral("no Paradox header"));
    const auto* h = reinterpret_cast<const uchar*>(head.constData());
    const quint16 recordSize = qFromLittleEndian<quint16>(h);
    const quint16 headerSize = qFromLittleEndian<quint16>(h + 2);
    const int fileType = h[4];
    const int maxTableSize = h[5];
    const quint16 fieldCount = qFromLittleEndian<quint16>(h + 0x21);
    const int version = h[0x39];
    const bool plausible = (fileType == 0 || fileType == 2) && maxTableSize >= 1 && maxTableSize <= 32 &&
                           recordSize > 0 && fieldCount > 0 && fieldCount <= 1024 && headerSize >= 0x58 &&
                           headerSize <= file.size() && version >= 3 && version <= 12;
    if (!plausible) throw notInExpectedFormat(path, QStringLiteral("not a Paradox table"));
    // pxlib decrypts the blocks of a table with a password as it reads them, following links other than the
    // ones checked below; such a table is refused as a workbook with a password is. The key stands at 0x25,
    // or, marked there by ff00ff00, in the header of tables of Paradox 4 and later at 0x5c.
    const quint32 key = qFromLittleEndian<quint32>(h + 0x25);
    if (key != 0 &&
        (key != 0xff00ff00 || version < 5 || head.size() < 0x60 || qFromLittleEndian<quint32>(h + 0x5c) != 0))
        throw notInExpectedFormat(path, QStringLiteral("the table is protected by a password"));
    const qint64 blockSize = qint64(maxTableSize) * 1024;
    const quint16 fileBlocks = qFromLittleEndian<quint16>(h + 0x0c);
    if (headerSize + fileBlocks * blockSize > file.size())
        throw notInExpectedFormat(path, QStringLiteral("the table is shorter than its header says"));
    // pxlib follows the chain of data blocks as the file links it: a chain that loops or leaves the file keeps
    // it reading for ever, and so does a block whose records would not fit it (a negative count among them).
    QSet<quint16> seen;
    for (quint16 block = qFromLittleEndian<quint16>(h + 0x0e); block != 0;) {
        if (block > fileBlocks || seen.contains(block))
            throw notInExpectedFormat(path, QStringLiteral("the chain of data blocks is broken"));
        seen.insert(block);
        file.seek(headerSize + (block - 1) * blockSize);
        const QByteArray blockHead = file.read(6);
        if (blockHead.size() < 6)
            throw notInExpectedFormat(path, QStringLiteral("the chain of data blocks is broken"));
        const auto* b = reinterpret_cast<const uchar*>(blockHead.constData());
        // The offset of the block's last record: one record short of none for an empty block.
        const qint16 lastRecord = qFromLittleEndian<qint16>(b + 4);
        if (lastRecord < -recordSize || lastRecord + recordSize > blockSize - 6)
            throw notInExpectedFormat(path, QStringLiteral("a data block holds more records than fit it"));
        block = qFromLittleEndian<quint16>(b);
    }
}

QString blobFile(const QString& path) {
    const QFileInfo table(path);
    for (const QString& entry : table.dir().entryList(QDir::Files)) {
        const QFileInfo candidate(table.dir().filePath(entry));
        if (candidate.completeBaseName().compare(table.completeBaseName(), Qt::CaseInsensitive) == 0 &&
            candidate.suffix().compare(QStringLiteral("mb"), Qt::CaseInsensitive) == 0)
            return candidate.filePath();
    }
    return {};
}

class ParadoxSource : public Source {
public:
    explicit ParadoxSource(const QString& path) : path_(path), table_(fileTableName(path)) {
        requireReadableFile(path);
        checkHeader(path);
        // pxlib reports a broken block chain only while reading: the table is read once first.
        const QByteArray file = QFile::encodeName(path);
        if (!readsWhole(file.constData()))
            throw notInExpectedFormat(path, QStringLiteral("the records cannot be read"));
        px_.reset(PX_new3(ignoreErrors, nullptr, nullptr, nullptr, nullptr));
        if (!px_) throw db::DbError(db::jet::ReservedError, QStringLiteral("Out of memory"));
        if (PX_open_file(px_.get(), QFile::encodeName(path).constData()) < 0 || !px_->px_head)
            throw notInExpectedFormat(path, QStringLiteral("pxlib refused the table"));
        // pxlib's own .mb reader overruns its stack (pxlib 0.6.8): blobs are read here.
        if (const QString mb = blobFile(path); !mb.isEmpty()) {
            blobs_ = std::make_unique<QFile>(mb);
            if (!blobs_->open(QIODevice::ReadOnly)) blobs_.reset();
        }
        decode_ = TextDecoder(codecForCodePage(px_->px_head->px_doscodepage));

        const pxhead_t* head = px_->px_head;
        QStringList names;
        int offset = 0;
        for (int i = 0; i < head->px_numfields; ++i) {
            const pxfield_t& f = head->px_fields[i];
            Column column{f.px_ftype, offset, f.px_flen};
            offset += f.px_flen;
            db::FieldDef field;
            field.allowZeroLength = true;
            switch (f.px_ftype) {
            case pxfAlpha:
                field.type = db::FieldType::Text;
                field.size = std::clamp(f.px_flen, 1, 255);
                break;
            case pxfDate:
            case pxfTime:
            case pxfTimestamp:
                field.type = db::FieldType::Date;
                break;
            case pxfShort:
                field.type = db::FieldType::Integer;
                break;
            case pxfLong:
            case pxfAutoInc:
                field.type = db::FieldType::Long;
                break;
            case pxfCurrency:
            case pxfNumber:
            case pxfBCD:
                field.type = db::FieldType::Double;
                break;
            case pxfLogical:
                field.type = db::FieldType::Boolean;
                break;
            case pxfMemoBLOb:
            case pxfFmtMemoBLOb:
                field.type = db::FieldType::Memo;
                break;
            default:
                field.type = db::FieldType::LongBinary;
            }
            names << decode_(QByteArray(f.px_fname ? f.px_fname : ""));
            columns_ << column;
            fields_ << field;
        }
        if (offset > head->px_recordsize)
            throw notInExpectedFormat(path, QStringLiteral("fields longer than the record"));
        names = engineFieldNames(names);
        for (qsizetype i = 0; i < fields_.size(); ++i)
            fields_[i].name = names[i];
    }

    QStringList tableNames() const override { return {table_}; }

    QList<db::FieldDef> fields(const QString& table) const override {
        check(table);
        return fields_;
    }

    qint64 rowCount(const QString& table) const override {
        check(table);
        return px_->px_head->px_numrecords;
    }

    void readRows(const QString& table, const RowSink& sink) const override {
        check(table);
        QByteArray record(px_->px_head->px_recordsize, '\0');
        Row row(fields_.size());
        for (int r = 0; r < px_->px_head->px_numrecords; ++r) {
            if (!PX_get_record(px_.get(), r, record.data()))
                throw notInExpectedFormat(path_, QStringLiteral("record %1 cannot be read").arg(r + 1));
            for (qsizetype c = 0; c < fields_.size(); ++c)
                row[c] = value(record.data(), c);
            if (!sink(row)) return;
        }
    }

private:
    struct Column {
        int type;
        int offset;
        int length;
    };

    void check(const QString& table) const {
        if (table.compare(table_, Qt::CaseInsensitive) != 0) throw tableNotFound(table);
    }

    QByteArray takeBytes(char* bytes, int size) const {
        QByteArray copy(bytes, size);
        px_->free(px_.get(), bytes);
        return copy;
    }

    QVariant value(char* record, qsizetype index) const {
        const Column& c = columns_[index];
        char* data = record + c.offset;
        pxdoc_t* px = px_.get();
        // Paradox stores an empty value of any type as zero bytes.
        if (std::all_of(data, data + c.length, [](char b) { return b == 0; })) return {};
        switch (c.type) {
        case pxfAlpha: {
            char* text = nullptr;
            if (PX_get_data_alpha(px, data, c.length, &text) <= 0 || !text) return {};
            const QString decoded = decode_(takeBytes(text, int(qstrlen(text))));
            return decoded.isEmpty() ? QVariant() : QVariant(decoded);
        }
        case pxfDate: {
            long days = 0;
            if (PX_get_data_long(px, data, c.length, &days) <= 0) return {};
            return QDateTime(QDate::fromJulianDay(days + ParadoxEpochJulianDay), QTime(0, 0));
        }
        case pxfTime: {
            long ms = 0;
            if (PX_get_data_long(px, data, c.length, &ms) <= 0) return {};
            return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(ms);
        }
        case pxfTimestamp: {
            double ms = 0;
            if (PX_get_data_double(px, data, c.length, &ms) <= 0) return {};
            const qint64 total = qint64(ms);
            const qint64 days = total / 86400000;
            return QDateTime(QDate::fromJulianDay(days + ParadoxEpochJulianDay), QTime(0, 0))
                .addMSecs(total % 86400000);
        }
        case pxfShort: {
            short number = 0;
            return PX_get_data_short(px, data, c.length, &number) > 0 ? QVariant(int(number)) : QVariant();
        }
        case pxfLong:
        case pxfAutoInc: {
            long number = 0;
            return PX_get_data_long(px, data, c.length, &number) > 0 ? QVariant(int(number)) : QVariant();
        }
        case pxfCurrency:
        case pxfNumber: {
            double number = 0;
            return PX_get_data_double(px, data, c.length, &number) > 0 ? QVariant(number) : QVariant();
        }
        case pxfBCD: {
            char* text = nullptr;
            if (PX_get_data_bcd(px, reinterpret_cast<unsigned char*>(data),
                                px->px_head->px_fields[index].px_fdc, &text) <= 0 ||
                !text)
                return {};
            return QString::fromLatin1(takeBytes(text, int(qstrlen(text)))).toDouble();
        }
        case pxfLogical: {
            char flag = 0;
            return PX_get_data_byte(px, data, c.length, &flag) > 0 ? QVariant(flag != 0) : QVariant();
        }
        case pxfMemoBLOb:
        case pxfFmtMemoBLOb:
        case pxfBLOb:
        case pxfOLE:
        case pxfGraphic: {
            const QByteArray bytes = blob(data, c.length);
            if (bytes.isEmpty()) return {};
            return fields_[index].type == db::FieldType::Memo ? QVariant(decode_(bytes)) : QVariant(bytes);
        }
        default: {
            char* bytes = nullptr;
            if (PX_get_data_bytes(px, data, c.length, &bytes) <= 0 || !bytes) return {};
            return takeBytes(bytes, c.length);
        }
        }
    }

    // A blob field ends in 10 bytes: its place in the .mb file, its length and a modification number; a blob
    // short enough lies whole in the bytes before them.
    QByteArray blob(const char* data, int length) const {
        if (length < 10) return {};
        const int inRecord = length - 10;
        const auto* tail = reinterpret_cast<const uchar*>(data + inRecord);
        const quint32 place = qFromLittleEndian<quint32>(tail);
        const qint64 size = qFromLittleEndian<quint32>(tail + 4);
        if (size <= 0) return {};
        if (size <= inRecord) return QByteArray(data, size);
        if (!blobs_) return {};
        const qint64 block = place & 0xffffff00u;
        const int slot = int(place & 0xff);
        if (slot == 0xff) {
            // A blob of its own blocks: type 2, block count, length, modification number, then the data.
            const QByteArray head = readBlob(block, 9);
            if (head.size() < 9 || head[0] != 2) return {};
            return readBlob(block + 9, size);
        }
        // A block shared by small blobs: type 3, then five-byte entries after a 12-byte header.
        const QByteArray head = readBlob(block, 12);
        const QByteArray entry = readBlob(block + 12 + slot * 5, 5);
        if (head.size() < 12 || head[0] != 3 || entry.size() < 5) return {};
        const qint64 offset = qint64(uchar(entry[0])) * 16;
        return readBlob(block + offset, size);
    }

    QByteArray readBlob(qint64 offset, qint64 size) const {
        if (size > 64 * 1024 * 1024 || offset < 0 || offset + size > blobs_->size() || !blobs_->seek(offset))
            return {};
        return blobs_->read(size);
    }

    QString path_;
    QString table_;
    PxHandle px_;
    std::unique_ptr<QFile> blobs_;
    TextDecoder decode_;
    QList<Column> columns_;
    QList<db::FieldDef> fields_;
};

} // namespace

std::unique_ptr<Source> openParadox(const QString& path, const OpenOptions&) {
    return std::make_unique<ParadoxSource>(path);
}

} // namespace tamion::sources
