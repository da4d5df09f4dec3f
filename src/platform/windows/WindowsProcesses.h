#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/services/Processes.h"

namespace fd {

// The command line with the leading arguments right after the executable's file name, each in
// double quotes where a program's start-up code would split it (a folder with blanks).
std::string WithLeadingArguments(const std::string& commandLine, const std::string& name,
                                 const std::vector<std::string>& leadingArguments);

// Starts programs with CreateProcessW and lets them go at once: both handles are closed, so
// the launcher neither waits for a game nor keeps it referenced.
class WindowsProcesses : public Processes {
  public:
    using Processes::start;
    StartResult start(const std::string& executable,
                      const std::vector<std::string>& leadingArguments,
                      const std::string& commandLine, const std::string& workingDirectory,
                      WindowState state) override;
    StartResult restartSelf(const std::string& workingDirectory) override;

    // Nothing is kept, so there is never a started program to collect.
    bool reapEnded() { return false; }
    void onStarted(std::function<void()>) {}
};

}  // namespace fd
