#pragma once

#include <string>
#include <vector>

#include "core/Forms.h"
#include "core/services/FileSystem.h"

namespace fd {

// What the Run button would write and start now, or why it would stop.
struct LaunchPreview {
    // Non-empty: the message with which the launch would stop; nothing else is set.
    std::string refusal;
    // The command line as the game gets it: within the limit, with the script switch.
    std::string commandLine;
    // What the game gets right after its name, apart from the command line: its game folder.
    std::vector<std::string> leadingArguments;
    // The command line with the leading arguments, as the player reads it.
    std::string shownCommandLine;
    // The line before the cut, as the command-line file holds it; empty when nothing was cut.
    std::string wholeLine;
    std::string scriptPath;
    // The start-up script's bytes as the file holds them.
    std::string script;
};

// Built by the builders the launch uses, from the state as it is: the player-count bounds,
// the negative limits that read as "0" and the flag sums show in the texts but stay out of
// the windows, and nothing is written or started.
LaunchPreview PreviewLaunch(const Forms& forms, const FileSystem& files);

}  // namespace fd
