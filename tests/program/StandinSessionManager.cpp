#include "StandinSessionManager.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

extern char** environ;

namespace fd::test {

StandinSessionManager::StandinSessionManager() {
    int in[2];
    int out[2];
    // Without O_CLOEXEC other children of the test would inherit the writing end, and the manager
    // would not see the end of its input when the destructor closes it. The copies that dup2 makes
    // as descriptors 0 and 1 do not carry the flag and stay open.
    if (::pipe2(in, O_CLOEXEC) != 0) {
        return;
    }
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::string program = FRAGDECK_STANDIN_SESSION_MANAGER;
    char* argv[] = {program.data(), nullptr};
    if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    commands_ = in[1];
    reports_ = out[0];
    const std::string first = pid_ > 0 ? nextLine(std::chrono::seconds(10)) : std::string();
    if (first.rfind("address ", 0) == 0) {
        address_ = first.substr(8);
    }
}

StandinSessionManager::~StandinSessionManager() {
    // The end of its input ends it, and it removes its socket then.
    if (commands_ >= 0) {
        ::close(commands_);
    }
    if (pid_ > 0) {
        int status = 0;
        for (int i = 0; i < 200 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A child that waitpid has not collected still answers to signal 0. That is one that did
        // not end within about 2 seconds (200 times 10 ms).
        if (::kill(pid_, 0) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    if (reports_ >= 0) {
        ::close(reports_);
    }
}

bool StandinSessionManager::send(const std::string& command) {
    const std::string line = command + "\n";
    // A manager that has ended must fail the test, not end the test program with SIGPIPE.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &pipe, &before);
    const bool sent = commands_ >= 0 && ::write(commands_, line.data(), line.size()) ==
                                            static_cast<ssize_t>(line.size());
    const timespec now{0, 0};
    // A SIGPIPE raised by the write is pending while blocked. It has to be taken here, before the
    // old mask returns, or it would be delivered then. The zero timeout makes this return at once
    // when there is none.
    while (sigtimedwait(&pipe, nullptr, &now) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return sent;
}

bool StandinSessionManager::expect(const std::string& report, std::chrono::seconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(
            end - std::chrono::steady_clock::now());
        // The cast cuts off fractions, so 0.4 seconds left becomes 0 and is raised to 1. The whole
        // wait can therefore run up to a second over.
        const std::string line = nextLine(std::max(left, std::chrono::seconds(1)));
        if (line == report) {
            return true;
        }
        // nextLine() gives an empty string on a timeout and at the end of the pipe, so an empty
        // report line would also end the wait.
        if (line.empty()) {
            return false;
        }
    }
    return false;
}

std::string StandinSessionManager::nextLine(std::chrono::seconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // One read can bring several lines or part of one. From "a\nb" the call returns "a" and keeps
    // "b" in pending_ for the next call, which reads on only if no full line is waiting.
    while (pending_.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd watched{reports_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&watched, 1, static_cast<int>(left.count())) <= 0) {
            return {};
        }
        char chunk[256];
        const ssize_t n = ::read(reports_, chunk, sizeof chunk);
        if (n <= 0) {
            return {};
        }
        pending_.append(chunk, static_cast<size_t>(n));
    }
    const size_t at = pending_.find('\n');
    const std::string line = pending_.substr(0, at);
    pending_.erase(0, at + 1);
    transcript_ += line + "\n";
    return line;
}

}  // namespace fd::test
