#pragma once

// The control's public text helpers for page addresses and page text.

#include <QString>

namespace kestal {

// The value after the first occurrence of `key` in `url`, up to the next "&" (or the end), without any "="
// and with the spaces at both ends trimmed; empty when `key` does not occur.
QString GetOptionValue(const QString& url, const QString& key);

// `url` with the first query parameter that contains `key` set to `value` (every occurrence of that
// parameter's text is replaced); `url` unchanged when it has no query or no such parameter.
QString PutOptionValue(const QString& url, const QString& key, const QString& value);

// `text` without its tags, "&nbsp;" entities, spaces, line feeds and tabs (carriage returns stay).
QString OffTag(const QString& text);

} // namespace kestal
