#include "lists/DesignLink.h"

#include "lists/ListLink.h"
#include "lists/ListRecordSource.h"
#include "lists/Relink.h"

namespace drenvik {

void plugListIntoDesign(AppState& state, ListLink& list) {
    Q_ASSERT(&list.link() == &state.doc.link);
    list.setAppFolder(state.AppFolder);
    state.hooks.reopenLink = [&list](const QString& designPath) { reopenLink(list, designPath); };
    state.hooks.closeList = [&list] { list.wlCloseList(); };
}

void applyLink(RenderData& data, const ListRecordSource& record) {
    const ListLink& list = record.list();
    data.record = &record;
    data.dataUsed = list.link().DataUsed;
    data.dbType = list.link().DBType;
    data.averyNames = list.AveryNames();
}

} // namespace drenvik
