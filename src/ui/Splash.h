#pragma once

#include "core/Forms.h"
#include "core/services/Timers.h"

namespace fd {

// Ends the splash: shows the main window, or the Settings dialog when the main window is
// disabled (a first start), then hides the splash and stops its timer. It acts only while the
// splash is shown, so a click and the timer's tick arriving together close it once. Start-up
// starts the timer with [&] { CloseSplash(forms, timers); }.
void CloseSplash(Forms& forms, Timers& timers);

// Clicks on the splash and its controls, and typed keys, end it.
void ConnectSplash(Forms& forms, Timers& timers);

}  // namespace fd
