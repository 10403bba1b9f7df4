#include "app/BatchPrint.h"
#include "app/FindZipCommand.h"
#include "app/WindowsLibrary.h"

// The command line's batch work runs here, with the cores alone; any window comes from the windows library.
int main(int argc, char* argv[]) {
    if (drenvik::isFindZipCommand(argc, argv)) return drenvik::runFindZip(argc, argv);
    if (drenvik::isBatchCommand(argc, argv)) return drenvik::runBatchPrint(argc, argv);
    return drenvik::runWindows(argc, argv);
}
