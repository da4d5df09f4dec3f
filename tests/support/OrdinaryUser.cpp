/*
 * Runs test actions under another user id in a forked child that gives up root for good. The
 * child's text returns through a pipe; the parent reads it to the end, then collects the exit
 * status and turns a failure into an exception. The repeating loop uses no pipe and runs until it
 * is killed.
 */
#include "support/OrdinaryUser.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace fd::test {

namespace {

constexpr uid_t kUnprivileged = 65534;
constexpr uid_t kAnotherUser = 65533;

// The folder is changed by itself first because the iterator visits only what lies inside. lchown
// changes a symbolic link, not its target.
void handOver(const std::string& folder) {
    namespace fs = std::filesystem;
    ::lchown(folder.c_str(), kUnprivileged, kUnprivileged);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        ::lchown(entry.path().c_str(), kUnprivileged, kUnprivileged);
    }
}

bool become(uid_t user) {
    // The order matters: dropping groups and setting the group id need root, which setuid gives
    // away.
    return ::setgroups(0, nullptr) == 0 && ::setgid(user) == 0 && ::setuid(user) == 0 &&
           ::geteuid() == user;
}

// Takes over the descriptor; closing it is what lets the reader see the end.
void send(int fd, const std::string& text) {
    FILE* out = ::fdopen(fd, "w");
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
}

std::string receive(int fd) {
    FILE* in = ::fdopen(fd, "r");
    std::string text;
    char chunk[4096];
    while (const size_t n = std::fread(chunk, 1, sizeof chunk, in)) {
        text.append(chunk, n);
    }
    std::fclose(in);
    return text;
}

void waitFor(pid_t child, int& status) {
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

// The action in a child process of the user; what it returned comes back through a pipe.
std::string runAs(uid_t user, const std::function<std::string()>& action) {
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe to the unprivileged child");
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The child must never go back into the test runner, whatever happens.
        int status = 1;
        try {
            if (become(user)) {
                send(channel[1], action());
                status = 0;
            }
        } catch (...) {
        }
        ::_exit(status);
    }
    ::close(channel[1]);
    if (child < 0) {
        ::close(channel[0]);
        throw std::runtime_error("cannot start the unprivileged child");
    }
    // Read before waiting: a child whose text overfills the pipe would block while the parent
    // waited for its exit.
    const std::string result = receive(channel[0]);
    int status = 0;
    waitFor(child, status);
    // A failed change of user, an exception in the action and a fatal signal all end here.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the unprivileged child failed");
    }
    return result;
}

void requireRoot() {
    if (::geteuid() != 0) {
        throw std::runtime_error("only root can act as another user");
    }
}

}  // namespace

std::string AsOrdinaryUser(const std::string& folder, const std::function<std::string()>& action) {
    if (::geteuid() != 0) {
        return action();
    }
    handOver(folder);
    return runAs(kUnprivileged, action);
}

bool CanActAsAnotherUser() {
    return ::geteuid() == 0;
}

std::string AsAnotherUser(const std::function<std::string()>& action) {
    requireRoot();
    return runAs(kAnotherUser, action);
}

AnotherUsersLoop::AnotherUsersLoop(const std::function<void()>& step) {
    requireRoot();
    const pid_t child = ::fork();
    if (child == 0) {
        if (become(kAnotherUser)) {
            for (;;) {
                // Works on the child's copy of memory, so the test sees only outside effects such
                // as files.
                step();
            }
        }
        ::_exit(1);
    }
    if (child < 0) {
        // Throwing from the constructor means the destructor never runs, so kill never gets -1,
        // which would address every process it may signal.
        throw std::runtime_error("cannot start the other user's process");
    }
    process_ = child;
}

AnotherUsersLoop::~AnotherUsersLoop() {
    ::kill(process_, SIGKILL);
    int status = 0;
    waitFor(process_, status);
}

}  // namespace fd::test
