#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fd {

// Steam's list of its library folders, steamapps/libraryfolders.vdf: the "path" values, in the
// file's order, unescaped. A file that is no such list names none; at most kMostLibraries.
std::vector<std::string> SteamLibraryPaths(std::string_view vdf);

inline constexpr size_t kMostLibraries = 64;

}  // namespace fd
