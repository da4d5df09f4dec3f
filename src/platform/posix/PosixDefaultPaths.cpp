/*
 * Works out the launcher's data folder and where games are looked for, and makes the data folder
 * the current directory. Both functions that enter it note the starting folder first, because a
 * failure message names the folder the program stays in.
 */
#include "platform/posix/PosixDefaultPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/UserFolders.h"

namespace fd {

// Stays empty when no home is known; otherwise the result would be /fragdeck at the root.
std::string FragdeckDataFolder() {
    const std::string base = UserDataHome();
    return base.empty() ? std::string() : base + "/fragdeck";
}

std::vector<std::string> ProgramFolders() {
    std::vector<std::string> folders;
    const char* path = ::getenv("PATH");
    std::string rest = path != nullptr ? path : "";
    rest += ':';
    // The packages' games folder, where PATH often leaves it out.
    rest += "/usr/games";
    size_t start = 0;
    // With PATH "/bin::/bin" the text is "/bin::/bin:/usr/games" and the result /bin, /usr/games:
    // the empty entry and the repeat drop out. After the last entry start is one past the size,
    // which ends the loop.
    while (start <= rest.size()) {
        const size_t end = std::min(rest.find(':', start), rest.size());
        const std::string folder = rest.substr(start, end - start);
        // An empty or relative entry names wherever the program happens to be.
        const bool full = !folder.empty() && folder.front() == '/';
        if (full && std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(folder);
        }
        start = end + 1;
    }
    return folders;
}

DefaultPaths PosixDefaultPaths() {
    return {"/usr/local/games/quake/quake", "/usr/local/games/quake2/quake2", FragdeckDataFolder(),
            "/usr/local/games/quake/", SearchPlaces{HomeFolder(), ProgramFolders()}};
}

namespace {

std::string cannotUse(const std::string& folder, const std::string& start, const char* reason) {
    const std::string shown = folder.empty() ? "~/.local/share/fragdeck" : folder;
    return "Could not use the folder " + shown + ": " + reason + ". Fragdeck works in " + start +
           " this time.";
}

}  // namespace

std::string EnterDataFolder() {
    const std::string start = PosixFileSystem().currentDirectory();
    const std::string folder = FragdeckDataFolder();
    if (folder.empty()) {
        return cannotUse(folder, start, "no home folder is known");
    }
    if (CreateFolders(folder) && ::chdir(folder.c_str()) == 0) {
        // Load Plug-in opens here; without it the launcher still works.
        CreateFolders(folder + "/plugins");
        return std::string();
    }
    return cannotUse(folder, start, std::strerror(errno));
}

// stat follows links, so a link to a folder counts, while an ordinary file of that name does not.
bool DataFolderExists() {
    const std::string folder = FragdeckDataFolder();
    struct stat status {};
    return !folder.empty() && ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string EnterExistingDataFolder() {
    const std::string start = PosixFileSystem().currentDirectory();
    const std::string folder = FragdeckDataFolder();
    // With no home known the folder is empty; chdir refuses that, so this case ends in the message
    // too.
    if (::chdir(folder.c_str()) == 0) {
        return std::string();
    }
    return cannotUse(folder, start, std::strerror(errno));
}

}  // namespace fd
