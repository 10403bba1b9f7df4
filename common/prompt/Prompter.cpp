#include "prompt/Prompter.h"

namespace tamion {

namespace {

// A caption without the patterns it shows in parentheses ("Text(*.txt, *.csv)" -> "Text"): Qt shows the
// patterns it filters by, so they would appear twice, and Qt reads the last parentheses as the patterns.
QString captionWithoutPatterns(const QString& caption) {
    const qsizetype open = caption.lastIndexOf(u'(');
    if (open < 0 || !caption.endsWith(u')') || !caption.sliced(open).contains(u'*')) return caption;
    return caption.left(open).trimmed();
}

} // namespace

QStringList qtNameFilters(const QString& windowsFilter) {
    const QStringList parts = windowsFilter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        filters << captionWithoutPatterns(parts[i]) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

} // namespace tamion
