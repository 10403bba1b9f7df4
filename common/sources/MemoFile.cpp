/*
 * Finds the memo file beside a table and reads memos from it by block number. The suffix picks the
 * reader class, and each class turns a block into a byte offset using the block size from the
 * file's header. Both fetch their bytes through one bounds-checked helper, where an empty result
 * stands for a refused read.
 */
#include "sources/MemoFile.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace tamion::sources {

namespace {

// Large enough for any real memo; a bigger length is damage.
constexpr qint64 MaxMemo = 16 * 1024 * 1024;

class MemoFileBase : public MemoFile {
public:
    explicit MemoFileBase(const QString& path) : file_(path) {}
    bool open() { return file_.open(QIODevice::ReadOnly); }

protected:
    QByteArray at(qint64 offset, qint64 size) {
        // An oversized length is refused, not cut down to the limit; a range that starts inside
        // the file but runs past its end comes back short.
        if (offset < 0 || size < 0 || size > MaxMemo || offset >= file_.size() || !file_.seek(offset))
            return {};
        return file_.read(size);
    }
    QFile file_;
};

// FoxPro: big-endian block size in the header; each memo starts with its type and length.
class FoxProMemo : public MemoFileBase {
public:
    using MemoFileBase::MemoFileBase;
    QByteArray read(qint64 block) override {
        const QByteArray header = at(0, 8);
        if (header.size() < 8) return {};
        const qint64 blockSize = qFromBigEndian<quint16>(header.constData() + 6);
        const QByteArray head = at(block * blockSize, 8);
        // A block size of zero would place every memo at offset 0, on the file header.
        if (blockSize == 0 || head.size() < 8) return {};
        // With 64-byte blocks, block 10 has its head at 640 and its text at 648.
        return at(block * blockSize + 8, qFromBigEndian<quint32>(head.constData() + 4));
    }
};

// dBASE IV: little-endian block size at offset 20; a memo starts with FF FF 08 00 and its length.
// dBASE III: 512-byte blocks; a memo ends at the first end-of-file mark (0x1A).
class DBaseMemo : public MemoFileBase {
public:
    using MemoFileBase::MemoFileBase;
    QByteArray read(qint64 block) override {
        const QByteArray header = at(0, 22);
        if (header.size() < 22) return {};
        const quint16 declared = qFromLittleEndian<quint16>(header.constData() + 20);
        // A declared size below 64, zero included, falls back to 512.
        const qint64 blockSize = declared >= 64 ? declared : 512;
        const QByteArray head = at(block * blockSize, 8);
        if (head.startsWith(QByteArray("\xff\xff\x08\x00", 4)))
            return at(block * blockSize + 8, qint64(qFromLittleEndian<quint32>(head.constData() + 4)) - 8);
        QByteArray text;
        // Without an end mark, reading stops at the end of the file or once the text reaches
        // MaxMemo.
        for (qint64 offset = block * blockSize; text.size() < MaxMemo;) {
            const QByteArray chunk = at(offset, blockSize);
            if (chunk.isEmpty()) break;
            const qsizetype end = chunk.indexOf('\x1a');
            text += chunk.left(end < 0 ? chunk.size() : end);
            if (end >= 0) break;
            offset += blockSize;
        }
        return text;
    }
};

} // namespace

std::unique_ptr<MemoFile> openMemoFile(const QString& tablePath) {
    const QFileInfo table(tablePath);
    const QStringList entries = table.dir().entryList(QDir::Files);
    for (const QString& entry : entries) {
        const QFileInfo candidate(table.dir().filePath(entry));
        if (candidate.completeBaseName().compare(table.completeBaseName(), Qt::CaseInsensitive) != 0)
            continue;
        const QString suffix = candidate.suffix().toLower();
        std::unique_ptr<MemoFileBase> memo;
        if (suffix == QLatin1String("fpt"))
            memo = std::make_unique<FoxProMemo>(candidate.filePath());
        else if (suffix == QLatin1String("dbt"))
            memo = std::make_unique<DBaseMemo>(candidate.filePath());
        // A candidate that cannot be opened is passed over and the search goes on.
        if (memo && memo->open()) return memo;
    }
    return nullptr;
}

} // namespace tamion::sources
