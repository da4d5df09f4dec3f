#pragma once

#include "core/Forms.h"
#include "core/services/Services.h"

namespace fd {

// Binds the plug-in handlers to their controls: the load, unload and About buttons, the About
// window's OK, the pool option buttons, the flag-window buttons and the flag windows' OK.
// The forms and the services' implementations must outlive the handlers.
void ConnectPluginHandlers(Forms& forms, Services& services);

}  // namespace fd
