/*
 * Checks what selecting a tab of the main window does: it shows that tab's parts and hides the
 * others, refills certain emptied fields, and enables or disables the Warbands controls. Tests
 * prepare fields or the game number, call selectTab and read the controls back. These effects
 * happen at the moment of selection, so changes made afterwards count only once the tab is
 * selected again.
 */
#include <set>
#include <string>
#include <vector>

#include "ui/UiFixture.h"

namespace fd::test {
namespace {

// The three plugin buttons are listed beside their frame because their visibility is checked
// separately from it.
const std::vector<std::string> kTabParts = {"frm_general",  "frm_gametype", "frm_Misc",
                                            "frm_warbands", "frm_Plugin",   "LoadPlug",
                                            "unloadplugin", "b_aboutplug"};

struct TabCase {
    int index;
    std::set<std::string> shown;
};

class TabSelection : public UiTest {
  protected:
    std::set<std::string> shownParts() {
        std::set<std::string> shown;
        for (const std::string& name : kTabParts) {
            if (main(name).visible()) {
                shown.insert(name);
            }
        }
        return shown;
    }
};

TEST_F(TabSelection, ShowsOnlyTheSelectedTabsFrame) {
    // Tab 4 comes first and again later, so its four parts must appear, vanish and return. Index 7
    // matches none of the tabs and must leave all parts hidden.
    const std::vector<TabCase> cases = {
        {4, {"frm_Plugin", "LoadPlug", "unloadplugin", "b_aboutplug"}},
        {0, {"frm_general"}},
        {1, {"frm_gametype"}},
        {2, {"frm_Misc"}},
        {3, {"frm_warbands"}},
        {4, {"frm_Plugin", "LoadPlug", "unloadplugin", "b_aboutplug"}},
        {7, {}},
    };
    for (const TabCase& c : cases) {
        selectTab(c.index);
        EXPECT_EQ(shownParts(), c.shown) << "tab " << c.index;
    }
}

TEST_F(TabSelection, PluginTabLeavesTheButtonsEnabledStates) {
    // The tab only shows the buttons; LoadPlug alone is enabled, before any plugin is loaded.
    selectTab(4);
    EXPECT_TRUE(main("LoadPlug").enabled());
    EXPECT_FALSE(main("unloadplugin").enabled());
    EXPECT_FALSE(main("b_aboutplug").enabled());
}

struct Refill {
    int tab;
    const char* control;
    const char* filled;
};

TEST_F(TabSelection, RefillsEmptiedFieldsAndKeepsBlanksAndOtherTexts) {
    const std::vector<Refill> refills = {
        {1, "con_pass", "None"},  {1, "teamplay", "None"},  {1, "dm", "1"},
        {1, "timelimit", "None"}, {1, "fraglimit", "None"}, {1, "gametype", "deathmatch"},
        {2, "misc", "None"},      {2, "skill", "1"},        {2, "AddConfig", "None"},
    };
    for (const Refill& r : refills) {
        main(r.control).setText("");
    }
    // The General tab must refill nothing, so the fields are still empty when the next two tabs
    // are selected.
    selectTab(0);
    for (const Refill& r : refills) {
        EXPECT_EQ(main(r.control).text(), "") << "General refills " << r.control;
    }
    // Both tabs are selected before reading, because the list mixes fields of the two.
    selectTab(1);
    selectTab(2);
    for (const Refill& r : refills) {
        EXPECT_EQ(main(r.control).text(), r.filled) << r.control;
    }
    // Only a truly empty text is refilled. One or two blanks count as content and stay, like the
    // "7".
    for (const char* kept : {" ", "  ", "7"}) {
        for (const Refill& r : refills) {
            main(r.control).setText(kept);
        }
        selectTab(1);
        selectTab(2);
        for (const Refill& r : refills) {
            EXPECT_EQ(main(r.control).text(), kept) << r.control;
        }
    }
}

TEST_F(TabSelection, GameTypeRefillsOnlyItsOwnFields) {
    main("dm").setText("");
    main("skill").setText("");
    selectTab(1);
    EXPECT_EQ(main("dm").text(), "1");
    EXPECT_EQ(main("skill").text(), "");
}

// The frame is listed with its controls because all of them must share one enabled state.
const std::vector<std::string> kWarbandsControls = {
    "frm_warbands",
    "sameclass",
    "monster",
    "nolight",
    "halfdamage",
    "details",
    "changemode",
    "nochange",
    "pulsar",
    "keystone",
    "beacon",
    "label_wband_general",
    "label_wband_subgames",
    "label_wband_temp1var",
    "temp1var",
};

struct Enabling {
    const char* mod;
    int16_t game;
    bool enabled;
};

TEST_F(TabSelection, WarbandsTabIsEnabledOnlyForTheModificationUnderQuake) {
    // The name must match as a whole but in either case: "WBAND" passes, "wband2" does not. The
    // right name under game 2 fails as well, so both conditions are needed.
    const std::vector<Enabling> cases = {
        {"wband", 1, true},   {"WBAND", 1, true},  {"Wband", 1, true},  {"None", 1, false},
        {"wband2", 1, false}, {"rogue", 1, false}, {"wband", 2, false}, {"", 1, false},
    };
    main("pulsar").setValue(1);
    main("sameclass").setValue(1);
    // Read after the two boxes are ticked, so that any change they cause is in the baseline and
    // only the tab selection is measured.
    const int32_t sum = forms.Fragdeck.gctemp;
    for (const Enabling& c : cases) {
        main("mod").setText(c.mod);
        // Writing the number directly avoids the game switch. Tab 3 stays selected between cases,
        // so selecting it again must work out the enabling anew.
        forms.Fragdeck.GAME = c.game;
        selectTab(3);
        for (const std::string& name : kWarbandsControls) {
            EXPECT_EQ(main(name).enabled(), c.enabled)
                << c.mod << " game " << c.game << " " << name;
        }
        EXPECT_EQ(main("pulsar").value(), 1);
        EXPECT_EQ(main("sameclass").value(), 1);
        EXPECT_EQ(forms.Fragdeck.gctemp, sum);
    }
}

TEST_F(TabSelection, WarbandsEnablingWaitsForTheTabToBeSelectedAgain) {
    main("mod").setText("wband");
    forms.Fragdeck.GAME = 1;
    selectTab(3);
    EXPECT_TRUE(main("frm_warbands").enabled());
    // Switching the game leaves the Warbands controls as they are; only the next selection of the
    // tab disables them.
    main("M_Quake2").click();
    EXPECT_TRUE(main("frm_warbands").enabled());
    EXPECT_TRUE(main("beacon").enabled());
    selectTab(3);
    EXPECT_FALSE(main("frm_warbands").enabled());
    EXPECT_FALSE(main("beacon").enabled());
}

}  // namespace
}  // namespace fd::test
