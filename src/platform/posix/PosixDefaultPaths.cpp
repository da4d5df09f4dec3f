#include "platform/posix/PosixDefaultPaths.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/UserFolders.h"

namespace fd {

std::string FragdeckDataFolder() {
    const std::string base = UserDataHome();
    return base.empty() ? std::string() : base + "/fragdeck";
}

DefaultPaths PosixDefaultPaths() {
    return {"/usr/local/games/quake/quake", "/usr/local/games/quake2/quake2", FragdeckDataFolder(),
            "/usr/local/games/quake/"};
}

std::string EnterDataFolder() {
    const std::string start = PosixFileSystem().currentDirectory();
    const std::string folder = FragdeckDataFolder();
    std::string reason = "no home folder is known";
    if (!folder.empty()) {
        if (CreateFolders(folder) && ::chdir(folder.c_str()) == 0) {
            // Load Plug-in opens here; without it the launcher still works.
            CreateFolders(folder + "/plugins");
            return std::string();
        }
        reason = std::strerror(errno);
    }
    const std::string shown = folder.empty() ? "~/.local/share/fragdeck" : folder;
    return "Could not use the folder " + shown + ": " + reason + ". Fragdeck works in " + start +
           " this time.";
}

}  // namespace fd
