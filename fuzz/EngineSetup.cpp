// The engine's set-up for the targets that open a database for every input.

#include <sqlite3.h>

// The engine's first bulk allocation for a connection's page cache is larger than a whole input here: under
// the sanitizer, mapping and faulting it in anew for every connection cost more than the reading. Pages are
// taken one by one instead; what the engine reads, checks and writes is the same.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    return 0;
}
