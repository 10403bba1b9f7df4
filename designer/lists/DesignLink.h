#pragma once

// Plugs the live link into the open design: the design file's reader reopens the link through it, the
// new-design command closes it, and the renderer reads the current record from it.

#include "document/AppState.h"
#include "render/RenderContext.h"

namespace drenvik {

class ListLink;
class ListRecordSource;

// `list` must be the link of `state.doc.link`; both outlive the hooks.
void plugListIntoDesign(AppState& state, ListLink& list);

// What the renderer reads of the link: the record, DataUsed, DBType and AveryNames (the run's counter and the
// data view are the caller's).
void applyLink(RenderData& data, const ListRecordSource& record);

} // namespace drenvik
