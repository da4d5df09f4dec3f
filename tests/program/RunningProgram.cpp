/*
 * Starts the built program with a hand-made environment and follows it by polling, through waitpid
 * for the exit and through /proc for its signal handlers. The constructor leaves either a valid
 * pid or -1, and started() tells which. waitForExit sets reaped_ when it collects the child, and
 * this keeps the destructor from signalling a pid that the system may have given away since. The
 * free functions read only /proc, so they also work for processes that are not children of the
 * test.
 */
#include "RunningProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/TempFolder.h"

extern char** environ;

namespace fd::test {

namespace {

// Later entries replace earlier ones: extra wins over the kept variables, and those win over HOME
// and PATH. Nothing else of the test's own environment reaches the program.
std::vector<std::string> environmentWith(const std::string& home,
                                         const std::map<std::string, std::string>& extra) {
    std::map<std::string, std::string> env = {{"HOME", home}, {"PATH", "/usr/bin:/bin"}};
    for (const char* keep : {"DISPLAY", "LANG"}) {
        if (const char* value = std::getenv(keep)) {
            env[keep] = value;
        }
    }
    for (const auto& [name, value] : extra) {
        env[name] = value;
    }
    std::vector<std::string> lines;
    for (const auto& [name, value] : env) {
        lines.push_back(name + "=" + value);
    }
    return lines;
}

}  // namespace

RunningProgram::RunningProgram(const std::string& home,
                               const std::map<std::string, std::string>& env)
    : errorFile_(home + "/stderr.txt") {
    std::vector<std::string> lines = environmentWith(home, env);
    std::vector<char*> envp;
    // envp points into the strings of lines, hence the loop by reference. lines must stay
    // unchanged until posix_spawn has returned.
    for (std::string& line : lines) {
        envp.push_back(line.data());
    }
    envp.push_back(nullptr);
    std::string program = FRAGDECK_PROGRAM;
    char* argv[] = {program.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile_.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
}

RunningProgram::~RunningProgram() {
    if (started() && !reaped_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

// A pid without a /proc entry counts as not handling the signal, so a program that died early
// gives false only when the whole timeout is over.
bool RunningProgram::waitUntilSignalsHandled(std::chrono::seconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (HandlesSignal(pid_, SIGTERM)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::optional<int> RunningProgram::waitForExit(std::chrono::seconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        // With WNOHANG the call returns 0 while the child still runs, so only an ended child gives
        // its pid here.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            reaped_ = true;
            // An end by signal is told the way shells do it: SIGKILL, number 9, gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

std::string RunningProgram::standardError() const {
    return ReadWhole(errorFile_);
}

bool HandlesSignal(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0) {
            // The mask is hexadecimal, with signal n at bit n - 1. SIGTERM is 15, so it is caught
            // when bit 14 (0x4000) is set. The label takes 7 characters, and stoull skips the
            // white space after it.
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            return (mask >> (signal - 1)) & 1;
        }
    }
    return false;
}

std::vector<pid_t> OtherInstances(pid_t known, const std::string& workingFolder) {
    namespace fs = std::filesystem;
    const fs::path program = fs::canonical(FRAGDECK_PROGRAM);
    std::vector<pid_t> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // The digit test must come first, since std::stoi throws on names such as "self".
        if (name.find_first_not_of("0123456789") != std::string::npos || std::stoi(name) == known) {
            continue;
        }
        std::error_code error;
        const fs::path exe = fs::read_symlink(entry.path() / "exe", error);
        const fs::path cwd = fs::read_symlink(entry.path() / "cwd", error);
        // When only the exe link cannot be read, the second call resets error, but exe is then
        // empty and does not equal program. The cwd link holds a resolved path, so workingFolder
        // must be given without symbolic links or a trailing slash.
        if (!error && exe == program && cwd == fs::path(workingFolder)) {
            found.push_back(std::stoi(name));
        }
    }
    return found;
}

}  // namespace fd::test
