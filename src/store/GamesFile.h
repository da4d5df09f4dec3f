#pragma once

#include <string>

#include "core/Forms.h"
#include "core/services/Services.h"

namespace fd {

inline constexpr const char* kGamesFileName = "GAMES.DEF";

// The game folders' file inside a folder, beside the settings file.
std::string GamesPath(const std::string& folder, const FileSystem& files);

// Writes the two game folder lines, Quake's then Quake II's, replacing the file. A file that
// cannot be written is left as it was and a message says why.
void SaveGameFolders(const Forms& forms, Services& services, const std::string& path);

// Reads the game folders into the dialog's controls; a missing line leaves its folder empty,
// the executable's own, as settings written before game folders existed had it. A file that
// cannot be read changes nothing, and a message says why.
void LoadGameFolders(Forms& forms, Services& services, const std::string& path);

}  // namespace fd
