/*
 * Plain string work on page addresses and page text, with no state and no URL parser.
 * GetOptionValue and PutOptionValue look for the key as bare text, so a key that is part of a
 * longer name matches too.
 */
#include "core/TextFunctions.h"

#include <QStringList>
#include <algorithm>

namespace kestal {

namespace {

// Only the space character, as the address and page texts are trimmed.
QString trimSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

QString GetOptionValue(const QString& url, const QString& key) {
    const qsizetype keyStart = url.indexOf(key);
    if (keyStart < 0) return {};
    const qsizetype valueStart = keyStart + key.size();
    const qsizetype end = url.indexOf(u'&', valueStart);
    // For key "posi" in "?a=1&posi=12" this takes "=12" and the next line leaves "12"; since each
    // "=" goes, "k=a=b" gives "ab".
    QString value = end < 0 ? url.mid(valueStart) : url.mid(valueStart, end - valueStart);
    value.remove(u'=');
    return trimSpaces(value);
}

QString PutOptionValue(const QString& url, const QString& key, const QString& value) {
    const qsizetype question = url.indexOf(u'?');
    if (question < 0) return url;
    const QStringList parameters = url.mid(question + 1).split(u'&');
    const auto found = std::find_if(parameters.begin(), parameters.end(),
                                    [&](const QString& parameter) { return parameter.contains(key); });
    // An empty key is contained in every parameter, even the empty one in "?&a=1"; replacing an
    // empty text would insert into the whole address.
    if (found == parameters.end() || found->isEmpty()) return url;
    const QString name = found->section(u'=', 0, 0);
    QString result = url;
    return result.replace(*found, name + u'=' + value);
}

QString OffTag(const QString& text) {
    QString result = text;
    for (;;) {
        const qsizetype open = result.indexOf(u'<');
        if (open < 0) break;
        const qsizetype close = result.indexOf(u'>', open + 1);
        // A "<" that is never closed ends the loop, so it stays in the result with the text after
        // it.
        if (close < 0) break;
        result.remove(open, close - open + 1);
    }
    result.remove(QStringLiteral("&nbsp;"));
    result.remove(u' ');
    result.remove(u'\n');
    result.remove(u'\t');
    return result;
}

} // namespace kestal
