#pragma once

#include <QByteArray>
#include <QString>

namespace tamion {

// Korean text in users' files is UTF-8 (with or without a BOM) or code page 949.
// "windows-949" is the codec name that keeps the extended Hangul of 949.
inline constexpr const char* KoreanCodePage = "windows-949";

// UTF-8 when the bytes start with its BOM or decode without error, else code page 949.
QString decodeKoreanText(const QByteArray& bytes);

// The bytes of `text` in code page 949, for formats that demand it.
QByteArray encodeCodePage949(const QString& text);

} // namespace tamion
