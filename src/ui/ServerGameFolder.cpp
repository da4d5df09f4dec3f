/*
 * Finds the folder a game is launched from and, inside it, the folder of a named modification.
 */
#include "ui/ServerGameFolder.h"

#include "core/GameLocation.h"
#include "core/TextHelpers.h"

namespace fd {

std::string ServerGameFolder(const Forms& forms, const FileSystem& files, int16_t game) {
    return LocateGame(forms.Settings, game == 2, files.separator()).folder;
}

std::optional<std::string> FindModificationFolder(const FileSystem& files,
                                                  const std::string& gameFolder,
                                                  const std::string& name) {
    // An empty folder would list the current directory instead.
    if (gameFolder.empty() || name.empty()) {
        return std::nullopt;
    }
    for (const std::string& folder : files.listDirectories(gameFolder)) {
        // The folder's own spelling is returned, not the one asked for: "CTF" finds "ctf" and
        // gives "ctf". If several names differ only in case, the first one listed wins.
        if (EqualsIgnoreCase(folder, name)) {
            return folder;
        }
    }
    return std::nullopt;
}

}  // namespace fd
