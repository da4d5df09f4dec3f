#pragma once

#include "core/services/Processes.h"

namespace fd {

// Starts programs with CreateProcessW and lets them go at once: both handles are closed, so
// the launcher neither waits for a game nor keeps it referenced.
class WindowsProcesses : public Processes {
  public:
    StartResult start(const std::string& executable, const std::string& commandLine,
                      const std::string& workingDirectory, WindowState state) override;
    StartResult restartSelf(const std::string& workingDirectory) override;
};

}  // namespace fd
