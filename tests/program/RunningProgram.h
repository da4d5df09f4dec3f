#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fd::test {

// The built program started as its own process with a home of its own, its standard error
// kept in a file.
class RunningProgram {
  public:
    RunningProgram(const std::string& home, const std::map<std::string, std::string>& env);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    pid_t pid() const { return pid_; }
    bool started() const { return pid_ > 0; }
    // Waits until the program handles the termination signals itself, which it does from
    // before its first window until it ends.
    bool waitUntilSignalsHandled(std::chrono::seconds timeout = std::chrono::seconds(20)) const;
    // Waits for the end; the exit code, or nothing when it did not exit by itself in time.
    std::optional<int> waitForExit(std::chrono::seconds timeout = std::chrono::seconds(20));
    std::string standardError() const;

  private:
    pid_t pid_ = -1;
    std::string errorFile_;
    bool reaped_ = false;
};

// Whether a process handles the signal itself, from /proc/<pid>/status.
bool HandlesSignal(pid_t pid, int signal);

// The processes of the built program other than the one given, with their working folders.
std::vector<pid_t> OtherInstances(pid_t known, const std::string& workingFolder);

}  // namespace fd::test
