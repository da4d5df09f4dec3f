#pragma once

#include <string>

#include "core/Forms.h"
#include "launch/LaunchState.h"

namespace fd {

// The game's command line before the script switch, or why the launch must not go on.
struct CommandLine {
    std::string line;
    // The player-count bounds; the control takes them once the launch goes ahead.
    LaunchChanges changes;
    // Non-empty: the launch refuses with this message; line is then not to be used and
    // changes are empty.
    std::string problem;
};

// ".exe" for the Windows path style, nothing on POSIX.
std::string ExecutableSuffix(char separator);

// The command line for the launcher state: the executable's file name (base name and suffix,
// no folder, since the game starts in its own directory), then the modification, memory,
// server role, extra parameters and particles switches. Changes nothing itself.
CommandLine BuildCommandLine(const Forms& forms, const std::string& baseName,
                             const std::string& suffix);

}  // namespace fd
