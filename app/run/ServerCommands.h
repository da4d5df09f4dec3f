#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/services/BackgroundWork.h"
#include "core/services/Datagrams.h"
#include "core/services/FileSystem.h"
#include "servers/ServerRow.h"

namespace fd {

// --servers: the sources to refresh and the game; --query: the addresses to ask.
struct ServerRequest {
    ServerSources sources = kAllSources;
    ServerGame game = ServerGame::Unknown;
    std::vector<std::string> addresses;
};

struct ServerConsole {
    std::ostream& out;
    std::ostream& err;
    // Standard error is a terminal: a progress line is kept there while the refresh runs.
    bool progress = false;
};

// Refreshes the sources from the files in the folder (MASTERS.DEF, LAN.DEF, FAVOURITES.DEF,
// SERVLIST.DEF; missing ones, or all with no folder, mean their defaults; none is written) and
// prints one server a line in the list's default order. The masters' trouble and the files'
// bad lines go to standard error. Returns 0.
int RefreshServers(const ServerRequest& request, const FileSystem& files,
                   const std::string& basedir, Datagrams& datagrams, BackgroundWork& work,
                   const ServerConsole& console, uint64_t seed);

// Asks each address for its whole reply and prints it, a blank line between servers. An
// address without a port is asked on 26000 and 27910. Returns 0 when any answered, else 1.
int QueryServers(const ServerRequest& request, Datagrams& datagrams, const ServerConsole& console,
                 uint64_t seed);

}  // namespace fd
