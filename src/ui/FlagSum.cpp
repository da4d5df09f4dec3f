/*
 * Turns single box clicks into a sum, and a sum back into boxes by subtracting from the largest
 * bit down.
 */
#include "ui/FlagSum.h"

#include <algorithm>
#include <limits>

namespace fd {

int32_t AddFlagBit(int32_t sum, int32_t bit, bool add) {
    // Computed in 64 bits, so 2147483647 plus 1 is held at 2147483647.
    const int64_t wide = static_cast<int64_t>(sum) + (add ? bit : -static_cast<int64_t>(bit));
    const int64_t low = std::numeric_limits<int32_t>::min();
    const int64_t high = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(wide, low, high));
}

void CheckBoxesForSum(FormModel& form, const std::vector<FlagBox>& largestFirst, int32_t sum) {
    int32_t rest = sum;
    for (const FlagBox& box : largestFirst) {
        // With bits 4, 2 and 1, a sum of 5 takes 4, skips 2 and takes 1. No bit may be 0, as it
        // divides.
        const bool take = rest / box.bit == 1;
        form.control(box.name).setValue(take ? 1 : 0);
        if (take) {
            rest -= box.bit;
        }
    }
}

}  // namespace fd
