#include "platform/posix/ChildReaper.h"

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>

namespace fd {

namespace {

// True once the child is gone: reaped now, or by someone else (ECHILD, as when the launcher
// itself was started with SIGCHLD ignored).
bool ended(pid_t child) {
    pid_t result = 0;
    do {
        result = ::waitpid(child, nullptr, WNOHANG);
    } while (result < 0 && errno == EINTR);
    return result != 0;
}

}  // namespace

void ChildReaper::keep(pid_t child) {
    children_.push_back(child);
}

bool ChildReaper::reapEnded() {
    children_.erase(std::remove_if(children_.begin(), children_.end(), ended), children_.end());
    return !children_.empty();
}

}  // namespace fd
