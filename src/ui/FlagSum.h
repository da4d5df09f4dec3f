#pragma once

#include <cstdint>
#include <vector>

#include "core/FormModel.h"

namespace fd {

// A check box that stands for one bit of a flag sum.
struct FlagBox {
    const char* name;
    int32_t bit;
};

// The sum after a box is checked (add) or unchecked. A restored sum may lie near the 32-bit
// limits; the result is held at the limit instead of wrapping round.
int32_t AddFlagBit(int32_t sum, int32_t bit, bool add);

// Sets the boxes, largest bit first, by taking a bit whenever the rest divided by it is
// exactly 1. Sums made of the boxes' own bits check exactly those boxes; anything else
// leaves some or all of them unchecked.
void CheckBoxesForSum(FormModel& form, const std::vector<FlagBox>& largestFirst, int32_t sum);

}  // namespace fd
