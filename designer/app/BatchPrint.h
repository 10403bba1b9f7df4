#pragma once

// Printing a design's labels from the command line, with no window: drenvik --print DESIGN.ald [options].

namespace drenvik {

// True when the command line asks for a batch run (--print) or for the command line's help.
bool isBatchCommand(int argc, char* argv[]);

// Runs the batch and returns the exit status: 0 labels were produced, 1 nothing was printed, 2 bad usage.
int runBatchPrint(int argc, char* argv[]);

} // namespace drenvik
