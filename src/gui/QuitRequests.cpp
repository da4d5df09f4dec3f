/*
 * Filters the application object's events, runs the action on each Quit event and returns true, so
 * Qt does not handle that event itself.
 */
#include "gui/QuitRequests.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

namespace fd::gui {

QuitRequests::QuitRequests(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool QuitRequests::eventFilter(QObject* watched, QEvent* event) {
    if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit) {
        return false;
    }
    onQuit_();
    return true;
}

}  // namespace fd::gui
