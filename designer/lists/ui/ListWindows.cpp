#include "lists/ui/ListWindows.h"

#include "document/session/BusyCursor.h"
#include "lists/ListCreation.h"
#include "lists/ListLink.h"

namespace drenvik {

ListWindows::ListWindows(AppState& state, ListLink& list, ListPicker& picker, DataInputActions postal,
                         QObject* parent)
    : QObject(parent), state_(state), list_(list), picker_(picker), actions_(std::move(postal)) {
    actions_.newList = [this] { newList(); };
    actions_.filterChanged = [this] { state_.setModified(true); }; // the filter is saved with the design
    actions_.openList = [this](const QString& path) {
        // The manager closes first: its records belong to the list being replaced.
        closeManager(true);
        QStringList used; // the design's field codes are checked only by the design window's command
        list_.wlOpenList(path, 0, used);
    };
    Session& session = state_.session();
    connect(&session, &Session::listManagerRequested, this, &ListWindows::showManager);
    connect(&session, &Session::newListRequested, this, &ListWindows::newList);
    connect(&list_, &ListLink::listOpened, this, [this] {
        closeManager(false); // its records belong to the list before
        showManager();
    });
    connect(&list_, &ListLink::listClosed, this, [this] { closeManager(false); });
}

void ListWindows::closeManager(bool handBack) {
    if (!manager_) return;
    frmDataInput* window = manager_;
    manager_ = nullptr;
    if (handBack)
        window->close();
    else
        window->discard();
}

void ListWindows::showManager() {
    if (!list_.link().DataUsed || !list_.ListRecordset()) return;
    BusyCursor busy;
    closeManager(true);
    auto* window = new frmDataInput(list_, picker_, actions_);
    connect(window, &frmDataInput::closed, &list_, &ListLink::wlRefreshDataState);
    if (!window->wlOpen()) {
        window->discard();
        return;
    }
    manager_ = window;
    window->show();
    window->raise();
    window->activateWindow();
}

void ListWindows::newList() {
    closeManager(true);
    wlNewList(state_, list_, picker_);
}

} // namespace drenvik
