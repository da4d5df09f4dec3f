#pragma once

#include <string>
#include <string_view>

#include "core/Forms.h"
#include "core/services/FileSystem.h"

namespace fd {

// Where a game's files are: its executable, and the folder that holds id1/ or baseq2/.
struct GameLocation {
    // The executable's path as the settings hold it (without ".exe" on Windows).
    std::string executable;
    // Ends with the separator; empty when nothing names a folder.
    std::string folder;
    // The game folder setting is filled in: its folder is checked for id1/ or baseq2/, and a
    // failed write of the start-up script names it.
    bool folderSet = false;
    // The game folder is not the executable's: the engine must be told where its files are.
    bool apart = false;
};

// The game's place from the Settings dialog: the game folder setting, or the executable's
// folder when that setting is empty, as before game folders existed.
GameLocation LocateGame(const SettingsForm& settings, bool quake2, char separator);

// The folder below the game folder that holds the game's own files: "id1" or "baseq2".
const char* BaseFolderName(bool quake2);

// Whether a game folder holds the game's base folder, id1/ or baseq2/.
bool HoldsBaseFolder(const std::string& folder, bool quake2, const FileSystem& files);

// "The folder <path> holds no id1 folder: choose the folder the game is installed in."
std::string NoBaseFolderMessage(const std::string& folder, bool quake2, char separator);

// A folder's path ending with exactly one separator; an empty one stays empty.
std::string WithOneTrailingSeparator(std::string_view folder, char separator);

// A folder's path as a program takes it: without a trailing separator, except for a root.
std::string WithoutTrailingSeparator(std::string_view folder, char separator);

}  // namespace fd
