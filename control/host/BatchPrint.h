#pragma once

// Printing a list file's entries on a stock of the control's template file, with no window:
// kestal-host --print FILE.kdb --stock NAME (--pdf OUT.pdf | --printer NAME) [--start N] [--copies N]
// [--down]

// True when the command line asks for a batch run.
bool isBatchPrint(int argc, char* argv[]);

// Runs it: 0 labels were produced, 1 nothing was printed, 2 bad usage; messages go to stderr.
int runBatchPrint(int argc, char* argv[]);
