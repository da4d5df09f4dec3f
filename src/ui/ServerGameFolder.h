#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Forms.h"
#include "core/services/FileSystem.h"

namespace fd {

// The folder that holds a game's id1 or baseq2, as a launch of that game (1 Quake, 2 Quake II)
// uses it: its game folder, or its executable's folder when none is set; ending with the
// separator.
std::string ServerGameFolder(const Forms& forms, const FileSystem& files, int16_t game);

// The sub-folder of the game folder whose name matches, ignoring letter case, as the folder
// names itself; nothing when there is none.
std::optional<std::string> FindModificationFolder(const FileSystem& files,
                                                  const std::string& gameFolder,
                                                  const std::string& name);

}  // namespace fd
