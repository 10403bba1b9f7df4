#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace tamion {

// $XDG_CONFIG_HOME/Tamion/Tamion.ini (or ~/.config/...): organization and application "Tamion", INI, all
// values text. Looked up on every call, so a test that points XDG_CONFIG_HOME elsewhere is obeyed.
QString settingsFilePath();
std::unique_ptr<QSettings> openSettings();

// The value of section/key as text, or `fallback` when the key is absent.
QString settingText(const QString& section, const QString& key, const QString& fallback = {});
void setSettingText(const QString& section, const QString& key, const QString& value);

} // namespace tamion
