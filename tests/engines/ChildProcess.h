#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace fd::test {

struct ChildSetup {
    std::string program;
    std::vector<std::string> arguments;  // after the program's own name
    std::string workingFolder;
    std::string home;        // the child's HOME; its environment holds only HOME and PATH
    std::string outputFile;  // standard output and standard error, created or emptied
};

// A program started for a test with a pipe on its standard input, stopped by its process id
// when it goes (also when the test fails), and killed by the kernel when the thread that started
// it ends (the test process dying, say).
class ChildProcess {
  public:
    // Throws std::runtime_error when the program cannot be started.
    explicit ChildProcess(const ChildSetup& setup);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // The exit status (128 + the signal's number when a signal ended it), or nothing when the
    // child still runs at the timeout.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    // Writes to the child's standard input; false once the child no longer reads it.
    bool writeInput(const std::string& bytes);
    // SIGTERM, then SIGKILL after a second; waits for the child. Does nothing once it ended.
    void stop();

  private:
    bool reap(int options);

    pid_t pid_ = -1;
    int input_ = -1;
    std::optional<int> status_;
};

}  // namespace fd::test
