/*
 * Looks the password up in the settings on each call, keeping no copy here.
 */
#include "lists/ListSettings.h"

#include "settings/Settings.h"

namespace drenvik {

QString controlDataPassword() {
    return tamion::settingText(QStringLiteral("Kestal"), QStringLiteral("DataPassword"),
                               QStringLiteral("vorquix"));
}

} // namespace drenvik
