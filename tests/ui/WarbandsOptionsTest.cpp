/*
 * Checks how ten check boxes add up to one 32-bit sum, held in gctemp and shown as decimal text in
 * temp1var. Setting a box runs the bound handlers, which add or subtract its bit, while
 * ApplyWarbandsValue goes the other way and sets the boxes from a number. Both paths meet at the
 * tag of frm_warbands, where "noclick" mutes the handlers.
 */
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "ui/UiFixture.h"
#include "ui/WarbandsOptions.h"

namespace fd::test {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

const std::vector<std::string> kBoxes = {"sameclass", "monster",    "nolight",  "halfdamage",
                                         "details",   "changemode", "nochange", "pulsar",
                                         "keystone",  "beacon"};

class WarbandsOptions : public UiTest {
  protected:
    std::set<std::string> checked() {
        std::set<std::string> names;
        for (const std::string& name : kBoxes) {
            if (main(name).value() != 0) {
                names.insert(name);
            }
        }
        return names;
    }
    // A reference, so a test can seed the sum without touching a box or the shown text.
    int32_t& gctemp() { return forms.Fragdeck.gctemp; }
    std::string shown() { return main("temp1var").simpleText(); }
};

TEST_F(WarbandsOptions, ClicksAddAndRemoveTheirBits) {
    main("pulsar").setValue(1);
    main("beacon").setValue(1);
    EXPECT_EQ(gctemp(), 640);
    EXPECT_EQ(shown(), "640");
    main("pulsar").setValue(0);
    EXPECT_EQ(gctemp(), 512);
    EXPECT_EQ(shown(), "512");
}

TEST_F(WarbandsOptions, EachBoxCarriesItsOwnBit) {
    const std::vector<std::pair<std::string, int32_t>> bits = {
        {"sameclass", 1},   {"monster", 2},   {"nolight", 4},  {"halfdamage", 8}, {"details", 16},
        {"changemode", 32}, {"nochange", 64}, {"pulsar", 128}, {"keystone", 256}, {"beacon", 512}};
    for (const auto& [name, bit] : bits) {
        main(name).setValue(1);
        EXPECT_EQ(gctemp(), bit) << name;
        // Clearing the box returns the sum to 0, so the next pass sees its own bit alone.
        main(name).setValue(0);
        EXPECT_EQ(gctemp(), 0) << name;
    }
}

TEST_F(WarbandsOptions, NoclickTagSilencesTheBoxes) {
    main("frm_warbands").setTag("noclick");
    main("beacon").setValue(1);
    EXPECT_EQ(gctemp(), 0);
    EXPECT_EQ(shown(), "0");
}

struct ApplyCase {
    int32_t value;
    std::set<std::string> checked;
};

// 645 is 512 + 128 + 4 + 1, hence four boxes. Values below 0 or above 1023, the sum of all ten
// bits, check none, even -1 with every bit set, yet the text still shows them.
TEST_F(WarbandsOptions, ApplyChecksTheBoxesOfTheValueWithoutRunningTheHandlers) {
    const std::vector<ApplyCase> cases = {
        {645, {"beacon", "pulsar", "nolight", "sameclass"}},
        {2048, {}},
        {1023, {kBoxes.begin(), kBoxes.end()}},
        {1, {"sameclass"}},
        {0, {}},
        {-1, {}},
        {1024, {}},
        {kMin, {}},
    };
    for (const ApplyCase& c : cases) {
        // An arbitrary seed: a handler run during the apply would move it away from 7.
        gctemp() = 7;
        ApplyWarbandsValue(forms, c.value);
        EXPECT_EQ(checked(), c.checked) << c.value;
        EXPECT_EQ(shown(), std::to_string(c.value));
        EXPECT_EQ(gctemp(), 7) << c.value;
        EXPECT_EQ(main("frm_warbands").tag(), "");
    }
}

TEST_F(WarbandsOptions, ClicksAfterAnOutOfRangeValueAddToIt) {
    // Set by hand, because ApplyWarbandsValue leaves gctemp alone; the click then gives 2048 + 8.
    gctemp() = 2048;
    ApplyWarbandsValue(forms, 2048);
    main("halfdamage").setValue(1);
    EXPECT_EQ(gctemp(), 2056);
    EXPECT_EQ(shown(), "2056");
}

struct Saturation {
    int32_t start;
    const char* box;
    int16_t value;
    int32_t expected;
};

TEST_F(WarbandsOptions, SumsStopAtTheThirtyTwoBitLimits) {
    const std::vector<Saturation> cases = {
        {kMax - 100, "beacon", 1, kMax}, {kMax, "sameclass", 1, kMax},
        {kMax, "beacon", 0, kMax - 512}, {kMin + 100, "beacon", 0, kMin},
        {kMin, "sameclass", 0, kMin},    {kMin, "beacon", 1, kMin + 512},
    };
    for (const Saturation& c : cases) {
        // Puts the box in the opposite state while muted, so the later setValue is a real change
        // and this preparation leaves the sum alone.
        main("frm_warbands").setTag("noclick");
        main(c.box).setValue(c.value == 0 ? 1 : 0);
        main("frm_warbands").setTag("");
        gctemp() = c.start;
        main(c.box).setValue(c.value);
        EXPECT_EQ(gctemp(), c.expected) << c.start << " " << c.box;
        EXPECT_EQ(shown(), std::to_string(c.expected));
    }
}

// The bit is added arithmetically, not OR-ed: -5 + 8 is 3, whereas -5 | 8 would stay -5. kMin +
// 32767 less 32768 would fall one below the range, so it stops at kMin.
TEST(AddFlagBit, HoldsAtTheLimitsAndIsExactInside) {
    EXPECT_EQ(AddFlagBit(kMax, 32768, true), kMax);
    EXPECT_EQ(AddFlagBit(kMax - 32768, 32768, true), kMax);
    EXPECT_EQ(AddFlagBit(kMin, 1, false), kMin);
    EXPECT_EQ(AddFlagBit(kMin + 32767, 32768, false), kMin);
    EXPECT_EQ(AddFlagBit(-5, 8, true), 3);
    EXPECT_EQ(AddFlagBit(3, 8, false), -5);
}

}  // namespace
}  // namespace fd::test
