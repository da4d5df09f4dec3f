/*
 * Finds the user's home, data and configuration folders from the environment, with fallbacks, and
 * creates folder paths. An empty string means that no folder was found, and CreateFolders refuses
 * it.
 */
#include "platform/posix/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace fd {

namespace {

std::string xdgFolder(const char* variable, const char* belowHome) {
    const char* value = std::getenv(variable);
    // A relative value is ignored like an unset one, as the XDG rules ask.
    if (value != nullptr && value[0] == '/') {
        return value;
    }
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + belowHome;
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

std::string UserDataHome() {
    return xdgFolder("XDG_DATA_HOME", "/.local/share");
}

std::string UserConfigHome() {
    return xdgFolder("XDG_CONFIG_HOME", "/.config");
}

bool CreateFolders(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    // Starting at 1 skips the root's slash: "/a/b/c" makes "/a" and "/a/b" here, and the last
    // folder after the loop.
    for (size_t end = path.find('/', 1); end != std::string::npos; end = path.find('/', end + 1)) {
        const std::string parent = path.substr(0, end);
        if (::mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    // EEXIST also comes from a plain file at this path, so the type is checked; a link to a folder
    // passes.
    if (!isFolder(path)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

}  // namespace fd
