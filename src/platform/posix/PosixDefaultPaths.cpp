#include "platform/posix/PosixDefaultPaths.h"

#include <unistd.h>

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

bool EnterDataFolder() {
    const std::string folder = FragdeckDataFolder();
    return CreateFolders(folder) && ::chdir(folder.c_str()) == 0;
}

}  // namespace fd
