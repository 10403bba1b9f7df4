#pragma once

// Harvesting the directory into a list file with no window, for scripts:
// kestal-host --harvest URL [--remove-duplicates] [--max-pages N] --save FILE.kdb

bool isBatchHarvest(int argc, char* argv[]);

// Runs it: 0 records were saved, 1 none were found (or the file could not be saved), 2 bad usage or an
// address outside the portal. The status texts go to stderr.
int runBatchHarvest(int argc, char* argv[]);
