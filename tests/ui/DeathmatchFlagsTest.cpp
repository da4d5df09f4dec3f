/*
 * Checks the window whose check boxes each stand for one bit of a sum. Data runs both ways:
 * ticking a box changes dflags and the number shown, and ApplyDeathmatchFlags takes a number and
 * sets the boxes without touching dflags. The form's tag set to noclick cuts the first way. The
 * tests also hold the window's texts and layout, the upper limit of the sum, and its survival
 * through closing the window and switching games.
 */
#include <cstdint>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "ui/DeathmatchFlags.h"
#include "ui/UiFixture.h"

namespace fd::test {
namespace {

// Each name ends in its bit's value. The powers of two run from 1 to 32768 except 32, which has no
// box, so there are fifteen.
const std::vector<std::string> kBoxes = {"dmflag1",    "dmflag2",     "dmflag4",    "dmflag8",
                                         "dmflag16",   "dmflag64",    "dmflag128",  "dmflag256",
                                         "dmflag512",  "dmflag1024",  "dmflag2048", "dmflag4096",
                                         "dmflag8192", "dmflag16384", "dmflag32768"};

class DeathmatchFlags : public UiTest {
  protected:
    ControlModel& box(const std::string& name) { return forms.dmflags.control(name); }
    std::set<std::string> checked() {
        std::set<std::string> names;
        for (const std::string& name : kBoxes) {
            if (box(name).value() != 0) {
                names.insert(name);
            }
        }
        return names;
    }
    // Returned by reference so that a test can put a sum in place without clicking.
    int32_t& dflags() { return forms.dmflags.dflags; }
    std::string shown() { return box("dmflagsvar").simpleText(); }
};

// 1 + 4 + 16384 gives 16389, and clearing the box for 4 leaves 16385.
TEST_F(DeathmatchFlags, ClicksAddAndRemoveTheirBits) {
    box("dmflag1").setValue(1);
    box("dmflag4").setValue(1);
    box("dmflag16384").setValue(1);
    EXPECT_EQ(dflags(), 16389);
    EXPECT_EQ(shown(), "16389");
    box("dmflag4").setValue(0);
    EXPECT_EQ(dflags(), 16385);
    EXPECT_EQ(shown(), "16385");
}

struct BoxRow {
    const char* name;
    int16_t left, top, width;
    const char* caption;
    int32_t bit;
    const char* tooltip;
};

// What the player reads on each box and what ticking it sets, as the window's design lists them.
TEST_F(DeathmatchFlags, EveryBoxShowsItsCaptionAndTooltipAndSetsItsBit) {
    const BoxRow rows[] = {
        {"dmflag2", 120, 240, 2295, "No items", 2, "Disable all items in levels"},
        {"dmflag1", 120, 480, 2535, "No health", 1, "Disable health in levels"},
        {"dmflag2048", 120, 720, 2655, "No armor", 2048, "Disable armor in levels"},
        {"dmflag4", 120, 960, 4095, "Weapons stay", 4,
         "Weapons stay when picked up, like in coop mode"},
        {"dmflag8", 120, 1200, 4095, "No falling damage", 8, "Disable falling damage"},
        {"dmflag16", 120, 1440, 4095, "Instant use of powerups", 16,
         "Powerups are used when they are picked up"},
        {"dmflag64", 120, 1680, 2175, "Teams by player skin", 64,
         "Players with the same skin form a team"},
        {"dmflag128", 120, 1920, 2055, "Teams by playermodel", 128,
         "Players with the same model form a team"},
        {"dmflag256", 120, 2160, 2415, "No friendly fire", 256, "Disable friendly fire"},
        {"dmflag512", 120, 2400, 2295, "Spawn farthest", 512,
         "Respawn as far away to other players as possible "},
        {"dmflag1024", 120, 2640, 2295, "Force respawn", 1024,
         "Respawn even if no buttons are hit"},
        {"dmflag4096", 120, 2880, 2295, "Allow exit", 4096, "Allow players to exit the levels"},
        {"dmflag8192", 120, 3120, 2295, "Infinite ammo", 8192, "Unlimited ammo for all weapons"},
        {"dmflag16384", 2880, 240, 2295, "Quad drop", 16384,
         "If a player has Quad damage and dies he drops the quad damage like a backpack"},
        {"dmflag32768", 2880, 480, 2295, "Fixed FOV", 32768, "Fixed FOV(No Zoom)"},
    };
    ASSERT_EQ(std::size(rows), kBoxes.size());
    for (const BoxRow& row : rows) {
        SCOPED_TRACE(row.caption);
        ControlModel& b = box(row.name);
        EXPECT_EQ(b.caption(), row.caption);
        EXPECT_EQ(b.toolTip(), row.tooltip);
        EXPECT_EQ(b.container(), "frm_dmflags");
        EXPECT_EQ((std::vector<int>{b.left(), b.top(), b.width(), b.height()}),
                  (std::vector<int>{row.left, row.top, row.width, 195}));

        // Each row starts and ends with a sum of 0, so the sum after ticking is this box's bit
        // alone.
        b.setValue(1);
        EXPECT_EQ(dflags(), row.bit);
        EXPECT_EQ(shown(), std::to_string(row.bit));
        b.setValue(0);
        EXPECT_EQ(dflags(), 0);

        // The other direction: the number ticks exactly this box, and applying 0 clears it for the
        // next row.
        ApplyDeathmatchFlags(forms, row.bit);
        EXPECT_EQ(checked(), std::set<std::string>{row.name});
        ApplyDeathmatchFlags(forms, 0);
    }
}

TEST_F(DeathmatchFlags, NoclickTagSilencesTheBoxes) {
    forms.dmflags.setTag("noclick");
    box("dmflag2048").setValue(1);
    EXPECT_EQ(dflags(), 0);
    EXPECT_EQ(shown(), "0");
}

struct ApplyCase {
    int32_t value;
    std::set<std::string> checked;
};

// The expected sets show what a sum with 32 in it does: 48 is 32 + 16 and ticks nothing, not even
// the box for 16. 65535 ticks the boxes from 32768 down to 64, which make 65472, and the remaining
// 63 ticks none. 65503, the same without 32, ticks all fifteen. Numbers beyond the range, 65536
// and -2, tick none.
TEST_F(DeathmatchFlags, ApplyChecksTheBoxesOfTheSumWithoutRunningTheHandlers) {
    const std::set<std::string> all(kBoxes.begin(), kBoxes.end());
    const std::vector<ApplyCase> cases = {
        {2112, {"dmflag2048", "dmflag64"}},
        {48, {}},
        {65535 - 32, all},
        {65535,
         {"dmflag32768", "dmflag16384", "dmflag8192", "dmflag4096", "dmflag2048", "dmflag1024",
          "dmflag512", "dmflag256", "dmflag128", "dmflag64"}},
        {65536, {}},
        {1, {"dmflag1"}},
        {-2, {}},
    };
    for (const ApplyCase& c : cases) {
        // Preset so that a handler that runs would show: ticking a box would add its bit and the
        // sum would no longer equal the value.
        dflags() = c.value;
        ApplyDeathmatchFlags(forms, c.value);
        EXPECT_EQ(checked(), c.checked) << c.value;
        EXPECT_EQ(shown(), std::to_string(c.value));
        EXPECT_EQ(dflags(), c.value);
        // A tag left at noclick would keep later clicks from counting.
        EXPECT_EQ(forms.dmflags.tag(), "");
    }
}

// Adding 32768 to 2147482647 would pass the limit, so the sum is held at 2147483647. Clearing the
// box takes off the full 32768 and gives 2147450879, not the sum from before the tick.
TEST_F(DeathmatchFlags, SumStopsAtTheThirtyTwoBitLimit) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    dflags() = kMax - 1000;
    box("dmflag32768").setValue(1);
    EXPECT_EQ(dflags(), kMax);
    EXPECT_EQ(shown(), std::to_string(kMax));
    box("dmflag32768").setValue(0);
    EXPECT_EQ(dflags(), kMax - 32768);
}

TEST_F(DeathmatchFlags, WindowOpensFromTheServerFrameAndKeepsItsSumWhenClosed) {
    main("M_Quake2").click();
    main("mpgame").setValue(1);
    ASSERT_TRUE(main("com_dmflags").visible());
    ASSERT_TRUE(main("com_dmflags").enabled());
    main("com_dmflags").click();
    EXPECT_TRUE(forms.dmflags.visible());
    EXPECT_FALSE(forms.Fragdeck.enabled());
    // 4 + 2048 is the 2052 expected after the window is closed and the games are switched there
    // and back.
    box("dmflag4").setValue(1);
    box("dmflag2048").setValue(1);
    box("Command4").click();
    EXPECT_FALSE(forms.dmflags.visible());
    EXPECT_TRUE(forms.Fragdeck.enabled());
    main("M_Quake").click();
    EXPECT_FALSE(main("com_dmflags").visible());
    main("M_Quake2").click();
    EXPECT_EQ(dflags(), 2052);
    EXPECT_EQ(checked(), (std::set<std::string>{"dmflag4", "dmflag2048"}));
}

}  // namespace
}  // namespace fd::test
