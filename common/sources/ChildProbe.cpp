/*
 * Runs a function in a forked copy of the process and polls for its exit, so a crash or hang there
 * leaves the caller running.
 */
#include "sources/ChildProbe.h"

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tamion::sources {

bool probeInChild(const std::function<bool()>& probe, int timeoutSeconds) {
    const pid_t child = fork();
    if (child < 0) return probe(); // no child to spare: read in place
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be written twice.
    if (child == 0) _exit(probe() ? 0 : 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    // Pauses double from 200 microseconds to a cap of 20 ms: quick probes return promptly, long
    // ones cost little polling.
    for (auto wait = std::chrono::microseconds(200);;
         wait = std::min(wait * 2, std::chrono::microseconds(20000))) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0) return false;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Collects the killed child so that no zombie process remains.
            waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(wait);
    }
}

} // namespace tamion::sources
