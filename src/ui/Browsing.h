#pragma once

#include "core/Forms.h"
#include "core/services/Services.h"

namespace fd {

// BrowseMap: a map chosen anywhere is taken by its name when the game's maps folder, or the
// modification's, holds a file of that name; level gets the name without ".bsp".
void BrowseForMap(Forms& forms, Services& services);

// Command1: the same for an extra script, always in Quake's folder, into AddConfig.
void BrowseForScript(Forms& forms, Services& services);

// The two buttons; Random map reads the map catalogue and is connected with it.
void ConnectBrowsing(Forms& forms, Services& services);

}  // namespace fd
