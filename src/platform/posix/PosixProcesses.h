#pragma once

#include "core/services/Processes.h"

namespace fd {

// Starts programs detached: the launcher neither waits for them nor keeps a child behind.
// The window state means nothing here; a game picks its own window.
class PosixProcesses : public Processes {
  public:
    StartResult start(const std::string& executable, const std::string& commandLine,
                      const std::string& workingDirectory, WindowState state) override;
    StartResult restartSelf(const std::string& workingDirectory) override;
};

}  // namespace fd
