#pragma once

#include <string>

#include "core/Forms.h"

namespace fd {

// The launcher's own folder for configurations, settings and history lists:
// $XDG_DATA_HOME/fragdeck, by default ~/.local/share/fragdeck.
std::string FragdeckDataFolder();

// Game paths where a system installs games, and the data folder as configuration folder.
DefaultPaths PosixDefaultPaths();

// Creates the data folder as needed and makes it the current directory, so that an installed
// launcher never writes into whatever folder a desktop started it from.
bool EnterDataFolder();

}  // namespace fd
