#pragma once

// kestal-host --help: every way to start the host, printed on stdout. The manual page is made from it.

// True when the command line asks for the help (--help or -h), whatever else it holds.
bool isHelpRequest(int argc, char* argv[]);

// Prints the help; returns the exit status 0.
int printHelp();
