#pragma once

// The program's one application state: the open design and the state every window shares beside it, and the
// session whose signals tell the windows what changed. Made once in main and passed by reference; a test
// makes its own.

#include "document/Model.h"
#include "document/ProgramName.h"
#include "document/session/Session.h"

#include <QString>
#include <array>
#include <memory>

namespace drenvik {

inline constexpr int RecentFileCount = 4;
using RecentFileList = std::array<QString, RecentFileCount>;

class AppState {
public:
    DesignDocument doc;

    QString DesignPath;    // full path of the design file
    QString DesignTitle;   // shown in captions
    bool Modified = false; // changed through setModified, so listeners hear of it
    QString AppFolder;     // the program folder, no trailing separator

    float ViewScale = 1;
    float PixelTwipsX = 15, PixelTwipsY = 15; // of the current output device, divided by ViewScale
    float MmTwipsX = 1440.0f / 25.4f, MmTwipsY = 1440.0f / 25.4f;
    qint16 ShadowOffset = 0;
    bool IsWin9x = false; // no such platform here; kept for text measuring
    bool ShowFieldData = false;
    RecentFileList RecentFiles;
    QString PrinterName; // the application's current printer; empty: the system's default

    // Defaults for new text objects (persisted under "View").
    QString wlDefaultFontName = QStringLiteral("바탕체");
    qint16 wlDefaultFontSize = 12;
    qint32 wlDefaultFontStyle = 0; // 2 bold, 4 italic, 8 underline, 16 strike-out
    Rgb wlDefaultFontColor = 0;

    // The three fixed template designs of the companion features, remembered by the folder check.
    QString PhoneComTemplate, PhoneManTemplate, LedrikTemplate;

    QString dataFolder() const;         // AppFolder + "/Data"
    QString untitledDesignPath() const; // AppFolder + "/Data/이름없음.ald"

    Session& session() const { return *session_; }
    void setModified(bool modified);

private:
    std::unique_ptr<Session> session_ = std::make_unique<Session>(); // kept when the state moves
};

inline const QString UntitledDesignTitle = QStringLiteral("이름없음.ald");

// The main window's caption: after a save "<title> - 타미온", after a read or a new design "<title>-타미온".
QString savedCaption(const QString& title);
QString openedCaption(const QString& title);

// ViewScale from the scale box's percent text.
void wlSetViewScale(AppState& state, const QString& text);

} // namespace drenvik
