#pragma once

#include <cstdint>
#include <vector>

#include "core/Forms.h"
#include "ui/FlagSum.h"

namespace fd {

// The ten option boxes of the Warbands tab, largest bit first.
const std::vector<FlagBox>& WarbandsBoxes();

// A box's click: adds or removes its bit from gctemp and shows the sum, unless the frame's
// Tag silences the boxes.
void OnWarbandsBoxClick(MainForm& main, const FlagBox& box);

// Shows value and sets the ten boxes to match it, leaving gctemp alone.
void ApplyWarbandsValue(Forms& forms, int32_t value);

// The tab is usable only for the Warbands modification under Quake; the boxes keep their marks.
void ApplyWarbandsEnabling(MainForm& main);

void ConnectWarbandsOptions(MainForm& main);

}  // namespace fd
