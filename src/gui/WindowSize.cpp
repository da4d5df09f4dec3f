#include "gui/WindowSize.h"

#include <QScreen>
#include <QWidget>

namespace fd::gui {

namespace {

// A title bar and the borders of a usual window manager.
const QSize kFrameRoom(16, 48);

}  // namespace

QSize FirstWindowSize(const QSize& wanted, const QSize& screenRoom) {
    return wanted.boundedTo(screenRoom - kFrameRoom);
}

void ResizeWithinScreen(QWidget& window, const QSize& wanted) {
    window.resize(FirstWindowSize(wanted, window.screen()->availableGeometry().size()));
}

}  // namespace fd::gui
