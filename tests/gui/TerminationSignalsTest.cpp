#include "gui/TerminationSignals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <csignal>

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

}  // namespace
}  // namespace fd::test
