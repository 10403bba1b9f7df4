#include "odbc/ConnectString.h"

#include <algorithm>

namespace tamion::odbc {

namespace {

QString keyOf(const QString& attribute) {
    return attribute.section(u'=', 0, 0).trimmed();
}

bool isPasswordKey(const QString& key) {
    return key.compare(QStringLiteral("PWD"), Qt::CaseInsensitive) == 0 ||
           key.compare(QStringLiteral("PASSWORD"), Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList connectAttributes(const QString& attributes) {
    QStringList parts;
    QString part;
    bool braced = false;
    for (const QChar c : attributes) {
        if (c == u'{')
            braced = true;
        else if (c == u'}')
            braced = false;
        if (c == u';' && !braced) {
            if (!part.trimmed().isEmpty()) parts << part.trimmed();
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.trimmed().isEmpty()) parts << part.trimmed();
    return parts;
}

QString withoutPassword(const QString& attributes) {
    QStringList parts = connectAttributes(attributes);
    parts.erase(std::remove_if(parts.begin(), parts.end(),
                               [](const QString& part) { return isPasswordKey(keyOf(part)); }),
                parts.end());
    return parts.join(u';');
}

QString storedConnect(const QString& attributes) {
    return OdbcPrefix + withoutPassword(attributes);
}

QString attributesOf(const QString& stored) {
    QString attributes = stored.trimmed();
    if (attributes.startsWith(QStringLiteral("ODBC"), Qt::CaseInsensitive)) attributes = attributes.mid(4);
    if (attributes.startsWith(u';')) attributes = attributes.mid(1);
    return connectAttributes(attributes).join(u';');
}

QString attributeValue(const QString& attributes, const QString& key) {
    for (const QString& part : connectAttributes(attributes)) {
        if (keyOf(part).compare(key, Qt::CaseInsensitive) != 0) continue;
        QString value = part.section(u'=', 1).trimmed();
        if (value.startsWith(u'{') && value.endsWith(u'}')) value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

QString sourceName(const QString& attributes) {
    for (const QString& key : {QStringLiteral("DSN"), QStringLiteral("DRIVER"), QStringLiteral("DATABASE")}) {
        const QString value = attributeValue(attributes, key);
        if (!value.isEmpty()) return value;
    }
    return attributes;
}

} // namespace tamion::odbc
