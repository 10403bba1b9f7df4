/*
 * Reads and writes text settings through a QSettings object opened anew for each call, so callers
 * share only the file.
 */
#include "settings/Settings.h"

#include <QStandardPaths>

namespace tamion {

QString settingsFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tamion/Tamion.ini");
}

std::unique_ptr<QSettings> openSettings() {
    return std::make_unique<QSettings>(settingsFilePath(), QSettings::IniFormat);
}

QString settingText(const QString& section, const QString& key, const QString& fallback) {
    const auto settings = openSettings();
    const QVariant value = settings->value(section + u'/' + key);
    // Only an absent key yields the fallback; a key stored with an empty value comes back as empty
    // text.
    return value.isValid() ? value.toString() : fallback;
}

void setSettingText(const QString& section, const QString& key, const QString& value) {
    const auto settings = openSettings();
    settings->setValue(section + u'/' + key, value);
    settings->sync();
}

} // namespace tamion
