#include "print/PdfTextLayer.h"

#include <QByteArrayView>
#include <QFile>

namespace tamion::print {

namespace {

// One entry of a ToUnicode map: a hexadecimal string <...>, or the bracket that opens or closes a list.
struct Token {
    enum Kind { Hex, Open, Close, End } kind = End;
    char* digits = nullptr; // the hexadecimal digits of a Hex token
    qsizetype length = 0;
};

class Tokens {
public:
    Tokens(char* from, char* to) : at_(from), end_(to) {}
    Token next() {
        while (at_ < end_) {
            const char ch = *at_++;
            if (ch == '[') return {Token::Open};
            if (ch == ']') return {Token::Close};
            if (ch != '<') continue;
            char* digits = at_;
            while (at_ < end_ && *at_ != '>')
                ++at_;
            if (at_ == end_) break;
            return {Token::Hex, digits, at_++ - digits};
        }
        return {};
    }

private:
    char* at_;
    char* end_;
};

int hexValue(const Token& token) {
    bool ok = false;
    const int value = QByteArray(token.digits, token.length).toInt(&ok, 16);
    return ok ? value : -1;
}

// A character name of four digits that names a control character below the space becomes the space.
int mendName(const Token& token) {
    if (token.kind != Token::Hex || token.length != 4) return 0;
    const int value = hexValue(token);
    if (value < 0x01 || value > 0x1f) return 0;
    std::copy_n("0020", 4, token.digits);
    return 1;
}

// bfchar sections pair a glyph with its name.
int mendChars(char* from, char* to) {
    Tokens tokens(from, to);
    int mended = 0;
    for (Token glyph = tokens.next(); glyph.kind == Token::Hex; glyph = tokens.next())
        mended += mendName(tokens.next());
    return mended;
}

// bfrange sections give a first and last glyph, then either a list of names or the first of consecutive
// names (which only a range of one glyph may have mended).
int mendRanges(char* from, char* to) {
    Tokens tokens(from, to);
    int mended = 0;
    for (Token first = tokens.next(); first.kind == Token::Hex; first = tokens.next()) {
        const Token last = tokens.next();
        const Token names = tokens.next();
        if (names.kind == Token::Open) {
            for (Token name = tokens.next(); name.kind == Token::Hex; name = tokens.next())
                mended += mendName(name);
        } else if (last.kind == Token::Hex && hexValue(first) == hexValue(last)) {
            mended += mendName(names);
        }
    }
    return mended;
}

// Each section from `begin` to `end` inside [from, to).
template <typename Mend>
int mendSections(char* from, char* to, QByteArrayView begin, QByteArrayView end, Mend mend) {
    int mended = 0;
    const QByteArrayView map(from, to - from);
    for (qsizetype at = map.indexOf(begin); at >= 0; at = map.indexOf(begin, at)) {
        const qsizetype body = at + begin.size();
        const qsizetype close = map.indexOf(end, body);
        if (close < 0) break;
        mended += mend(from + body, from + close);
        at = close + end.size();
    }
    return mended;
}

} // namespace

int mendControlNames(char* data, qsizetype size) {
    int mended = 0;
    const QByteArrayView pdf(data, size);
    for (qsizetype at = pdf.indexOf("begincmap"); at >= 0; at = pdf.indexOf("begincmap", at)) {
        const qsizetype close = pdf.indexOf("endcmap", at);
        if (close < 0) break;
        mended += mendSections(data + at, data + close, "beginbfchar", "endbfchar", mendChars);
        mended += mendSections(data + at, data + close, "beginbfrange", "endbfrange", mendRanges);
        at = close;
    }
    return mended;
}

bool mendPdfTextLayer(const QString& path) {
    // Read a window at a time: mapping the whole file would count every page of it as the run's memory.
    constexpr qint64 Window = 1 << 20;
    const QByteArray begin("begincmap"), end("endcmap");
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return false;
    for (qint64 at = 0;;) {
        if (!file.seek(at)) return false;
        const QByteArray window = file.read(Window);
        const qsizetype found = window.indexOf(begin);
        if (found < 0) {
            if (window.size() < Window) return true;
            at += window.size() - (begin.size() - 1); // a name cut by the window's end is found next time
            continue;
        }
        const qint64 start = at + found;
        QByteArray map = window.mid(found);
        qsizetype close = map.indexOf(end);
        while (close < 0) {
            const QByteArray more = file.read(Window);
            if (more.isEmpty()) return true; // a map without its end is left as it is
            const qsizetype from = std::max<qsizetype>(0, map.size() - end.size() + 1);
            map += more;
            close = map.indexOf(end, from);
        }
        map.truncate(close + end.size());
        if (mendControlNames(map.data(), map.size()) > 0) {
            if (!file.seek(start) || file.write(map) != map.size()) return false;
        }
        at = start + map.size();
    }
}

} // namespace tamion::print
