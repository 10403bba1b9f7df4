/*
 * Converts between Unicode text and the encodings of Korean files, trying strict UTF-8 before code
 * page 949.
 */
#include "text/KoreanText.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tamion {

QString decodeKoreanText(const QByteArray& bytes) {
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom))
        return QString::fromUtf8(bytes.mid(bom.size()));
    // Stateless makes a character cut off at the end an error, so such bytes go to code page 949.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder korean(KoreanCodePage);
    return korean(bytes);
}

QByteArray encodeCodePage949(const QString& text) {
    QStringEncoder korean(KoreanCodePage);
    return korean(text);
}

} // namespace tamion
