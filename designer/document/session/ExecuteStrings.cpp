/*
 * Recognises a companion program's string by its first two characters. The table rows are tried in
 * order and the first match fills the request; without a match templateKind stays unset and
 * ignoredBecause gives the reason.
 */
#include "document/session/ExecuteStrings.h"

namespace drenvik {

Q_LOGGING_CATEGORY(executeLog, "tamion.execute")

ExecuteRequest parseExecuteString(const QString& text) {
    struct Command {
        QLatin1StringView prefix;
        int templateKind;
        const char16_t* listFile;
        qint16 listKind;
    };
    static constexpr Command Commands[] = {
        {QLatin1StringView("PC"), 0, u"dat/cdpc.db", PhoneMemoKind},
        {QLatin1StringView("PM"), 1, u"dat/cdpm.db", PhoneMemoKind},
        {QLatin1StringView("LK"), 2, u"DM/LedrikDM.mdb", BusinessInfoKind},
    };
    ExecuteRequest request;
    if (text.isEmpty()) {
        request.ignoredBecause = QStringLiteral("empty");
        return request;
    }
    for (const Command& command : Commands)
        if (text.startsWith(command.prefix)) {
            // The comparison is case-sensitive: "PC1" selects kind 0, while "pc1" falls through to
            // unknown.
            request.templateKind = command.templateKind;
            request.listFile = QString::fromUtf16(command.listFile);
            request.listKind = command.listKind;
            return request;
        }
    // At most 40 characters are quoted, which keeps the reason short for long input.
    request.ignoredBecause = QStringLiteral("unknown: \"%1\"").arg(text.left(40));
    return request;
}

} // namespace drenvik
