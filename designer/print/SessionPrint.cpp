/*
 * Gathers what a print run needs from the session into one context, and ties the job's record
 * range to the list's reset signal.
 */
#include "print/SessionPrint.h"

#include "document/session/AppState.h"
#include "document/session/StatusText.h"
#include "lists/ListLink.h"

namespace drenvik {

PrintRunContext printRunContext(AppState& state, const ListLink* list, tamion::Prompter& prompter) {
    PrintRunContext context{state.doc, {}, {}, prompter, {}, {}};
    // Without a linked design the list part stays empty; the preview reads a null recordset as
    // "not linked".
    if (list && state.doc.link.DataUsed) {
        context.list.recordset = list->ListRecordset();
        context.list.averyNames = list->AveryNames();
        context.list.database = list->ListDatabase();
    }
    context.display.showFieldData = state.ShowFieldData;
    context.display.viewScale = state.ViewScale;
    context.display.mmTwipsX = state.MmTwipsX;
    context.display.mmTwipsY = state.MmTwipsY;
    // The lambda refers to state, so the session must outlive the context.
    context.status = [&state](int stringNumber) { wlStatusText(state, 0, stringNumber); };
    return context;
}

void followListOpens(ListLink& list, PrintJob& job) {
    QObject::connect(&list, &ListLink::printRangeReset, &list, [&job] { job.resetRange(); });
}

} // namespace drenvik
