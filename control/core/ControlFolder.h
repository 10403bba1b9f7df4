#pragma once

// The control's own folder: its label template file and the DATA folder of its list files.

#include <QString>

namespace kestal {

// $KESTAL_HOME when set, else $XDG_DATA_HOME/Tamion/Kestal (usually ~/.local/share/Tamion/Kestal).
QString controlFolder();

// The shipped template file, compiled into the control.
inline const QString ShippedTemplateFile = QStringLiteral(":/kestal/kestal.alt");

// The template file of `folder`, copied from the shipped one first when the folder has none. Returns its path
// whether or not the copy worked (a missing file is reported when it is read).
QString installTemplateFile(const QString& folder);

// The password of the control's data files: the setting "Kestal"/"DataPassword".
QString controlDataPassword();

} // namespace kestal
