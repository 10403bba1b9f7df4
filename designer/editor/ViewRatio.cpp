/*
 * Checks one ratio text in a single pass: it splits off the percent sign, reads the number,
 * refuses or completes typed input, then tests the range.
 */
#include "editor/ViewRatio.h"

#include "document/Geometry.h"
#include "prompt/Prompter.h"

namespace drenvik {

using tamion::MsgIcon;

std::optional<QString> checkViewRatioText(const QString& text, bool typed, tamion::Prompter& prompter) {
    const bool hasPercent = text.endsWith(u'%');
    const QString number = (hasPercent ? text.chopped(1) : text).trimmed();
    bool isNumber = false;
    const double value = number.toDouble(&isNumber);
    QString result = text;
    if (typed) {
        if (!isNumber) {
            prompter.message(QStringLiteral("입력하신 값이 숫자가 아닙니다.\r\n다시 입력하십시요"),
                             MsgIcon::Warning, QStringLiteral("비율 입력 오류"));
            return std::nullopt;
        }
        if (!hasPercent) result += u'%';
    }
    // Zero also stands for "no number", so a chosen text that cannot be read skips the range test
    // and comes back unchanged. A typed 200.4 rounds to 200 and stays "200.4%", while 201 becomes
    // "100%".
    const int percent = isNumber ? roundHalfEven(value) : 0;
    if (percent != 0 && (percent < MinViewPercent || percent > MaxViewPercent)) {
        prompter.message(QStringLiteral("보기 비율은 25%에서 200%까지의 값만 지정할 수 있습니다."),
                         MsgIcon::Error, QStringLiteral("보기 비율 지정 오류"));
        result = QStringLiteral("100%");
    }
    return result;
}

} // namespace drenvik
