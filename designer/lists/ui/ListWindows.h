#pragma once

// The list windows that follow the design's link: the list manager opens afresh whenever a list is opened
// or made, and closes with the link; the design window's list commands reach it and list creation here.

#include "document/session/AppState.h"
#include "lists/ui/frmDataInput.h"

#include <QObject>
#include <QPointer>

namespace tamion {
class Prompter;
}

namespace drenvik {

class ListLink;
class ListPicker;

class ListWindows : public QObject {
    Q_OBJECT
public:
    // `postal` and `postalManager` are the lookup's service and the postal code manager window.
    ListWindows(AppState& state, ListLink& list, ListPicker& picker, DataInputActions postal,
                QObject* parent = nullptr);

    // "목록 관리(&l)...": closes an open list manager and shows it afresh (only while a list is linked).
    void showManager();
    // "새 목록(&N)...".
    void newList();
    frmDataInput* manager() const { return manager_; }

private:
    void closeManager(bool handBack);

    AppState& state_;
    ListLink& list_;
    ListPicker& picker_;
    DataInputActions actions_;
    QPointer<frmDataInput> manager_;
};

} // namespace drenvik
