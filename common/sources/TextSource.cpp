// Delimited text (tab, comma or a delimiter of the user's own), with or without a header line. The file is
// read forward a block at a time, so a list of any length holds one block and its rows in memory.

#include "sources/GridSource.h"
#include "sources/Readers.h"
#include "sources/SourceSupport.h"
#include "text/KoreanText.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <csv.h>
#include <optional>

namespace tamion::sources {

namespace {

constexpr qint64 BlockSize = 64 * 1024;

// UTF-16 when the file starts with its byte order mark (Windows' "Unicode" text), else Korean text: UTF-8
// with or without its mark when the whole file is valid UTF-8, else code page 949.
enum class Encoding { Utf16, Utf8, Korean };

void openForReading(QFile& file) {
    if (!file.open(QIODevice::ReadOnly)) throw db::DbError(db::jet::CannotOpenFile, file.errorString());
}

// Reads a file forward in blocks that end after a line feed (or at the end of the file), so no character of
// UTF-8 or code page 949 is cut in two; a line longer than a block comes whole.
class LineBlocks {
public:
    explicit LineBlocks(QFile& file) : file_(file) {}

    std::optional<QByteArray> next() {
        for (;;) {
            const QByteArray more = file_.read(BlockSize);
            if (more.isEmpty()) {
                if (file_.error() != QFileDevice::NoError)
                    throw db::DbError(db::jet::CannotOpenFile, file_.errorString());
                if (carry_.isEmpty()) return std::nullopt;
                return std::exchange(carry_, {});
            }
            carry_ += more;
            const qsizetype lineEnd = more.lastIndexOf('\n');
            if (lineEnd < 0) continue;
            const qsizetype end = carry_.size() - more.size() + lineEnd + 1;
            QByteArray block = carry_.left(end);
            carry_.remove(0, end);
            return block;
        }
    }

private:
    QFile& file_;
    QByteArray carry_;
};

Encoding encodingOf(const QString& path) {
    QFile file(path);
    openForReading(file);
    const QByteArray head = file.peek(3);
    if (head.startsWith("\xff\xfe") || head.startsWith("\xfe\xff")) return Encoding::Utf16;
    if (head.startsWith("\xEF\xBB\xBF")) return Encoding::Utf8;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    LineBlocks blocks(file);
    while (const auto block = blocks.next()) {
        const QString text = utf8(*block);
        if (utf8.hasError()) return Encoding::Korean;
    }
    return Encoding::Utf8;
}

QStringDecoder decoderFor(Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf16:
        return QStringDecoder(QStringDecoder::Utf16);
    case Encoding::Utf8:
        return QStringDecoder(QStringDecoder::Utf8);
    case Encoding::Korean:
        break;
    }
    return QStringDecoder(KoreanCodePage);
}

// libcsv fed piece by piece; the rows each piece completes are collected and handed on after the parser
// returns, so nothing is thrown through the C library.
class DelimitedParser {
public:
    DelimitedParser(const QString& path, char delimiter) : path_(path) {
        if (csv_init(&parser_, CSV_APPEND_NULL) != 0)
            throw db::DbError(db::jet::ReservedError, QStringLiteral("Out of memory reading %1").arg(path));
        csv_set_delim(&parser_, static_cast<unsigned char>(delimiter));
        // libcsv grows a field's buffer by this much at a time: by its default 128 bytes, a field of megabytes
        // is copied over thousands of times wherever realloc cannot grow it in place.
        csv_set_blk_size(&parser_, 64 * 1024);
    }
    ~DelimitedParser() { csv_free(&parser_); }
    DelimitedParser(const DelimitedParser&) = delete;
    DelimitedParser& operator=(const DelimitedParser&) = delete;

    void parse(const QByteArray& utf8) {
        if (csv_parse(&parser_, utf8.constData(), size_t(utf8.size()), onField, onRow, this) !=
            size_t(utf8.size()))
            throw unreadable();
    }
    void finish() {
        if (csv_fini(&parser_, onField, onRow, this) != 0) throw unreadable();
    }
    // The rows completed since the last call.
    QList<QVariantList> takeRows() { return std::exchange(rows_, {}); }

private:
    static void onField(void* data, size_t size, void* self) {
        static_cast<DelimitedParser*>(self)->row_
            << (data ? QString::fromUtf8(static_cast<const char*>(data), qsizetype(size)) : QString());
    }
    static void onRow(int, void* self) {
        auto* parser = static_cast<DelimitedParser*>(self);
        parser->rows_ << std::exchange(parser->row_, {});
    }
    db::DbError unreadable() const {
        return notInExpectedFormat(path_, QStringLiteral("unreadable delimited text"));
    }

    QString path_;
    csv_parser parser_;
    QVariantList row_;
    QList<QVariantList> rows_;
};

void walkDelimited(const QString& path, Encoding encoding, char delimiter, const CellRowVisitor& visit) {
    QFile file(path);
    openForReading(file);
    QStringDecoder decoder = decoderFor(encoding);
    DelimitedParser parser(path, delimiter);
    const auto handOn = [&] { std::ranges::for_each(parser.takeRows(), visit); };
    LineBlocks blocks(file);
    while (const auto block = blocks.next()) {
        const QString text = decoder(*block);
        if (text.contains(QChar(u'\0')))
            throw notInExpectedFormat(path, QStringLiteral("binary data in a text file"));
        parser.parse(text.toUtf8());
        handOn();
    }
    parser.finish();
    handOn();
}

} // namespace

std::unique_ptr<Source> openText(const QString& path, const OpenOptions& options) {
    requireReadableFile(path);
    const QChar delimiter = options.text.delimiter;
    if (delimiter.unicode() == 0 || delimiter.unicode() > 0x7f || delimiter == u'"' || delimiter == u'\n' ||
        delimiter == u'\r')
        throw db::DbError(
            db::jet::NotIsam,
            QStringLiteral("The delimiter '%1' cannot separate fields of a text file.").arg(delimiter));

    const Encoding encoding = encodingOf(path);
    Grid grid;
    grid.name = fileTableName(path);
    grid.header = options.text.header;
    grid.cellsAreText = true;
    grid.rows = [&](const CellRowVisitor& visit) {
        walkDelimited(path, encoding, char(delimiter.unicode()), visit);
    };
    return std::make_unique<GridSource>(QList<Grid>{grid});
}

} // namespace tamion::sources
