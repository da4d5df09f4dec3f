#pragma once

#include <QPoint>
#include <QSize>

#include "core/FormModel.h"

namespace fd::gui {

// Whether a control kind is drawn at all (menu items, timers and file dialogs are not).
bool IsDrawn(ControlKind kind);

// Whether a window has a fixed frame of its own: the dialogs and the About window.
bool IsFixedWindow(const FormModel& form);

// The room the form's controls are placed in, in pixels: its designed client area, and at
// least what its controls reach.
QSize ContentSize(const FormModel& form, int menuHeight);

// Where that room lies in the window's client area. A fixed window keeps a margin about its
// controls, so none of them touches its edge: the room moves right and down as far as a
// control would lie nearer than the margin to the left or top edge.
QPoint ContentOffset(const FormModel& form);

// The client area of the window around the room for its controls: for a fixed window with
// the margin to the right and below, and wide enough that a window manager shows its whole
// title.
QSize WindowClientSize(const FormModel& form, const QSize& content, int titleWidth);

}  // namespace fd::gui
