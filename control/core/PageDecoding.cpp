/*
 * Turns a page's bytes into text by settling on a charset first. A UTF-8 byte order mark decides
 * at once; otherwise declaredCharset asks the header, then the meta tags, and decodePage hands the
 * bytes to a decoder of that name or to code page 949.
 */
#include "core/PageDecoding.h"

#include "text/KoreanText.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace kestal {

namespace {

// A meta tag's charset lies in the page's head; no need to look further.
constexpr qsizetype MetaSearchBytes = 4096;

QByteArray charsetIn(const QString& text) {
    // Quotes and spaces around the value are optional, so one pattern serves a header and a whole
    // meta tag: `charset = "UTF-8"` gives `utf-8`.
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_.:-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = charset.match(text);
    return match.hasMatch() ? match.captured(1).toLatin1().toLower() : QByteArray();
}

QByteArray charsetInMeta(const QByteArray& body) {
    static const QRegularExpression meta(QStringLiteral("<meta\\b[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Latin-1 gives every byte one character, so tags can be searched before the charset is known.
    // A tag cut off at the limit has no ">" and does not match.
    const QString head = QString::fromLatin1(body.left(MetaSearchBytes));
    for (auto it = meta.globalMatch(head); it.hasNext();) {
        const QByteArray found = charsetIn(it.next().captured(0));
        if (!found.isEmpty()) return found;
    }
    return {};
}

// The Korean names that pages give code page 949 (or its EUC-KR subset, which 949 reads as well).
bool isKorean(const QByteArray& charset) {
    static const QList<QByteArray> names{
        "euc-kr",         "euckr",   "cp949",     "ms949",  "uhc",           "windows-949", "x-windows-949",
        "ks_c_5601-1987", "ksc5601", "ks_c_5601", "korean", "csksc56011987", "iso-ir-149"};
    return names.contains(charset);
}

} // namespace

QByteArray declaredCharset(const QByteArray& contentType, const QByteArray& body) {
    const QByteArray fromHeader = charsetIn(QString::fromLatin1(contentType));
    return fromHeader.isEmpty() ? charsetInMeta(body) : fromHeader;
}

QString decodePage(const QByteArray& body, const QByteArray& contentType) {
    static const QByteArray utf8Bom("\xEF\xBB\xBF");
    if (body.startsWith(utf8Bom)) return QString::fromUtf8(body.mid(utf8Bom.size()));
    const QByteArray charset = declaredCharset(contentType, body);
    if (!charset.isEmpty() && !isKorean(charset)) {
        QStringDecoder decoder(charset.constData());
        // A name the decoder does not know leaves it invalid, and control falls through to 949.
        if (decoder.isValid()) return decoder(body);
    }
    QStringDecoder korean(tamion::KoreanCodePage);
    return korean(body);
}

} // namespace kestal
