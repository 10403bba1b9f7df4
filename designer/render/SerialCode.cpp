/*
 * Converts serial codes between their text and SerialCode, and checks typed parts before they
 * enter one. Commas separate the six parts and nothing is escaped, so a prefix or suffix has to
 * pass serialFixedTextFault before serialCodeText writes it; a comma inside would give
 * parseSerialCode too many parts.
 */
#include "render/SerialCode.h"

#include <QStringList>
#include <cmath>

namespace drenvik {

QString serialCodeText(const SerialCode& code) {
    return QStringLiteral("{$%1,%2,%3,%4,%5,%6}")
        .arg(int(code.fill))
        .arg(code.prefix, code.start, code.suffix)
        .arg(code.step)
        .arg(code.digits);
}

std::optional<SerialCode> parseSerialCode(const QString& text) {
    if (!text.startsWith(QLatin1String("{$")) || !text.endsWith(u'}')) return std::nullopt;
    // Drops the leading {$ and the closing brace: {$2,A,1,B,1,4} leaves 2,A,1,B,1,4, which splits
    // into six parts.
    const QStringList parts = text.mid(2, text.size() - 3).split(u',');
    if (parts.size() != 6) return std::nullopt;
    bool fillOk = false, stepOk = false, digitsOk = false;
    const int fill = parts[0].toInt(&fillOk);
    SerialCode code;
    code.step = parts[4].toLongLong(&stepOk);
    code.digits = parts[5].toInt(&digitsOk);
    if (!fillOk || !stepOk || !digitsOk || fill < 0 || fill > 2) return std::nullopt;
    code.fill = SerialFill(fill);
    code.prefix = parts[1];
    code.start = parts[2];
    code.suffix = parts[3];
    return code;
}

std::optional<QString> serialStartText(const QString& typed) {
    bool ok = false;
    const QString text = typed.trimmed();
    // Whole numbers are tried first because 15 significant digits would round long ones; 007
    // becomes 7.
    if (const qint64 whole = text.toLongLong(&ok); ok) return QString::number(whole);
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return QString::number(value, 'g', 15);
}

QString serialFixedTextFault(const QString& prefix, const QString& suffix) {
    const QString fixed = prefix + suffix;
    if (fixed.contains(u',') || fixed.contains(u'}'))
        return QStringLiteral("앞 고정값과 뒤 고정값에는 쉼표(,)와 }를 쓸 수 없습니다.");
    return {};
}

} // namespace drenvik
