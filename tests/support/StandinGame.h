#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace fd::test {

// What the stand-in game found when it started.
struct StandinRecord {
    std::vector<std::string> argv;
    std::string workingDirectory;
    std::string blockedSignals;  // hexadecimal masks, as /proc/self/status shows them
    std::string ignoredSignals;
    long session = 0;
    std::vector<int> descriptors;  // open ones above 2, inherited from whoever started it
    std::string scriptPath;        // "id1/FD.cfg", "baseq2/FD.cfg", or empty when it found none
    std::string script;            // the script's bytes as the game read them
};

// The built stand-in game executable.
std::string StandinGamePath();

// Copies the stand-in into a folder under the given name (such as "quake"), executable.
bool InstallStandinGame(const std::string& folder, const std::string& name);

// Waits until the stand-in started in that working directory has written its record
// ("standin-record.txt"; delete it before a second start in the same folder).
std::optional<StandinRecord> WaitForStandinRecord(
    const std::string& folder, std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace fd::test
