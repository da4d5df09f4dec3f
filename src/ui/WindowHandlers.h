#pragma once

#include "core/Forms.h"
#include "core/services/Services.h"

namespace fd {

// Binds the handlers of the main window (tabs, Game menu, multiplayer panel, Warbands boxes,
// browsing, Random map), of the Disable, Advanced, deathmatch flags and About windows with the
// buttons that open them, of the folder chooser, and of the splash. The Run button, the File
// menu and the plug-in buttons are bound by their own layers.
void ConnectWindowHandlers(Forms& forms, Services& services);

}  // namespace fd
