/*
 * Draws numbers from the random source and checks their range, their spread and that the sequence
 * depends on the time of seeding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "platform/posix/ClockRandom.h"

namespace fd::test {
namespace {

std::vector<double> draw(ClockRandom& random, int count) {
    std::vector<double> numbers(count);
    std::generate(numbers.begin(), numbers.end(), [&] { return random.next(); });
    return numbers;
}

TEST(ClockRandomTest, NumbersLieInTheHalfOpenUnitRangeAndSpreadOverIt) {
    ClockRandom random;
    random.seedFromClock();
    const std::vector<double> numbers = draw(random, 20000);
    const auto [low, high] = std::minmax_element(numbers.begin(), numbers.end());
    EXPECT_GE(*low, 0.0);
    EXPECT_LT(*high, 1.0);
    EXPECT_LT(*low, 0.01);
    EXPECT_GT(*high, 0.99);
    double sum = 0;
    for (const double n : numbers) {
        sum += n;
    }
    // The mean of 20000 uniform draws strays by about 0.002, so 0.02 leaves ample room against
    // chance failures.
    EXPECT_NEAR(sum / numbers.size(), 0.5, 0.02);
}

TEST(ClockRandomTest, SeedingAtAnotherTimeGivesAnotherSequence) {
    ClockRandom first;
    ClockRandom second;
    first.seedFromClock();
    // The pause lets the clock move on, so that the two seeds can differ.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    second.seedFromClock();
    EXPECT_NE(draw(first, 4), draw(second, 4));
}

}  // namespace
}  // namespace fd::test
