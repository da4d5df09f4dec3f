#pragma once

#include <cstdint>
#include <vector>

#include "core/Forms.h"
#include "ui/FlagSum.h"

namespace fd {

// The fifteen boxes of the deathmatch flags window, largest bit first; bit 32 has none.
const std::vector<FlagBox>& DeathmatchBoxes();

// A box's click: adds or removes its bit from dflags and shows the sum, unless the window's
// Tag silences the boxes.
void OnDeathmatchBoxClick(DmflagsForm& window, const FlagBox& box);

// Shows value and sets the fifteen boxes to match it, leaving dflags alone.
void ApplyDeathmatchFlags(Forms& forms, int32_t value);

// The boxes, and the window's opening from the server frame and closing with OK.
void ConnectDeathmatchFlags(Forms& forms);

}  // namespace fd
