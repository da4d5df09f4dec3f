#pragma once

#include "core/Forms.h"
#include "core/services/Services.h"

namespace fd {

// Which executable a Browse button of the Settings dialog fills.
enum class GameExecutable { Quake, Quake2 };

// Asks for a game's executable; the field keeps its text when the player cancels.
void BrowseGameExecutable(Forms& forms, Services& services, GameExecutable game);

}  // namespace fd
