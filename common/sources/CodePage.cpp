/*
 * Maps the two ways a table can declare its text encoding, a numeric driver id or the text of a
 * .cpg file, to a codec name. Numbered code pages from either route go through codecForCodePage,
 * and a declaration that is not recognised gives an empty string.
 */
#include "sources/CodePage.h"

#include "sources/SourceSupport.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <array>
#include <utility>

namespace tamion::sources {

QString codecForLanguageDriver(int ldid) {
    // 0x57 is "the current ANSI code page", the system's: like none, it reads as Korean text.
    static constexpr std::array<std::pair<int, int>, 30> table{{
        {0x01, 437}, {0x02, 850},  {0x03, 1252}, {0x04, 10000}, {0x08, 865},  {0x09, 437},
        {0x13, 932}, {0x1a, 850},  {0x1b, 437},  {0x4d, 936},   {0x4e, 949},  {0x4f, 950},
        {0x50, 874}, {0x58, 1252}, {0x59, 1252}, {0x64, 852},   {0x65, 866},  {0x66, 865},
        {0x67, 861}, {0x6a, 737},  {0x6b, 857},  {0x78, 950},   {0x79, 949},  {0x7a, 936},
        {0x7b, 932}, {0x7c, 874},  {0xc8, 1250}, {0xc9, 1251},  {0xca, 1254}, {0xcb, 1253},
    }};
    // Id 0x4e finds 949; an id without an entry, such as 0x57, falls through to the empty result.
    for (const auto& [id, codePage] : table)
        if (id == ldid) return codecForCodePage(codePage);
    return {};
}

QString codecForCpg(const QString& text) {
    const QString name = text.trimmed();
    if (name.isEmpty()) return {};
    if (name.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0 ||
        name.compare(QStringLiteral("UTF8"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("UTF-8");
    // "1252", "CP1252" and "ANSI 1252" all capture 1252. The anchors keep names that merely
    // contain digits, such as "ISO-8859-1", for the decoder test below.
    static const QRegularExpression number(QStringLiteral("^(?:CP|ANSI\\s*|OEM\\s*|windows-)?(\\d+)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (const auto m = number.match(name); m.hasMatch()) return codecForCodePage(m.captured(1).toInt());
    // Other names are returned as written, but only if Qt can build a decoder for them.
    return QStringDecoder(name.toLatin1().constData()).isValid() ? name : QString();
}

} // namespace tamion::sources
