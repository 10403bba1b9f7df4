#pragma once

// The designer's settings in the "Tamion" store: every section and key with its default, in one table.

#include <QList>
#include <QString>

namespace drenvik {

struct SettingKey {
    QString section;
    QString key;
    QString defaultValue; // "{AppFolder}" stands for the program folder
};

namespace settings {
inline const QString RecentFile = QStringLiteral("RecentFile");         // "0".."3"
inline const QString RecentOpenFile = QStringLiteral("RecentOpenFile"); // "0", read only
inline const QString View = QStringLiteral("View");
inline const QString Print = QStringLiteral("print");
inline const QString DataForm = QStringLiteral("DataForm");
inline const QString PicturePath = QStringLiteral("PicturePath");
inline const QString Zip = QStringLiteral("Zip");
inline const QString Web = QStringLiteral("Web");     // the installation's addresses
inline const QString About = QStringLiteral("About"); // the about window's contact line
} // namespace settings

// Every key the designer reads, with its default.
const QList<SettingKey>& programSettingKeys();

// The stored text, or the key's default from the table (with AppFolder put in); empty for unknown keys.
QString programSetting(const QString& section, const QString& key, const QString& appFolder = {});
void setProgramSetting(const QString& section, const QString& key, const QString& value);

// The launcher's three web addresses and the about window's contact line.
QString postalServiceUrl();
QString productUrl();
QString shopUrl();
QString contactLine();

} // namespace drenvik
