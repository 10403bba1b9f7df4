#pragma once

#include <functional>

namespace tamion::sources {

// Some parsers of other projects read out of bounds or crash on damaged files. The probe runs the parser once
// in a forked child process: true when it finished and returned true; false when it returned false, crashed
// or ran past `timeoutSeconds` (then it is killed). The probe must use plain C calls only (no Qt, no throws).
bool probeInChild(const std::function<bool()>& probe, int timeoutSeconds = 120);

} // namespace tamion::sources
