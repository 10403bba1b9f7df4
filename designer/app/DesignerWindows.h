#pragma once

#include <QtGlobal>

// The designer's windows: the launcher, the design window, the list and postal windows. They live in a library
// of their own that the program loads only when a window is needed (WindowsLibrary.h), so printing and postal
// searches from the command line never load the widgets' dependencies (the scanner library, the network, SVG).

// Runs the designer's windows until the last one closes; returns the exit status.
extern "C" Q_DECL_EXPORT int drenvikRunWindows(int argc, char* argv[]);
