#pragma once

#include <QIcon>
#include <cstdint>

namespace fd::gui {

// A padlock, for a server that asks for a password.
QIcon LockIcon();
// A NetQuake player's shirt and trousers colours (top << 4 | bottom) as two swatches side by
// side; a null icon when the reply gives no colours.
QIcon ColourSwatches(int16_t colours);

}  // namespace fd::gui
