// A library that says it was loaded: its constructor creates the file named by TAMION_LOADED_MARKER. Tests
// hand its path to places that must never load code, and check that the file never appears.
#include <stdio.h>
#include <stdlib.h>

__attribute__((constructor)) static void markLoaded(void) {
    const char* marker = getenv("TAMION_LOADED_MARKER");
    if (!marker) return;
    FILE* file = fopen(marker, "w");
    if (file) fclose(file);
}
