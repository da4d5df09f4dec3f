/*
 * Checks that switching between Quake and Quake II changes exactly the looks of the controls in
 * one table, and nothing else. The table gives the text expected for a control under either game,
 * and the fixture class compares one column of it with the live forms. Side effects are caught by
 * flattening the controls into strings before a switch and comparing them afterwards. The tests
 * drive the switch both directly through SwitchGame and through the two game menu items, starting
 * from freshly built forms on which no game has been set.
 */
#include <string>
#include <vector>

#include "ui/GameSwitch.h"
#include "ui/UiFixture.h"

namespace fd::test {
namespace {

// One row of the game switch: what a control shows under Quake and under Quake II.
struct Row {
    const char* form;
    const char* control;
    Property property;  // Visible, Enabled or Caption
    std::string quake;
    std::string quake2;
};

// The strings must match what shown() returns: "on" or "off" for Visible and Enabled, the exact
// text with its ampersand for Caption. The two menu rows run opposite to the rest: the item of the
// current game is the disabled one, so M_Quake is "off" in the Quake column.
const std::vector<Row> kTable = {
    {"Fragdeck", "M_Quake", Property::Enabled, "off", "on"},
    {"Fragdeck", "M_Quake2", Property::Enabled, "on", "off"},
    {"Fragdeck", "Label_Winmem", Property::Visible, "on", "off"},
    {"Fragdeck", "ram", Property::Visible, "on", "off"},
    {"Fragdeck", "Runquake", Property::Caption, "Run &Quake", "Run &Quake2"},
    {"Fragdeck", "Label_Addpar", Property::Caption,
     "Additional Quake parameters:", "Additional Quake2 parameters:"},
    {"Fragdeck", "Label_teamplay", Property::Visible, "on", "off"},
    {"Fragdeck", "teamplay", Property::Visible, "on", "off"},
    {"Fragdeck", "com_dmflags", Property::Visible, "off", "on"},
    {"Fragdeck", "listen", Property::Visible, "on", "off"},
    {"Fragdeck", "dedi", Property::Visible, "on", "off"},
    {"Fragdeck", "dedicatedq2", Property::Visible, "off", "on"},
    {"Fragdeck", "Label_password", Property::Visible, "off", "on"},
    {"Fragdeck", "password", Property::Visible, "off", "on"},
    {"Fragdeck", "autoaim", Property::Visible, "on", "off"},
    {"Fragdeck", "con_pass", Property::Visible, "off", "on"},
    {"Fragdeck", "label_con_pass", Property::Visible, "off", "on"},
    {"Disable", "autodown", Property::Visible, "off", "on"},
    {"Disable", "Frm_autodown", Property::Visible, "off", "on"},
    {"Disable", "alt_tab", Property::Visible, "off", "on"},
    {"Advanced", "label_accelerate", Property::Visible, "on", "off"},
    {"Advanced", "accelerate", Property::Visible, "on", "off"},
    {"Advanced", "Label_friction", Property::Visible, "on", "off"},
    {"Advanced", "friction", Property::Visible, "on", "off"},
    {"Advanced", "Label_maxspeed", Property::Visible, "on", "off"},
    {"Advanced", "maxspeed", Property::Visible, "on", "off"},
};

// Turns the three kinds of property into one comparable type, so that a single loop can check the
// whole table. Whatever is neither Visible nor Enabled is read as the caption.
std::string shown(const ControlModel& c, Property p) {
    switch (p) {
        case Property::Visible:
            return c.visible() ? "on" : "off";
        case Property::Enabled:
            return c.enabled() ? "on" : "off";
        default:
            return c.caption();
    }
}

// Everything of a control that the switch must leave alone.
std::string contents(const ControlModel& c) {
    // Caption, visibility and enabled state are left out because the switch may change them. The
    // separators keep neighbouring fields apart: without them, value 1 with choice 0 and value 10
    // with an empty neighbour could read the same.
    std::string s = c.text() + "|" + std::to_string(c.value()) + "|" + std::to_string(c.chosen()) +
                    "|" + c.tag() + "|" + c.simpleText() + "|" + std::to_string(c.selectedTab()) +
                    "|";
    for (const std::string& item : c.list()) {
        s += item + ",";
    }
    return s;
}

// Every control of every window, as text; the caller picks which properties.
std::vector<std::string> snapshot(Forms& forms, bool withLooks) {
    // One line per control, in the order of the forms and their controls, so two snapshots are
    // equal only if the same controls come in the same order with the same contents. The form and
    // control name at the front of a line shows where a mismatch lies.
    std::vector<std::string> all;
    for (FormModel* form : forms.all()) {
        for (const auto& c : form->controls()) {
            std::string line = form->name() + "." + c->name() + ":" + contents(*c);
            // Pass false across a real switch, where looks are expected to differ, and true where
            // nothing at all may change.
            if (withLooks) {
                line += "|" + c->caption() + "|" + shown(*c, Property::Visible) + "|" +
                        shown(*c, Property::Enabled);
            }
            all.push_back(line);
        }
    }
    return all;
}

class GameSwitch : public UiTest {
  protected:
    void expectColumn(bool quake) {
        // The checks are nonfatal, so one run reports all wrong rows, labelled like
        // "Fragdeck.ram".
        for (const Row& row : kTable) {
            const ControlModel& c = forms.form(row.form).control(row.control);
            EXPECT_EQ(shown(c, row.property), quake ? row.quake : row.quake2)
                << row.form << "." << row.control;
        }
    }
};

// No SwitchGame call comes first: the forms as built must already look like Quake, although GAME
// is still 0 at that point.
TEST_F(GameSwitch, DesignDefaultsAreTheQuakeColumn) {
    expectColumn(true);
}

TEST_F(GameSwitch, SetsEveryRowOfTheTableBothWays) {
    // Quake II goes first because the forms start out in the Quake column; switching to 1 first
    // would pass even if the switch did nothing. The way back then proves that the changes are
    // undone.
    SwitchGame(forms, 2);
    EXPECT_EQ(forms.Fragdeck.GAME, 2);
    expectColumn(false);
    SwitchGame(forms, 1);
    EXPECT_EQ(forms.Fragdeck.GAME, 1);
    expectColumn(true);
}

TEST_F(GameSwitch, ChangesNoValueTextOrListAndNoEnabledStateOutsideTheMenu) {
    main("ram").setText("24");
    main("teamplay").setText("2");
    main("password").setText("secret");
    main("mpgame").setValue(1);
    forms.Disable.control("autodown").setValue(1);
    forms.Advanced.control("friction").setText("6");
    forms.Fragdeck.gctemp = 640;
    forms.dmflags.dflags = 2052;
    // Selecting a tab can change controls by itself, so it is done before the snapshot and its
    // effects belong to the baseline.
    selectTab(1);
    const std::vector<std::string> before = snapshot(forms, false);
    auto enabledStates = [&] {
        std::vector<bool> states;
        for (FormModel* form : forms.all()) {
            for (const auto& c : form->controls()) {
                // These two items swap their enabled states on a switch, so they would break the
                // comparison below.
                if (c->name() != "M_Quake" && c->name() != "M_Quake2") {
                    states.push_back(c->enabled());
                }
            }
        }
        return states;
    };
    const std::vector<bool> enabledBefore = enabledStates();

    SwitchGame(forms, 2);
    // Shows that the switch really took place; otherwise the equal snapshots that follow would
    // prove nothing.
    EXPECT_FALSE(main("ram").visible());
    EXPECT_EQ(snapshot(forms, false), before);
    EXPECT_EQ(enabledStates(), enabledBefore);
    SwitchGame(forms, 1);
    EXPECT_TRUE(main("ram").visible());
    EXPECT_EQ(main("ram").text(), "24");
    EXPECT_EQ(snapshot(forms, false), before);
    EXPECT_EQ(forms.Fragdeck.gctemp, 640);
    EXPECT_EQ(forms.dmflags.dflags, 2052);
}

TEST_F(GameSwitch, AnyOtherGameChangesNothing) {
    // Starting from Quake II makes a fallback visible: if an unknown number were treated as Quake,
    // both GAME and the looks would change.
    SwitchGame(forms, 2);
    const std::vector<std::string> before = snapshot(forms, true);
    for (int16_t game : {int16_t{0}, int16_t{3}, int16_t{-1}}) {
        SwitchGame(forms, game);
        EXPECT_EQ(forms.Fragdeck.GAME, 2) << game;
        EXPECT_EQ(snapshot(forms, true), before) << game;
    }
}

TEST_F(GameSwitch, GameMenuItemsSwitchAndTheChosenOneIsDisabled) {
    main("M_Quake2").click();
    EXPECT_EQ(forms.Fragdeck.GAME, 2);
    expectColumn(false);
    main("M_Quake").click();
    EXPECT_EQ(forms.Fragdeck.GAME, 1);
    expectColumn(true);
}

TEST_F(GameSwitch, DisabledMenuItemDoesNothing) {
    main("M_Quake2").setEnabled(false);
    main("M_Quake2").click();
    // GAME is 0 until the first switch, so 0 here means that the click on the disabled item never
    // reached the switch.
    EXPECT_EQ(forms.Fragdeck.GAME, 0);
    EXPECT_EQ(main("Runquake").caption(), "Run &Quake");
}

}  // namespace
}  // namespace fd::test
