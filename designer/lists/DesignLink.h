#pragma once

// Plugs the live link into the open design's session: a design read reopens the link, the new-design
// command closes it, the session tells its listeners when the list opens, closes or moves, and the renderer
// reads the current record from it.

#include "document/session/AppState.h"
#include "render/RenderContext.h"

namespace drenvik {

class ListLink;
class ListRecordSource;

// `list` must be the link of `state.doc.link`; the connections end with either.
void plugListIntoDesign(AppState& state, ListLink& list);

// What the renderer reads of the link: the record, DataUsed, DBType and AveryNames (the run's counter and the
// data view are the caller's).
void applyLink(RenderData& data, const ListRecordSource& record);

} // namespace drenvik
