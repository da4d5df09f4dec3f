#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace fd::test {

// What the Windows stand-in game found when it started; texts in UTF-8.
struct WindowsStandinRecord {
    std::string commandLine;
    std::string executable;
    std::string workingDirectory;
    bool windowStateGiven = false;
    int windowState = -1;    // SW_SHOWMAXIMIZED, SW_SHOWNORMAL, ...
    std::string scriptPath;  // "id1\FD.cfg", "baseq2\FD.cfg", or empty when it found none
    std::string script;      // the script's bytes as the game read them
};

// Copies the built stand-in into a folder under the given name (such as "Quake.exe").
bool InstallWindowsStandinGame(const std::string& folder, const std::string& name);

// Waits until the stand-in started in that working directory has written its record.
std::optional<WindowsStandinRecord> WaitForWindowsStandinRecord(
    const std::string& folder, std::chrono::milliseconds timeout = std::chrono::seconds(20));

}  // namespace fd::test
