/*
 * FirstWindowSize and CentredOver are plain arithmetic on sizes and rectangles; ResizeWithinScreen
 * and PlaceOver feed them from live widgets and apply the result.
 */
#include "gui/WindowSize.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace fd::gui {

namespace {

// A title bar and the borders of a usual window manager.
const QSize kFrameRoom(16, 48);

}  // namespace

QSize FirstWindowSize(const QSize& wanted, const QSize& screenRoom) {
    // A wish for 800 x 600 on a screen with 1024 x 600 free gives 800 x 552.
    return wanted.boundedTo(screenRoom - kFrameRoom);
}

void ResizeWithinScreen(QWidget& window, const QSize& wanted) {
    window.resize(FirstWindowSize(wanted, window.screen()->availableGeometry().size()));
}

QPoint CentredOver(const QRect& over, const QSize& frame, const QRect& area) {
    QRect placed(QPoint(), frame);
    placed.moveCenter(over.center());
    // QRect's right() is the last column inside, hence the + 1: in columns 0 to 1023 a frame 400
    // wide centred at left 800 moves to 624. Taking the maximum last lets the left edge win for a
    // frame that is too wide.
    const int x = std::max(area.left(), std::min(placed.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(placed.top(), area.bottom() + 1 - frame.height()));
    return QPoint(x, y);
}

void PlaceOver(QWidget& window, const QWidget& opener) {
    const QRect area = opener.screen()->availableGeometry();
    const QPoint inFrame = opener.geometry().topLeft() - opener.frameGeometry().topLeft();
    // The opener's frame less its client size is what the decorations add, and is lent to the new
    // window.
    const QSize frame = window.size() + opener.frameGeometry().size() - opener.size();
    const QPoint at = CentredOver(opener.frameGeometry(), frame, area);
    window.setGeometry(QRect(at + inFrame, window.size()));
}

}  // namespace fd::gui
