#pragma once

#include "core/Forms.h"

namespace fd {

// Moves the launched text of a history combo box to the top of its list, directly after
// "None"; a new text pushes the oldest entry out past the limit.
void MoveToHistoryTop(ControlModel& combo);

// The same for level, mod, misc, AddConfig and connect.
void UpdateHistoryLists(MainForm& main);

}  // namespace fd
