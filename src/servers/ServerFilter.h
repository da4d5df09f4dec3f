#pragma once

#include <functional>
#include <string>
#include <vector>

#include "servers/ServerList.h"
#include "servers/ServerRow.h"
#include "servers/ServerSort.h"

namespace fd {

// What the player asked to see. A row with no good reply yet has nothing to judge, so any of
// the filters on its reply (text, empty, full, ping, map) hides it.
struct ServerFilter {
    ServerSources sources = kAllSources;  // rows named by any of these
    std::string text;        // in the name, map, modification or a player's name; ASCII case
                             // ignored; blanks around it ignored
    bool hideEmpty = false;  // no human player (bots alone leave a server empty)
    bool hideFull = false;   // players (bots included) at max players
    int pingAtMost = 0;      // milliseconds; 0 for no limit
    ServerGame game = ServerGame::Unknown;  // Unknown: every game
    bool mapInstalled = false;              // the caller's check must say yes
};

// Whether the server's modification and map are in the player's game folders: the map
// catalogue lives elsewhere, so the caller gives the check. Asked only of rows with a reply.
using MapInstalledCheck = std::function<bool(const ServerRow&)>;

bool Shows(const ServerRow& row, const ServerFilter& filter, const MapInstalledCheck& installed);
// The rows the filter shows, in the order asked.
std::vector<RowId> ShownRows(const ServerList& list, const ServerFilter& filter, SortOrder order,
                             const MapInstalledCheck& installed);

}  // namespace fd
