/*
 * Splits a connect string into an optional driver and a list of attributes, then answers lookups
 * over that list. Parsing first decides whether the text before the first ";" names a driver, then
 * cuts the rest into parts and keeps each as key, value and original text. Lookups share one
 * case-insensitive search, while the original text serves to write the attributes out again.
 */
#include "db/ConnectString.h"

#include <algorithm>

namespace tamion::db {

namespace {

// The parts between ";" outside {braces}, blanks around them dropped, empty ones left out, as ODBC's driver
// manager splits them. In the text driver's strings the character after "Delimited(" is the delimiter,
// whatever it is (";" too); nowhere else, so a server connection splits exactly as its driver does.
QStringList splitParts(const QString& text, bool textDriver) {
    QStringList parts;
    QString part;
    bool braced = false;
    const auto flush = [&] {
        if (!part.trimmed().isEmpty()) parts << part.trimmed();
        part.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u';' && !braced) {
            flush();
            continue;
        }
        part += c;
        // Braces do not nest: the first "}" ends the group, and an unclosed "{" keeps the rest of
        // the text in one part.
        if (c == u'{')
            braced = true;
        else if (c == u'}')
            braced = false;
        else if (textDriver && c == u'(' && !braced && i + 1 < text.size() &&
                 part.chopped(1).trimmed().endsWith(QStringLiteral("Delimited"), Qt::CaseInsensitive))
            part += text.at(++i);
    }
    // The last part has no ";" behind it to flush it.
    flush();
    return parts;
}

ConnectString::Attribute attributeOf(const QString& text) {
    ConnectString::Attribute attribute;
    attribute.text = text;
    attribute.key = text.section(u'=', 0, 0).trimmed();
    // Only the first "=" separates, so "PWD=a=b" has the value "a=b"; a part without "=" becomes a
    // key with an empty value.
    attribute.value = text.section(u'=', 1).trimmed();
    if (attribute.value.startsWith(u'{') && attribute.value.endsWith(u'}'))
        attribute.value = attribute.value.mid(1, attribute.value.size() - 2);
    return attribute;
}

QList<ConnectString::Attribute> attributesOf(const QString& text, bool textDriver) {
    QList<ConnectString::Attribute> attributes;
    for (const QString& part : splitParts(text, textDriver))
        attributes << attributeOf(part);
    return attributes;
}

} // namespace

ConnectString ConnectString::parse(const QString& text) {
    // Jet's form: whatever precedes the first ";" is the driver, even nothing; a first part that is an
    // attribute starts bare attributes.
    const qsizetype end = text.indexOf(u';');
    const QString head = text.left(end).trimmed();
    // ";PWD=x" has an empty head but a ";", so it counts as a driver without a name;
    // "DSN=x;UID=kim" has "=" in its head and is read as bare attributes, as is an empty text,
    // which yields none.
    const bool headIsDriver = !head.contains(u'=') && !head.contains(u'{') && (end >= 0 || !head.isEmpty());
    if (!headIsDriver) return parseAttributes(text);
    ConnectString result;
    result.driver_ = head;
    if (end >= 0)
        result.attributes_ =
            attributesOf(text.mid(end + 1), head.compare(QStringLiteral("Text"), Qt::CaseInsensitive) == 0);
    return result;
}

ConnectString ConnectString::parseAttributes(const QString& text) {
    ConnectString result;
    result.attributes_ = attributesOf(text, false);
    return result;
}

bool ConnectString::isOdbc() const {
    return driver_.compare(QStringLiteral("ODBC"), Qt::CaseInsensitive) == 0;
}

// The first of several equal keys wins. The pointer leads into attributes_ and holds only while
// that list is unchanged.
const ConnectString::Attribute* ConnectString::find(const QString& key) const {
    const auto it = std::ranges::find_if(
        attributes_, [&](const Attribute& a) { return a.key.compare(key, Qt::CaseInsensitive) == 0; });
    return it == attributes_.end() ? nullptr : &*it;
}

bool ConnectString::contains(const QString& key) const {
    return find(key) != nullptr;
}

QString ConnectString::value(const QString& key) const {
    const Attribute* attribute = find(key);
    return attribute ? attribute->value : QString();
}

bool ConnectString::flag(const QString& key, bool absent) const {
    // A missing key reads as an empty value, which matches neither list and so ends at `absent`.
    const QString v = value(key);
    for (const char* yes : {"Yes", "True", "1"})
        if (v.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0) return true;
    for (const char* no : {"No", "False", "0"})
        if (v.compare(QLatin1String(no), Qt::CaseInsensitive) == 0) return false;
    return absent;
}

// Spacing and braces survive because the stored text is joined, not key and value:
// "DSN={a;b};PWD=x" without "pwd" gives "DSN={a;b}". The driver is not part of the result.
QString ConnectString::attributesText(const QStringList& dropped) const {
    QStringList kept;
    for (const Attribute& attribute : attributes_)
        if (!dropped.contains(attribute.key, Qt::CaseInsensitive)) kept << attribute.text;
    return kept.join(u';');
}

} // namespace tamion::db
