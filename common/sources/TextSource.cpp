// Delimited text (tab, comma or a delimiter of the user's own), with or without a header line.

#include "sources/GridSource.h"
#include "sources/Readers.h"
#include "sources/SourceSupport.h"

#include <QFile>
#include <csv.h>

namespace tamion::sources {

namespace {

struct CsvState {
    QList<QVariantList> rows;
    QVariantList row;
};

void onField(void* data, size_t size, void* state) {
    auto* s = static_cast<CsvState*>(state);
    s->row << (data ? QString::fromUtf8(static_cast<const char*>(data), qsizetype(size)) : QString());
}

void onRow(int, void* state) {
    auto* s = static_cast<CsvState*>(state);
    s->rows << std::move(s->row);
    s->row = {};
}

QList<QVariantList> parseDelimited(const QString& path, const QByteArray& utf8, char delimiter) {
    csv_parser parser;
    if (csv_init(&parser, CSV_APPEND_NULL) != 0)
        throw db::DbError(db::jet::ReservedError, QStringLiteral("Out of memory reading %1").arg(path));
    csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
    CsvState state;
    const size_t parsed = csv_parse(&parser, utf8.constData(), size_t(utf8.size()), onField, onRow, &state);
    const bool failed = parsed != size_t(utf8.size()) || csv_fini(&parser, onField, onRow, &state) != 0;
    csv_free(&parser);
    if (failed) throw notInExpectedFormat(path, QStringLiteral("unreadable delimited text"));
    return state.rows;
}

} // namespace

std::unique_ptr<Source> openText(const QString& path, const OpenOptions& options) {
    requireReadableFile(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw db::DbError(db::jet::CannotOpenFile, file.errorString());
    const QString text = decodeFileText(file.readAll());
    if (text.contains(QChar(u'\0')))
        throw notInExpectedFormat(path, QStringLiteral("binary data in a text file"));
    const QChar delimiter = options.text.delimiter;
    if (delimiter.unicode() == 0 || delimiter.unicode() > 0x7f || delimiter == u'"' || delimiter == u'\n' ||
        delimiter == u'\r')
        throw db::DbError(
            db::jet::NotIsam,
            QStringLiteral("The delimiter '%1' cannot separate fields of a text file.").arg(delimiter));

    Grid grid;
    grid.name = fileTableName(path);
    grid.header = options.text.header;
    grid.cellsAreText = true;
    grid.rows = parseDelimited(path, text.toUtf8(), char(delimiter.unicode()));
    return std::make_unique<GridSource>(QList<Grid>{grid});
}

} // namespace tamion::sources
