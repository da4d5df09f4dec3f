#include "platform/posix/ClockRandom.h"

#include <chrono>
#include <cstdint>

namespace fd {

void ClockRandom::seedFromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    engine_.seed(
        static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

// The top 53 bits scaled by 2^-53: never 1, which uniform_real_distribution can return.
double ClockRandom::next() {
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace fd
