#pragma once

#include <string>
#include <vector>

#include "core/Forms.h"

namespace fd {

// The launcher's own folder for configurations, settings and history lists:
// $XDG_DATA_HOME/fragdeck, by default ~/.local/share/fragdeck.
std::string FragdeckDataFolder();

// The folders of $PATH that name a place from the root, then /usr/games, each once.
std::vector<std::string> ProgramFolders();

// Game paths where a system installs games, the data folder as configuration folder, and the
// home and program folders to look for engines and games in.
DefaultPaths PosixDefaultPaths();

// Creates the data folder and its plugins/ folder as needed and makes the data folder the
// current directory, so that an installed launcher never writes into whatever folder a desktop
// started it from. When the data folder cannot be used, the launcher stays in the folder it was
// started in and the answer is the message that tells the player so; empty when all went well.
std::string EnterDataFolder();

// Whether the data folder is there. A run that writes nothing creates no folder: without the
// data folder it has no settings to read.
bool DataFolderExists();

// Makes the existing data folder the current directory and creates nothing; the message when
// it cannot be entered, as EnterDataFolder gives it.
std::string EnterExistingDataFolder();

}  // namespace fd
