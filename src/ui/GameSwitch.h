#pragma once

#include <cstdint>

#include "core/Forms.h"

namespace fd {

// Turns the interface between Quake (1) and Quake II (2): the Game menu, which controls are
// shown, and two captions. Values, texts, lists and the panel's enabled states stay as they
// are. Any other game changes nothing.
void SwitchGame(Forms& forms, int16_t game);

// The Game menu's two items.
void ConnectGameMenu(Forms& forms);

}  // namespace fd
