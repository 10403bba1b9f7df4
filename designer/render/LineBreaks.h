#pragma once

#include <QList>
#include <QString>

namespace drenvik {

// For each character of text, whether a wrapped line may not end just before it. Hangul and other text may
// break before any character; a run of digits and Latin letters, with the joiners "-", "." and "/" between
// them, stays whole together with the character right after it (the 호 of "1203호"), so a house number or a
// unit never splits across lines. Line feeds and spaces end a run.
QList<bool> noBreakBefore(const QString& text);

} // namespace drenvik
