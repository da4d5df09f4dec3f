#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/services/Processes.h"
#include "platform/posix/ChildReaper.h"

namespace fd {

// The argv a started program gets: the executable's file name, blanks and all, the leading
// arguments as they are, then the other words of the command line split at blanks.
std::vector<std::string> ArgvFor(const std::string& executable,
                                 const std::vector<std::string>& leadingArguments,
                                 const std::string& commandLine);
std::vector<std::string> ArgvFor(const std::string& executable, const std::string& commandLine);

// Starts programs in their own sessions without waiting for them. They stay this process's
// children until they end, and reapEnded() collects them, so no zombie remains. The window
// state means nothing here; a game picks its own window.
class PosixProcesses : public Processes {
  public:
    using Processes::start;
    StartResult start(const std::string& executable,
                      const std::vector<std::string>& leadingArguments,
                      const std::string& commandLine, const std::string& workingDirectory,
                      WindowState state) override;
    StartResult restartSelf(const std::string& workingDirectory) override;

    // Never blocks; returns whether a started program still runs. The program calls it from its
    // event loop until it returns false, and it runs at every start as well.
    bool reapEnded();
    // Called after each start that left a program to reap.
    void onStarted(std::function<void()> started);

  private:
    StartResult startKept(const std::string& program, const std::vector<std::string>& argv,
                          const std::string& workingDirectory);

    ChildReaper children_;
    std::function<void()> started_;
};

}  // namespace fd
