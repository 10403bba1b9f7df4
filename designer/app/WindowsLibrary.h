#pragma once

namespace drenvik {

// Loads the designer's windows (DesignerWindows.h) from the program's library folder, found relative to the
// program's own file as the installed and the build tree both place it, and runs them. When the library cannot
// be loaded, says why on stderr and returns a failure status.
int runWindows(int argc, char* argv[]);

} // namespace drenvik
