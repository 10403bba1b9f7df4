/*
 * Ties a data list to the design. Requests to reopen or close the list go from the session to the
 * list, and news of opening, closing and record changes comes back; applyLink then copies the
 * link's state into the render data.
 */
#include "lists/DesignLink.h"

#include "lists/ListLink.h"
#include "lists/ListRecordSource.h"
#include "lists/Relink.h"

namespace drenvik {

void plugListIntoDesign(AppState& state, ListLink& list) {
    // The list has to work on the document's own link, not on a copy.
    Q_ASSERT(&list.link() == &state.doc.link);
    list.setAppFolder(state.AppFolder);
    Session& session = state.session();
    QObject::connect(&session, &Session::reopenLinkRequested, &list,
                     [&list](const QString& designPath) { reopenLink(list, designPath); });
    QObject::connect(&session, &Session::closeListRequested, &list, &ListLink::wlCloseList);
    QObject::connect(&list, &ListLink::listOpened, &session, &Session::listOpened);
    QObject::connect(&list, &ListLink::listClosed, &session, &Session::listClosed);
    QObject::connect(&list, &ListLink::currentRecordChanged, &session, &Session::currentRecordChanged);
}

void applyLink(RenderData& data, const ListRecordSource& record) {
    const ListLink& list = record.list();
    // Only the address is kept, so the record must outlive its use through data.
    data.record = &record;
    data.dataUsed = list.link().DataUsed;
    data.dbType = list.link().DBType;
    data.averyNames = list.AveryNames();
}

} // namespace drenvik
