#pragma once

#include <QString>

namespace drenvik {

// The password of the control's data files (.kdb): the setting "Kestal"/"DataPassword" of the program's
// settings. It only ever goes to the engine; nothing shows, logs or stores it.
QString controlDataPassword();

} // namespace drenvik
