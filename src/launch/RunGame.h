#pragma once

#include <string>

#include "core/Forms.h"
#include "core/services/Services.h"

namespace fd {

// The command line given to the system holds at most this many bytes before the script switch,
// so that the game's 136-byte limit keeps room for " +exec FD.cfg".
constexpr size_t kCommandLineLimit = 123;

// The Run button's action: checks the game path from the settings, makes the game's directory
// current, builds the command line and the start-up script, writes the command-line file when
// the settings ask for it and the script, shortens an overlong line with a message, starts the
// game maximized without waiting and updates the history lists.
//
// Every refusal and failure is told to the player in a message and stops the launch before
// anything more is written or started. Returns whether the launch completed; only then may the
// caller end the program when Settings.CloseFD is checked.
bool RunGame(Forms& forms, const Services& services);

// What the launch says when the executable named in the settings is not there.
std::string MissingExecutableMessage(const std::string& executable);

}  // namespace fd
