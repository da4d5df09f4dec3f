#pragma once

#include <string>
#include <vector>

#include "core/services/Processes.h"

namespace fd {

// The argv a started program gets: the executable's file name, blanks and all, then the other
// words of the command line split at blanks.
std::vector<std::string> ArgvFor(const std::string& executable, const std::string& commandLine);

// Starts programs detached: the launcher neither waits for them nor keeps a child behind.
// The window state means nothing here; a game picks its own window.
class PosixProcesses : public Processes {
  public:
    StartResult start(const std::string& executable, const std::string& commandLine,
                      const std::string& workingDirectory, WindowState state) override;
    StartResult restartSelf(const std::string& workingDirectory) override;
};

}  // namespace fd
