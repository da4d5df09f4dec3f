/*
 * Exercises the control and form models without a window: which changes raise a click, which only
 * notify the view, and how lists, sizes and lookups behave at their limits. Each test builds its
 * own Forms, starting from the design-time defaults, and records callbacks in counters or vectors.
 * The rule running through them is that setting a value already held raises nothing. Option
 * buttons add that a choice clears its container before the click is raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Forms.h"
#include "support/TestNames.h"

namespace fd {
namespace {

TEST(ControlModel, CheckBoxClicksOnlyOnRealChange) {
    Forms forms;
    ControlModel& box = forms.Fragdeck.control("mpgame");
    int clicks = 0;
    box.onClick([&] { ++clicks; });
    // The box starts at 0, so the first step changes nothing. Setting 1 twice counts one click,
    // and going back to 0 counts the second.
    const struct {
        int16_t set;
        int clicksAfter;
    } steps[] = {{0, 0}, {1, 1}, {1, 1}, {0, 2}, {0, 2}};
    for (const auto& step : steps) {
        box.setValue(step.set);
        EXPECT_EQ(clicks, step.clicksAfter) << "after setting " << step.set;
    }
}

TEST(ControlModel, TextsRaiseNoClickButNotifyTheView) {
    Forms forms;
    ControlModel& combo = forms.Fragdeck.control("mod");
    int clicks = 0;
    std::vector<Property> changes;
    combo.onClick([&] { ++clicks; });
    combo.onChange([&](Property p) { changes.push_back(p); });
    combo.setText("mymod");
    combo.setText("mymod");
    EXPECT_EQ(clicks, 0);
    // Two equal setText calls give one notification, since the second changes nothing.
    EXPECT_EQ(changes, std::vector<Property>{Property::Text});
}

struct OptionGroupCase {
    const char* chosen;
    // Buttons in the same container as the chosen one; they must be off by the time its click is
    // raised.
    std::vector<const char*> clearedInGroup;
    // Buttons in other containers, which must keep their state.
    std::vector<const char*> untouchedElsewhere;
};

class OptionGroups : public ::testing::TestWithParam<OptionGroupCase> {};

TEST_P(OptionGroups, ChoosingOneClearsItsContainerThenClicks) {
    Forms forms;
    MainForm& main = forms.Fragdeck;
    const OptionGroupCase& c = GetParam();
    // Each setChosen clears the button set before it in the same container. For Option7 just
    // Option10 is still on when the real choice is made.
    for (const char* other : c.clearedInGroup) {
        main.control(other).setChosen(true);
    }
    for (const char* other : c.untouchedElsewhere) {
        main.control(other).setChosen(true);
    }
    ControlModel& option = main.control(c.chosen);
    bool othersClearAtClick = false;
    int clicks = 0;
    // The state is checked inside the handler, because a check after setChosen could not tell
    // whether the others were cleared before or after the click.
    option.onClick([&] {
        ++clicks;
        othersClearAtClick = true;
        for (const char* other : c.clearedInGroup) {
            othersClearAtClick = othersClearAtClick && !main.control(other).chosen();
        }
    });
    option.setChosen(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(othersClearAtClick);
    for (const char* other : c.untouchedElsewhere) {
        EXPECT_TRUE(main.control(other).chosen()) << other;
    }
    option.setChosen(true);
    EXPECT_EQ(clicks, 1) << "choosing a chosen button again raises nothing";
}

// Covers both directions of each pair, and a larger group of numbered options. The last argument
// turns the chosen control's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Containers, OptionGroups,
    ::testing::Values(OptionGroupCase{"dedi", {"listen"}, {"checkmulti"}},
                      OptionGroupCase{"listen", {"dedi"}, {"option_connect"}},
                      OptionGroupCase{"option_connect", {"checkmulti"}, {"listen"}},
                      OptionGroupCase{"checkmulti", {"option_connect"}, {"dedi"}},
                      OptionGroupCase{
                          "Option7", {"Option1", "Option2", "Option10"}, {"listen", "checkmulti"}}),
    [](const auto& info) { return test::TestNameOf(info.param.chosen); });

TEST(ControlModel, ClearingAnOptionRaisesNoClick) {
    Forms forms;
    ControlModel& listen = forms.Fragdeck.control("listen");
    int clicks = 0;
    listen.onClick([&] { ++clicks; });
    // listen is chosen by default, so this choice really clears it.
    forms.Fragdeck.control("dedi").setChosen(true);
    EXPECT_FALSE(listen.chosen());
    EXPECT_EQ(clicks, 0);
}

TEST(ControlModel, ComboListOperations) {
    Forms forms;
    ControlModel& level = forms.Fragdeck.control("level");
    // The list starts as None. It becomes None, e1m1, then None, dm4, e1m1, then start, None, dm4,
    // e1m1. Removing index 2 takes out dm4 and moves e1m1 up into its place.
    level.addItem("e1m1");
    level.insertItem("dm4", 1);
    level.insertItem("start", 0);
    EXPECT_EQ(level.list(), (std::vector<std::string>{"start", "None", "dm4", "e1m1"}));
    level.removeItem(2);
    EXPECT_EQ(level.listCount(), 3);
    EXPECT_EQ(level.item(2), "e1m1");
    // Three items are left, so index 5 lies beyond the end and throws instead of being appended.
    EXPECT_THROW(level.insertItem("x", 5), std::out_of_range);
    level.setText("dm6");
    // clear() empties the text as well as the list.
    level.clear();
    EXPECT_EQ(level.listCount(), 0);
    EXPECT_EQ(level.text(), "");
}

TEST(ControlModel, NegativeSizesAreRefused) {
    Forms forms;
    ControlModel& label = forms.Fragdeck.control("Label3");
    // Zero is still a valid size. A negative one returns false and leaves the old size standing.
    EXPECT_TRUE(label.setWidth(0));
    EXPECT_FALSE(label.setWidth(-1));
    EXPECT_FALSE(label.setHeight(-15));
    EXPECT_EQ(label.width(), 0);
    EXPECT_EQ(label.height(), 0);
}

TEST(FormModel, LooksUpByFormNameAndIndex) {
    Forms forms;
    EXPECT_EQ(&forms.form("Settings"), &forms.Settings);
    // Control names are unique within a form but not across forms, so a lookup has to go through
    // the right form.
    EXPECT_NE(&forms.Fragdeck.control("Command2"), &forms.Settings.control("Command2"));
    EXPECT_EQ(forms.flagwindow2.control("Check1", 19).index(), 19);
    // A missing control gives nullptr from find() but an exception from control(). Index 19 exists
    // and 20 does not.
    EXPECT_EQ(forms.flagwindow2.find("Check1", 20), nullptr);
    EXPECT_EQ(forms.Fragdeck.find("Check1", 0), nullptr);
    EXPECT_THROW(forms.form("Nowhere"), std::out_of_range);
    EXPECT_THROW(forms.Fragdeck.control("nothing"), std::out_of_range);
}

TEST(FormModel, ShowHideEnableAndTagNotify) {
    Forms forms;
    std::vector<Property> changes;
    forms.Disable.onChange([&](Property p) { changes.push_back(p); });
    forms.Disable.show();
    forms.Disable.show();
    forms.Disable.disable();
    forms.Disable.setTag("x");
    forms.Disable.hide();
    // The second show() is missing from the list because the form was already visible; the other
    // four calls each change something.
    EXPECT_EQ(changes, (std::vector<Property>{Property::Visible, Property::Enabled, Property::Tag,
                                              Property::Visible}));
}

}  // namespace
}  // namespace fd
