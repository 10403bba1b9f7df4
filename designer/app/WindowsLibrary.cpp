#include "app/WindowsLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace drenvik {

namespace {

// Only the library beside the program itself is ever loaded: never one found through a search path.
std::filesystem::path windowsLibraryPath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return program.parent_path() / DRENVIK_WINDOWS_FROM_BIN / "drenvik-windows.so";
}

} // namespace

int runWindows(int argc, char* argv[]) {
    const std::filesystem::path library = windowsLibraryPath();
    if (library.empty()) {
        std::fputs("drenvik: cannot find its own program file to load its windows.\n", stderr);
        return EXIT_FAILURE;
    }
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "drenvik: cannot load its windows: %s\n", dlerror());
        return EXIT_FAILURE;
    }
    using Run = int (*)(int, char*[]);
    const auto run = reinterpret_cast<Run>(dlsym(handle, "drenvikRunWindows"));
    if (!run) {
        std::fprintf(stderr, "drenvik: %s has no windows to run.\n", library.c_str());
        return EXIT_FAILURE;
    }
    return run(argc, argv); // the library stays loaded until the program ends
}

} // namespace drenvik
