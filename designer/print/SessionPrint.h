#pragma once

// The print run as the designer's windows and its batch printer start it: the run's context built from the
// session and its live list, in one place.

#include "print/PrintRun.h"

namespace drenvik {

class AppState;
class ListLink;

// The open design, the list's records when it is linked, the session's display flags and view scale; the
// status text goes to the session's help panel.
PrintRunContext printRunContext(AppState& state, const ListLink* list, tamion::Prompter& prompter);

// Keeps the job's record range in step with the link: every list opened switches the range off.
void followListOpens(ListLink& list, PrintJob& job);

} // namespace drenvik
