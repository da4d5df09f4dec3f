#pragma once

#include "core/Forms.h"

namespace fd {

// The tab strip's click: shows the frame of the selected tab, puts defaults back into the
// fields the player emptied, and applies the Warbands tab's enabling.
void ShowSelectedTab(MainForm& main);

void ConnectTabStrip(MainForm& main);

}  // namespace fd
