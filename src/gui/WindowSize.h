#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace fd::gui {

// The first size of a window of our own: the size it asks for, within the room its screen
// leaves beside the window manager's frame, so that its buttons are never below the screen.
QSize FirstWindowSize(const QSize& wanted, const QSize& screenRoom);
void ResizeWithinScreen(QWidget& window, const QSize& wanted);

// Where a window's frame of the given size goes to be centred over another's frame, moved as
// little as keeps it within the screen's area (its top-left corner first when it is larger).
QPoint CentredOver(const QRect& over, const QSize& frame, const QRect& area);

}  // namespace fd::gui
