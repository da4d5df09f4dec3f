/*
 * Loads option buttons and flag windows, then works them as a user would. The option tests follow
 * which button stays chosen as the plug-in's defaults and later choices are applied. The flag
 * window tests run once for each window and check its pairing with a main-window button, its
 * opening and its closing.
 */
#include <gtest/gtest.h>

#include <string>

#include "PluginFixture.h"
#include "core/TextHelpers.h"

namespace fd::test {
namespace {

// An unchecked option gets an empty line where the keyword would stand, which the parser skips.
std::string Option(const std::string& name, const std::string& link, bool checked) {
    return CrLf({"optionbutton", "{", "name: " + name, "commandifchecked: " + name, "link: " + link,
                 checked ? "checked" : "", "}"});
}

using PluginOptions = PluginFixture;

TEST_F(PluginOptions, OnlyTheLastDeclaredDefaultIsChosenAcrossGroups) {
    loadText(Option("a1", "a", false) + Option("a2", "a", true) + Option("b1", "b", true) +
             Option("b2", "b", false));
    // Option2 and Option3 are both declared as checked. The later one wins and clears the earlier,
    // although their links differ.
    EXPECT_FALSE(main("Option1").chosen());
    EXPECT_FALSE(main("Option2").chosen());
    EXPECT_TRUE(main("Option3").chosen());
    EXPECT_FALSE(main("Option4").chosen());

    // Choosing in group a also clears the choice in group b, so a link does not keep a separate
    // choice.
    main("Option2").setChosen(true);
    EXPECT_TRUE(main("Option2").chosen());
    EXPECT_FALSE(main("Option3").chosen());

    main("Option4").setChosen(true);
    EXPECT_FALSE(main("Option2").chosen());
    EXPECT_TRUE(main("Option4").chosen());
}

TEST_F(PluginOptions, OptionsWithoutLinkShareTheGroupZero) {
    loadText(CrLf({"optionbutton", "{", "checked", "}", "optionbutton", "{", "}"}));
    // The value part of the tag carries the group, and a missing link reads as "0".
    EXPECT_EQ(ValuePart(main("Option1").tag()), "0");
    EXPECT_EQ(ValuePart(main("Option2").tag()), "0");
    main("Option2").setChosen(true);
    EXPECT_FALSE(main("Option1").chosen());
}

class FlagWindows : public PluginFixture, public ::testing::WithParamInterface<int> {
  protected:
    FlagWindowForm& window() { return forms.flagWindow(GetParam()); }
    ControlModel& button() { return main("Com_fw" + std::to_string(GetParam())); }
    // The letter of this window's objects in the plug-in below: A for the first, B for the second.
    std::string letter() const { return GetParam() == 1 ? "A" : "B"; }
};

// Two buttons, then two flag windows, each with a box: the n-th button pairs with the n-th
// window.
std::string TwoFlagWindows() {
    std::string text;
    for (const char* letter : {"A", "B"}) {
        text += CrLf({"button", "{", std::string("name: Open ") + letter, "}"});
    }
    for (const char* letter : {"A", "B"}) {
        text += CrLf({"flagwindow", "{", std::string("name: Frame ") + letter,
                      std::string("command: flags_") + letter, "flagbox", "{",
                      std::string("name: Box ") + letter, "}", "}"});
    }
    return text;
}

TEST_P(FlagWindows, PairWithTheirButtonAndOpenOverADisabledMainWindow) {
    loadText(TwoFlagWindows());
    const std::string frame = GetParam() == 1 ? "frm_fw1" : "frm_fw2";
    EXPECT_EQ(button().caption(), "Open " + letter());
    // The window's title comes from the paired button, while the flag window's own name goes to
    // the frame inside it.
    EXPECT_EQ(window().caption(), "Open " + letter());
    EXPECT_EQ(window().tag(), "flags_" + letter());
    EXPECT_EQ(window().control(frame).caption(), "Frame " + letter());
    EXPECT_EQ(flagBox(GetParam(), 0).caption(), "Box " + letter());

    button().click();
    EXPECT_TRUE(window().visible());
    // 3 - n names the other window: 1 gives 2, and 2 gives 1.
    EXPECT_FALSE(forms.flagWindow(3 - GetParam()).visible());
    EXPECT_FALSE(forms.Fragdeck.enabled());

    flagBox(GetParam(), 0).setValue(1);
    window().control("ok").click();
    EXPECT_FALSE(window().visible());
    EXPECT_TRUE(forms.Fragdeck.enabled());
    // Closing with OK hides the window but keeps the box checked.
    EXPECT_EQ(flagBox(GetParam(), 0).value(), 1);
}

INSTANTIATE_TEST_SUITE_P(Both, FlagWindows, ::testing::Values(1, 2), [](const auto& info) {
    return "flagwindow" + std::to_string(info.param);
});

}  // namespace
}  // namespace fd::test
