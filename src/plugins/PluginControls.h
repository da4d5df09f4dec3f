#pragma once

#include "core/Forms.h"

namespace fd {

// Runs when pool option button `number` (1..10) becomes chosen: every other pool option
// button of the same link group is cleared.
void ApplyOptionLink(Forms& forms, int number);

// A flag window (1 or 2) is shown over a disabled main window; its OK keeps every change.
void OpenFlagWindow(Forms& forms, int number);
void CloseFlagWindow(Forms& forms, int number);

}  // namespace fd
