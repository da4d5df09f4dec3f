/*
 * Runs each job on one of at most two pool threads, then posts its completion to the application
 * object's thread.
 */
#include "gui/QtBackgroundWork.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <utility>

namespace fd::gui {

QtBackgroundWork::QtBackgroundWork() {
    pool_.setMaxThreadCount(2);
}

QtBackgroundWork::~QtBackgroundWork() {
    pool_.waitForDone();
}

void QtBackgroundWork::run(std::function<void()> work, std::function<void()> done) {
    // The lambda is mutable so that done can be moved out of it rather than copied.
    pool_.start([work = std::move(work), done = std::move(done)]() mutable {
        work();
        // Dropped unrun when the event loop has ended first.
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(done),
                                  Qt::QueuedConnection);
    });
}

}  // namespace fd::gui
