#include "odbc/ConnectString.h"

#include "db/ConnectString.h"

#include <algorithm>
#include <iterator>

namespace tamion::odbc {

using db::ConnectString;

QStringList connectAttributes(const QString& attributes) {
    QStringList parts;
    std::ranges::transform(ConnectString::parseAttributes(attributes).attributes(), std::back_inserter(parts),
                           &ConnectString::Attribute::text);
    return parts;
}

QString withoutPassword(const QString& attributes) {
    return ConnectString::parseAttributes(attributes)
        .attributesText({QStringLiteral("PWD"), QStringLiteral("PASSWORD")});
}

QString storedConnect(const QString& attributes) {
    return OdbcPrefix + withoutPassword(attributes);
}

QString attributesOf(const QString& stored) {
    const ConnectString parsed = ConnectString::parse(stored);
    return (parsed.isOdbc() ? parsed : ConnectString::parseAttributes(stored)).attributesText();
}

QString attributeValue(const QString& attributes, const QString& key) {
    return ConnectString::parseAttributes(attributes).value(key);
}

QString sourceName(const QString& attributes) {
    const ConnectString parsed = ConnectString::parseAttributes(attributes);
    for (const QString& key : {QStringLiteral("DSN"), QStringLiteral("DRIVER"), QStringLiteral("DATABASE")}) {
        const QString value = parsed.value(key);
        if (!value.isEmpty()) return value;
    }
    return attributes;
}

} // namespace tamion::odbc
