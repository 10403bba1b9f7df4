#pragma once

// Calls from the document layer out to the windows and to the list layer. Each is optional: an unset hook
// means that window or layer is not there (a test, or the launcher before the design window exists).

#include <QString>
#include <functional>

namespace drenvik {

struct DesignHooks {
    // The design window.
    std::function<void()> endTextEdit;      // close the text editing box so its text is in its object
    std::function<void()> clearDesign;      // forget the current object (the object list is already empty)
    std::function<void()> setDesign;        // rebuild the canvas from the model
    std::function<void()> refreshDataList;  // the field list
    std::function<void()> refreshDataState; // status bar panels and data buttons
    std::function<void(const QString&)> setCaption;  // the current main window's caption
    std::function<void(bool)> showModified;          // the caption's mark of unsaved changes
    std::function<void(const QString&)> setHelpText; // the status bar's help panel ("keyHelperSay")
    std::function<void()> showRecentMenu;            // rebuild the recent-files menu items

    // The stock catalogue: SelLabel(vChange) replaces the design's stock and returns true on OK.
    std::function<bool(int vChange)> selLabel;

    // The list layer: wlCloseList, and reopening the link of a design just read (given the design's path).
    // The reopen reports its own failures and leaves DataUsed false when the link cannot be opened.
    std::function<void()> closeList;
    std::function<void(const QString& designPath)> reopenLink;
};

template <typename Hook, typename... Args> void callHook(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

} // namespace drenvik
