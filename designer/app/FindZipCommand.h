#pragma once

namespace drenvik {

// drenvik --find-zip "주소": one postal code search for scripts, without a window.
bool isFindZipCommand(int argc, char* argv[]);

// Prints the entries the search finds, one per line (code, TAB, address), on standard output; the service's
// messages go to standard error. Exit status 0 when something was found, 1 otherwise.
int runFindZip(int argc, char* argv[]);

} // namespace drenvik
