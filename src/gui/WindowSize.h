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

// Centres a window of our own over the window it is opened from, within that one's screen.
// Before its first showing the window's frame is not known: it is taken to be the opener's
// kind, and the client area is placed, which a window manager keeps where it is put.
void PlaceOver(QWidget& window, const QWidget& opener);

}  // namespace fd::gui
