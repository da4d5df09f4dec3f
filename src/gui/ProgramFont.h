#pragma once

namespace fd::gui {

// The one font of every window: the windows were laid out for a narrow 8-point dialog font, so
// a face of its kind is preferred. Set once for the application, before any widget exists, so
// no window resolves a font of its own.
void UseProgramFont();

}  // namespace fd::gui
