#pragma once

#include <string>

#include "core/services/FileSystem.h"

namespace fd {

constexpr const char* kFiltersFile = "FILTERS.DEF";

// The filters the player set above the server list, kept from one opening of the window to the
// next.
struct ServerFilters {
    std::string text;  // in the name, map, modification or a player's name
    bool hideEmpty = false;
    bool hideFull = false;
    bool thisGameOnly = false;
    bool mapInstalled = false;
    int pingAtMost = 0;  // milliseconds; 0 for no limit
    bool operator==(const ServerFilters& other) const;
    bool operator!=(const ServerFilters& other) const { return !(*this == other); }
};

// The highest ping limit the window offers.
constexpr int kMostPingLimit = 9999;

// FILTERS.DEF in the program's folder, CR LF lines: the text, then " 1 " or " 0 " for Hide
// empty, Hide full, This game only and Map installed here, then the ping limit. A missing file
// or line keeps the default; a line that does not read keeps its default too.
ServerFilters ReadFiltersFile(const FileSystem& files, const std::string& basedir);
WriteResult WriteFiltersFile(FileSystem& files, const std::string& basedir,
                             const ServerFilters& filters);

std::string FiltersFilePath(const FileSystem& files, const std::string& basedir);

}  // namespace fd
