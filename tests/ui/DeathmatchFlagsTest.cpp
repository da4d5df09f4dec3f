#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "ui/DeathmatchFlags.h"
#include "ui/UiFixture.h"

namespace fd::test {
namespace {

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
    int32_t& dflags() { return forms.dmflags.dflags; }
    std::string shown() { return box("dmflagsvar").simpleText(); }
};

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

TEST_F(DeathmatchFlags, EveryBoxAddsTheBitItsNameEndsIn) {
    for (const std::string& name : kBoxes) {
        box(name).setValue(1);
        EXPECT_EQ(dflags(), std::stoi(name.substr(6))) << name;
        box(name).setValue(0);
        EXPECT_EQ(dflags(), 0) << name;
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
        dflags() = c.value;
        ApplyDeathmatchFlags(forms, c.value);
        EXPECT_EQ(checked(), c.checked) << c.value;
        EXPECT_EQ(shown(), std::to_string(c.value));
        EXPECT_EQ(dflags(), c.value);
        EXPECT_EQ(forms.dmflags.tag(), "");
    }
}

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
