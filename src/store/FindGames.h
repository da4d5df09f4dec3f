#pragma once

#include "core/Forms.h"
#include "core/services/Services.h"

namespace fd {

// Looks for engines and game folders in the background, then fills in the Settings dialog
// with what was found while the dialog is still being answered (the main window waits): a
// game with nothing found keeps its fields, and one whose fields the player changed meanwhile
// keeps the change. An engine found inside its game folder leaves the game folder field empty.
void FindGamesForSettings(Forms& forms, Services& services, const SearchPlaces& places);

// The Settings dialog's Find, shown only where there are places to look.
void ConnectFindButton(Forms& forms, Services& services, const SearchPlaces& places);

}  // namespace fd
