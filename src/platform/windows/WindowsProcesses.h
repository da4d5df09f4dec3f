#pragma once

#include <functional>

#include "core/services/Processes.h"

namespace fd {

// Starts programs with CreateProcessW and lets them go at once: both handles are closed, so
// the launcher neither waits for a game nor keeps it referenced.
class WindowsProcesses : public Processes {
  public:
    StartResult start(const std::string& executable, const std::string& commandLine,
                      const std::string& workingDirectory, WindowState state) override;
    StartResult restartSelf(const std::string& workingDirectory) override;

    // Nothing is kept, so there is never a started program to collect.
    bool reapEnded() { return false; }
    void onStarted(std::function<void()>) {}
};

}  // namespace fd
