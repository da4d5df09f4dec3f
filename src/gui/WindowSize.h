#pragma once

#include <QSize>

class QWidget;

namespace fd::gui {

// The first size of a window of our own: the size it asks for, within the room its screen
// leaves beside the window manager's frame, so that its buttons are never below the screen.
QSize FirstWindowSize(const QSize& wanted, const QSize& screenRoom);
void ResizeWithinScreen(QWidget& window, const QSize& wanted);

}  // namespace fd::gui
