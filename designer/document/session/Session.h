#pragma once

// What happens to the open design and its list, told to every window and layer that listens: the design
// window, the list manager, the preview and the print dialog each connect what they follow.

#include <QObject>
#include <QString>

namespace drenvik {

class Session : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // An open text editing box puts its text into its object (before a save, a read or a tool change).
    void editsCommitRequested();
    // The design's objects are gone: windows forget their current object and selection.
    void designCleared();
    // A design was read or made, or its stock changed: windows rebuild from the model.
    void designReplaced();
    void modifiedChanged(bool modified);
    // The main window's caption.
    void captionChanged(const QString& caption);
    // The design window's help panel.
    void helpTextChanged(const QString& text);
    void recentFilesChanged();
    // The design's link changed: field lists and link status panels show it again.
    void fieldListChanged();
    void dataStateChanged();

    // The list layer acts on these: close the live list (a new design), reopen the link of a design just
    // read (from its path). A reopen reports its own failures and leaves DataUsed false when it fails.
    void closeListRequested();
    void reopenLinkRequested(const QString& designPath);
    // The design window's commands "새 목록(&N)..." and "목록 관리(&l)...", for the list windows.
    void newListRequested();
    void listManagerRequested();
    // The live list, as the list layer reports it.
    void listOpened();
    void listClosed();
    void currentRecordChanged();
};

} // namespace drenvik
