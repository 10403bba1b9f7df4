// HTML files: every <table> is a table, its first row the field names. Tables are named by their caption, or
// "Table1", "Table2" ... by their position in the file.

#include "sources/GridSource.h"
#include "sources/Readers.h"
#include "sources/SourceSupport.h"
#include "text/KoreanText.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

namespace tamion::sources {

namespace {

// The encoding is settled in order: a byte order mark comes first, then a charset named in the
// page, and decodeFileText decides when neither gives a usable decoder.
QString decodeHtml(const QByteArray& bytes) {
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff") || bytes.startsWith("\xef\xbb\xbf"))
        return decodeFileText(bytes);
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_.:-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Latin-1 turns each byte into one character, so an ASCII declaration can be found before the
    // real encoding is known. Only the first 4096 bytes are searched.
    const auto m = charset.match(QString::fromLatin1(bytes.left(4096)));
    if (m.hasMatch()) {
        QString name = m.captured(1);
        // Korean pages that call themselves EUC-KR or KS_C_5601 use the whole of code page 949.
        if (name.compare(QStringLiteral("euc-kr"), Qt::CaseInsensitive) == 0 ||
            name.startsWith(QStringLiteral("ks_c_5601"), Qt::CaseInsensitive))
            name = QString::fromLatin1(KoreanCodePage);
        QStringDecoder decoder(name.toLatin1().constData());
        // A charset name that Qt does not know leaves the decoder invalid and falls through to
        // decodeFileText instead of failing the file.
        if (decoder.isValid()) return decoder(bytes);
    }
    return decodeFileText(bytes);
}

// Replaces entities in one pass over the original text, so a replacement is not scanned again:
// "&amp;lt;" becomes "&lt;" and not "<".
QString decodeEntities(const QString& text) {
    static const QHash<QString, QString> named{
        {"amp", "&"},  {"lt", "<"},     {"gt", ">"},   {"quot", "\""}, {"apos", "'"},
        {"nbsp", " "}, {"middot", "·"}, {"copy", "©"}, {"reg", "®"},   {"shy", ""},
    };
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z]+);"));
    QString result;
    qsizetype last = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        result += QStringView(text).mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        bool ok = false;
        if (name.startsWith(u"#x") || name.startsWith(u"#X")) {
            // Zero, numbers beyond the last Unicode code point 0x10FFFF and numbers too large for
            // a uint stay in the text as they were written.
            const uint code = name.mid(2).toUInt(&ok, 16);
            result += ok && code > 0 && code <= 0x10FFFF
                          ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1)
                          : m.captured();
        } else if (name.startsWith(u'#')) {
            const uint code = name.mid(1).toUInt(&ok);
            result += ok && code > 0 && code <= 0x10FFFF
                          ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1)
                          : m.captured();
        } else {
            // An unlisted name is kept with its '&' and ';', so no text is lost.
            result += named.value(name.toLower(), m.captured());
        }
        last = m.capturedEnd();
    }
    result += QStringView(text).mid(last);
    return result;
}

// Runs of blanks and line breaks become one blank, as a browser shows them; <br> breaks stay.
QString cellText(const QString& raw) {
    // Blanks collapse before entities are decoded, so blanks written as "&#32;&#32;" between two
    // words survive. Trimming comes after decoding and still removes them at the ends of a line.
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\r\\n\\f]+"));
    // U+0001 is the mark parseTables puts in for <br>. It keeps those breaks apart from line
    // breaks in the markup: "a\nb", the mark and "c" give "a b", a line break and "c".
    QStringList lines = raw.split(QChar(u'\x01'));
    for (QString& line : lines)
        line = decodeEntities(line.replace(blanks, QStringLiteral(" "))).trimmed();
    return lines.join(u'\n');
}

// A table whose end tag has not been met yet. Cells and captions collect their characters in the
// same `text`.
struct TableState {
    QString caption;
    QList<QVariantList> rows;
    bool inRow = false;
    bool inCell = false;
    bool inCaption = false;
    int colspan = 1;
    QString text;

    // Does nothing when no cell is open, so the end tag, the next cell, the end of the row and the
    // end of the file can all call it. A cell without </td> therefore keeps its text.
    void endCell() {
        if (!inCell) return;
        rows.last() << cellText(text);
        // A spanning cell is padded so that later cells stay in their columns: "A" with colspan 3
        // adds "A" and two empty strings.
        for (int i = 1; i < colspan; ++i)
            rows.last() << QString();
        text.clear();
        inCell = false;
    }
    void endRow() {
        endCell();
        inRow = false;
    }
    // Ending the previous row first covers markup that leaves out </tr>.
    void startRow() {
        endRow();
        rows.append(QVariantList());
        inRow = true;
    }
    void startCell(int span) {
        endCell();
        // A cell outside any <tr> opens a row of its own; endCell relies on rows.last() being
        // there.
        if (!inRow) startRow();
        inCell = true;
        // colspan="0" counts as 1, and a huge span is cut to 256 so that one attribute cannot fill
        // memory with empty cells.
        colspan = std::clamp(span, 1, 256);
    }
};

struct ParsedTable {
    QString caption;
    QList<QVariantList> rows;
};

// Scans once from start to end with a stack of open tables; row and cell tags and text go to the
// innermost. A table nested in a cell thus becomes a table of its own, and the outer cell
// continues after it. Places in `done` are reserved at the opening tag, so an outer table precedes
// its inner ones although it closes later.
QList<ParsedTable> parseTables(const QString& html) {
    static const QRegularExpression colspan(QStringLiteral("colspan\\s*=\\s*[\"']?(\\d+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<ParsedTable> done;
    QList<TableState> open;
    QList<qsizetype> order; // position in `done` reserved for each open table
    qsizetype i = 0;
    while (i < html.size()) {
        const qsizetype lt = html.indexOf(u'<', i);
        const qsizetype textEnd = lt < 0 ? html.size() : lt;
        if (!open.isEmpty() && (open.last().inCell || open.last().inCaption))
            open.last().text += QStringView(html).mid(i, textEnd - i);
        if (lt < 0) break;
        if (html.mid(lt, 4) == u"<!--") {
            const qsizetype end = html.indexOf(QStringLiteral("-->"), lt + 4);
            i = end < 0 ? html.size() : end + 3;
            continue;
        }
        // A tag: '<', an optional '/', a name of letters and digits, attributes up to '>'.
        qsizetype at = lt + 1;
        const bool closing = at < html.size() && html[at] == u'/';
        if (closing) ++at;
        const qsizetype nameStart = at;
        while (at < html.size() && html[at].unicode() < 0x80 && html[at].isLetterOrNumber())
            ++at;
        const qsizetype end = html.indexOf(u'>', at);
        // A '<' that begins no tag, as in "a < b", is kept as text and scanning resumes right
        // after it. Testing for an empty name first keeps html[nameStart] inside the string.
        if (at == nameStart || !html[nameStart].isLetter() || end < 0) {
            if (!open.isEmpty() && (open.last().inCell || open.last().inCaption)) open.last().text += u'<';
            i = lt + 1;
            continue;
        }
        const QString name = html.mid(nameStart, at - nameStart).toLower();
        const QString attributes = html.mid(at, end - at);
        i = end + 1;
        // Scripts and styles may contain '<' that are not tags, so everything up to their own end
        // tag is skipped.
        if (!closing && (name == u"script" || name == u"style")) {
            const qsizetype end = html.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
            i = end < 0 ? html.size() : end;
            continue;
        }
        if (name == u"table") {
            if (!closing) {
                open.append(TableState());
                order.append(done.size());
                done.append(ParsedTable());
            } else if (!open.isEmpty()) {
                // `open` and `order` grow and shrink together, so the last entry of `order`
                // belongs to the table being closed.
                TableState table = open.takeLast();
                table.endRow();
                done[order.takeLast()] = ParsedTable{table.caption, table.rows};
            }
            continue;
        }
        if (open.isEmpty()) continue;
        TableState& table = open.last();
        if (name == u"caption") {
            if (!closing) {
                table.endCell();
                table.inCaption = true;
                table.text.clear();
            } else if (table.inCaption) {
                table.caption = cellText(table.text);
                table.text.clear();
                table.inCaption = false;
            }
        } else if (name == u"tr") {
            closing ? table.endRow() : table.startRow();
        } else if (name == u"td" || name == u"th") {
            if (closing) {
                table.endCell();
            } else {
                const auto span = colspan.match(attributes);
                table.startCell(span.hasMatch() ? span.captured(1).toInt() : 1);
            }
        } else if (name == u"br" && (table.inCell || table.inCaption)) {
            table.text += u'\x01';
        }
    }
    // A table left open at the end of the file keeps what it holds.
    while (!open.isEmpty()) {
        TableState table = open.takeLast();
        table.endRow();
        done[order.takeLast()] = ParsedTable{table.caption, table.rows};
    }
    return done;
}

} // namespace

std::unique_ptr<Source> openHtml(const QString& path, const OpenOptions& options) {
    requireReadableFile(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw db::DbError(db::jet::CannotOpenFile, file.errorString());
    const QString html = decodeHtml(file.readAll());
    // Tested after decoding, because UTF-16 bytes contain zeros even in plain text.
    if (html.contains(QChar(u'\0')))
        throw notInExpectedFormat(path, QStringLiteral("binary data in an HTML file"));
    const QList<ParsedTable> tables = parseTables(html);
    if (tables.isEmpty()) throw notInExpectedFormat(path, QStringLiteral("no table in the HTML file"));

    QList<Grid> grids;
    QHash<QString, int> used;
    for (qsizetype t = 0; t < tables.size(); ++t) {
        Grid grid;
        const QString base =
            tables[t].caption.isEmpty() ? QStringLiteral("Table%1").arg(t + 1) : tables[t].caption;
        grid.name = base;
        // Names must differ without regard to case: tables captioned "Sales" and "sales" become
        // "Sales" and "sales_2".
        for (int n = 2; used.contains(grid.name.toCaseFolded()); ++n)
            grid.name = base + QStringLiteral("_%1").arg(n);
        used.insert(grid.name.toCaseFolded(), 1);
        grid.rows = rowsInMemory(tables[t].rows);
        grid.cellsAreText = true;
        grid.header = options.header;
        grids << grid;
    }
    return std::make_unique<GridSource>(grids);
}

} // namespace tamion::sources
