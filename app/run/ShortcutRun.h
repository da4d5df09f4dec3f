#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "lifecycle/Launcher.h"

namespace fd {

enum class RunMode { Launch, Print, DesktopEntry, Maps };

// What fragdeck-run is asked to do.
struct RunRequest {
    RunMode mode = RunMode::Launch;
    // A path, a name in the configuration folder, or "" or "-" for the default configuration
    // alone.
    std::string configuration;
};

// Exit statuses.
constexpr int kLaunched = 0;
constexpr int kLaunchStopped = 1;
// No settings yet, a configuration that cannot be opened, or a bad option.
constexpr int kCannotRun = 2;

inline constexpr const char* kNoSettingsMessage =
    "Fragdeck has no settings yet: start Fragdeck once and set the game paths.";

// The system's rule from an executable, its leading arguments and its command line to the argv
// the game gets.
using ArgvRule = std::function<std::vector<std::string>(const std::string& executable,
                                                        const std::vector<std::string>& leading,
                                                        const std::string& line)>;

struct RunOutput {
    std::ostream& out;  // what --print, --desktop-entry and --maps print
    ArgvRule argvFor;
    std::string program;  // this program's own path, for a desktop entry
};

// The program's start-up without windows, the configuration loaded as Load configuration loads
// it, then the Run button's launch, its preview or a desktop entry. Every message goes to the
// launcher's dialogs. --maps prints the catalogue of the configuration's game instead. Never writes
// the default configuration. Returns the exit status.
int RunShortcut(Launcher& launcher, const RunRequest& request, const RunOutput& output);

// Where a configuration named on the command line lies: a name without a folder is in the
// configuration folder, with ".fdc" added when it has no extension.
std::string ConfigurationPath(const std::string& configuration, const std::string& folder,
                              char separator);

}  // namespace fd
