#pragma once

// The text of a fetched page: its bytes decoded by the charset it declares (the Content-Type header, else a
// meta tag near its start), code page 949 when it declares none.

#include <QByteArray>
#include <QString>

namespace kestal {

// The declared charset in lower case, empty when there is none.
QByteArray declaredCharset(const QByteArray& contentType, const QByteArray& body);

// Bytes that do not fit the charset become replacement characters; an unknown charset reads as 949.
QString decodePage(const QByteArray& body, const QByteArray& contentType);

} // namespace kestal
