// What a connect string asks of the readers, as Jet's installable drivers read it.

#include "db/ConnectString.h"
#include "sources/Source.h"

#include <QRegularExpression>

namespace tamion::sources {

TextFormat TextFormat::fromConnect(const QString& connect) {
    const db::ConnectString parsed = db::ConnectString::parse(connect);
    TextFormat format;
    const QString kind = parsed.contains(QStringLiteral("Format")) ? parsed.value(QStringLiteral("Format"))
                                                                   : parsed.value(QStringLiteral("FMT"));
    static const QRegularExpression delimited(QStringLiteral("^Delimited\\((.)\\)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (const auto m = delimited.match(kind); m.hasMatch())
        format.delimiter = m.captured(1).at(0);
    else if (kind.compare(QStringLiteral("CSVDelimited"), Qt::CaseInsensitive) == 0)
        format.delimiter = u',';
    // Jet's text driver takes HDR as well as its own ColNameHeader.
    format.header = parsed.flag(QStringLiteral("ColNameHeader"), parsed.flag(QStringLiteral("HDR"), true));
    return format;
}

OpenOptions OpenOptions::fromConnect(const QString& connect) {
    OpenOptions options;
    options.header = db::ConnectString::parse(connect).flag(QStringLiteral("HDR"), true);
    options.text = TextFormat::fromConnect(connect);
    return options;
}

} // namespace tamion::sources
