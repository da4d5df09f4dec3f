#pragma once

#include <string>

#include "core/Forms.h"
#include "launch/LaunchState.h"

namespace fd {

// The start-up script's text, or why the launch must not go on.
struct StartupScript {
    // Every line ended by CR LF; the file adds one more line end.
    std::string text;
    // Negative limits set to "0" and the flag windows' recomputed sums.
    LaunchChanges changes;
    // A server password is written in it: the file is then for its owner's eyes only.
    bool holdsPassword = false;
    // Non-empty: the launch refuses with this message; text and changes are then empty.
    std::string problem;
};

// The console commands the game runs at start: server rules or the server to connect to,
// the player's script, difficulty, downloads, sound and music, the Warbands value, the loaded
// plug-in's commands, the flag windows' sums and the start map. Changes nothing itself.
StartupScript BuildStartupScript(const Forms& forms);

// The file's place below the game's directory part (empty or ending with the separator).
std::string StartupScriptPath(const std::string& gameFolder, bool quake2, char separator);

}  // namespace fd
