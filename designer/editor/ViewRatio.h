#pragma once

// The view ratio box: what a typed or chosen percent text becomes, with its messages.

#include <QString>
#include <QStringList>
#include <optional>

namespace tamion {
class Prompter;
}

namespace drenvik {

inline const QStringList ViewRatioChoices{QStringLiteral("200%"), QStringLiteral("150%"),
                                          QStringLiteral("100%"), QStringLiteral("75%"),
                                          QStringLiteral("50%"),  QStringLiteral("25%")};
inline constexpr int MinViewPercent = 25;
inline constexpr int MaxViewPercent = 200;

// Checks the scale box's text. `typed` is true for Enter in the box: a text that is not a number is refused
// with a message (nullopt: nothing else happens) and a bare number gets its "%". A percent outside 25 to 200
// is answered with a message and becomes "100%". Returns the text the box then holds.
std::optional<QString> checkViewRatioText(const QString& text, bool typed, tamion::Prompter& prompter);

} // namespace drenvik
