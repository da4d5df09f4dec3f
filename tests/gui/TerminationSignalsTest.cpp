/*
 * Checks that termination signals and Qt's own quit event both end in a call of the action handed
 * to a watcher object. The tests that fire one count the calls in a local variable which the
 * lambda holds by reference. Signals are raised for real in the test process, so the watcher has
 * to exist before the first raise.
 */
#include "gui/TerminationSignals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <csignal>

#include "gui/QuitRequests.h"

namespace fd::test {
namespace {

TEST(TerminationSignals, EachSignalRunsTheActionFromTheEventLoopNotFromTheHandler) {
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
        int runs = 0;
        gui::TerminationSignals watch([&runs] { ++runs; });
        ASSERT_TRUE(watch.active());
        std::raise(number);
        EXPECT_EQ(runs, 0) << "nothing runs inside the signal handler";
        EXPECT_TRUE(QTest::qWaitFor([&runs] { return runs > 0; }, 2000)) << number;
        // Two raises close together may be merged into one run, so the total has just a lower
        // bound: one run from the first raise and at least one from this pair.
        std::raise(number);
        std::raise(number);
        QTest::qWait(50);
        EXPECT_GE(runs, 2);
    }
}

TEST(TerminationSignals, OneAtATime) {
    gui::TerminationSignals first([] {});
    gui::TerminationSignals second([] {});
    EXPECT_TRUE(first.active());
    EXPECT_FALSE(second.active());
}

// The session manager's Die reaches the program as Qt's Quit event: the action takes it, and Qt
// closes no window of its own accord.
TEST(QuitRequests, QtsRequestToQuitRunsTheActionInsteadOfClosingTheWindows) {
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int runs = 0;
    gui::QuitRequests requests([&runs] { ++runs; });
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(window.isVisible());
    QEvent other(QEvent::ApplicationStateChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &other);
    QCoreApplication::sendEvent(&window, &quit);
    EXPECT_EQ(runs, 1) << "only a quit asked of the application";
}

}  // namespace
}  // namespace fd::test
