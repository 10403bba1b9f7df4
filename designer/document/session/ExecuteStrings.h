#pragma once

// The execute strings companion programs send to the design window: each names a template kind and the
// companion's data the chosen template links to.

#include <QLoggingCategory>
#include <QString>
#include <optional>

namespace drenvik {

Q_DECLARE_LOGGING_CATEGORY(executeLog)

// The companion programs' source kinds: a phone-book program's memo files and a business-information
// database.
inline constexpr qint16 PhoneMemoKind = 21;
inline constexpr qint16 BusinessInfoKind = 23;

struct ExecuteRequest {
    std::optional<int> templateKind; // none: the string is ignored
    QString listFile;                // below the program folder
    qint16 listKind = 0;
    QString ignoredBecause;
};

// "PC…" and "PM…" pick a template of kind 0 or 1 for the phone book's memo files, "LK…" one of kind 2 for
// the business-information database; any other string (empty, unknown) is ignored, with the reason.
ExecuteRequest parseExecuteString(const QString& text);

} // namespace drenvik
