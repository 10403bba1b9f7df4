#pragma once

#include <QString>

namespace drenvik {

// The program's name: the title of its messages and part of its captions.
inline const QString ProgramName = QStringLiteral("타미온");

} // namespace drenvik
