#include "gui/QtServices.h"

#include <QCoreApplication>

namespace fd::gui {

QtTimers::QtTimers() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // The handler may start the timer again; it must not lose its own function meanwhile.
        std::function<void()> tick = std::move(onTick_);
        onTick_ = nullptr;
        if (tick) {
            tick();
        }
    });
}

void QtTimers::startOnce(int milliseconds, std::function<void()> onTick) {
    onTick_ = std::move(onTick);
    timer_.start(milliseconds);
}

void QtTimers::stop() {
    timer_.stop();
    onTick_ = nullptr;
}

void QtTimers::runAfter(int milliseconds, std::function<void()> onTick) {
    QTimer::singleShot(milliseconds, QCoreApplication::instance(), std::move(onTick));
}

void QtQuit::quit() {
    QCoreApplication::exit(0);
}

}  // namespace fd::gui
