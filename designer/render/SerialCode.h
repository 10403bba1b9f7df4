#pragma once

// A serial-number code of text markup, "{$fill,prefix,start,suffix,step,digits}", as its parts.

#include <QString>
#include <optional>

namespace drenvik {

enum class SerialFill { None = 0, Spaces = 1, Zeros = 2 };

// The widest number a serial code fills to.
inline constexpr int MaxSerialWidth = 255;

struct SerialCode {
    SerialFill fill = SerialFill::None;
    QString prefix;
    QString start; // a decimal number text
    QString suffix;
    qint64 step = 1;
    int digits = 0; // the length the number is filled to
    friend bool operator==(const SerialCode&, const SerialCode&) = default;
};

QString serialCodeText(const SerialCode& code);

// The parts of a whole serial code; nullopt when the text is not one (a fill, step or digit count that is not
// a whole number included).
std::optional<SerialCode> parseSerialCode(const QString& text);

// The start as a code keeps it (a whole number in full, a fraction in its shortest form); nullopt when the
// typed text is no finite number.
std::optional<QString> serialStartText(const QString& typed);

// Why a prefix or suffix cannot stand in a code (a comma or a closing brace would split it), empty when it
// can.
QString serialFixedTextFault(const QString& prefix, const QString& suffix);

} // namespace drenvik
