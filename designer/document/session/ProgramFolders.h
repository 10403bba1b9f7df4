#pragma once

// The program folder (AppFolder) and its shipped system files. Folder and file names are matched without
// regard to case, so "System", "system" and "SYSTEM" are the same folder.

#include "document/session/AppState.h"

namespace drenvik {

// $TAMION_HOME when set, else $XDG_DATA_HOME/Tamion; no trailing separator (a root stays "/").
QString resolveAppFolder();

// The data the build ships (System/WL.MDB, System/ZIP.MDB, Template/...): $TAMION_DATA_DIR when set, else
// share/tamion under the installed program's prefix, else the folder the build put them in.
QString shippedDataFolder();

// The help pages shipped with the program: "help" in the shipped data folder, read where they are installed.
QString helpFolder();

// The entry of `folder` named `name` in any case, or an empty text.
QString findEntryIgnoringCase(const QString& folder, const QString& name);

// Copies every shipped file that AppFolder lacks (System, Template and the pages the windows show), keeping
// the folder layout; existing files, in any case of their names, are never replaced. False when a copy
// failed.
bool installShippedData(const QString& appFolder, const QString& shippedFolder);

// The folder check: creates Data when missing; passes when System holds WL.MDB and ZIP.MDB. Remembers the
// paths of the three fixed templates. AppFolder must be set.
bool wlCheckFolders(AppState& state);

// The message shown when the check fails (then the program ends).
QString folderCheckFailedMessage();
inline const QString FolderCheckFailedTitle = QStringLiteral("프로그램 오류");

} // namespace drenvik
