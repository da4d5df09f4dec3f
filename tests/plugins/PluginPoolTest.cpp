/*
 * Loads small plug-in texts and checks which controls of a fixed pool they claim, what the claimed
 * controls then hold, and which messages the user gets. The tests build objects as text, hand them
 * to the fixture through loadText or chooseAndLoad, and read the result back from the shared forms
 * and the collected messages. A member whose tag is kFree is unclaimed; other tags, even an empty
 * one, mean it is taken. Messages add up over the loads of one test, so a second load is checked
 * against the combined list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PluginFixture.h"
#include "support/TestNames.h"

namespace fd::test {
namespace {

// `count` objects of one kind, named N1, N2, ...
std::string Objects(const std::string& keyword, int count) {
    // Numbering starts at 1, so the caption tells which object a member received: N24 in Label24
    // means the first 24 were kept in order. A count of 0 gives an empty text.
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += CrLf({keyword, "{", "name: N" + std::to_string(i), "}"});
    }
    return text;
}

struct LimitCase {
    const char* keyword;
    int objects;
    size_t claimed;
    std::vector<std::string> messages;
};

// GoogleTest finds this by argument-dependent lookup and prints the case with it when a test
// fails; without it the report would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const LimitCase& c) {
    return out << c.objects << " " << c.keyword;
}

class PoolLimits : public PluginFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(PoolLimits, DropTheObjectsBeyondTheLimit) {
    loadText(Objects(GetParam().keyword, GetParam().objects));
    EXPECT_EQ(ClaimedMembers(forms).size(), GetParam().claimed);
    EXPECT_EQ(messages(), GetParam().messages);
}

// The tests compare these texts whole, so the number in brackets has to agree with the claimed
// count of the matching LimitCase, such as 24 for labels.
const char* const kLabels = "Plug-in exceeds limit for labels(24).";
const char* const kChecks = "Plug-in exceeds limit for checkboxes(20).";
const char* const kOptions = "Plug-in exceeds limit for optionbuttons(10).";
const char* const kCombos = "Plug-in exceeds limit for comboboxes(8).";
// Told when a flag box finds both windows claimed. A third flag window is itself dropped without
// this message, as the flagwindow row below expects.
const char* const kFlagWindows = "Plug-in exceeds limit for flagwindows(2).";

// Counts only the drops that come after the first reported one of their kind. With 26 labels, 24
// are claimed, the 25th brings kLabels and the 26th is the one counted here.
std::string MoreDropped(int count) {
    return std::to_string(count) +
           " more objects were dropped: the Plug-in tab has no room for them.";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PoolLimits,
    ::testing::Values(LimitCase{"label", 24, 24, {}},
                      LimitCase{"label", 26, 24, {kLabels, MoreDropped(1)}},
                      LimitCase{"checkbox", 21, 20, {kChecks}},
                      LimitCase{"optionbutton", 11, 10, {kOptions}},
                      LimitCase{"combobox", 9, 8, {kCombos}}, LimitCase{"button", 3, 2, {}},
                      LimitCase{"flagwindow", 3, 2, {}}, LimitCase{"flagbox", 21, 20, {}}),
    [](const auto& info) {
        // GoogleTest needs a unique name for each case; the object count keeps the two label rows
        // apart, as 24 and 26.
        return std::to_string(info.param.objects) + "_" + TestNameOf(info.param.keyword);
    });

using PluginPool = PluginFixture;

TEST_F(PluginPool, TwentyFiveLabelsGiveTheSameResultAfterUnloadAndReload) {
    const std::string file = Objects("label", 25);
    // The argument is the number of messages since the test began, not since the last load. One
    // object over the limit brings kLabels alone, with no closing total.
    auto expectTwentyFourShown = [&](size_t messageCount) {
        for (int i = 1; i <= kPoolLabels; ++i) {
            EXPECT_TRUE(main("Label" + std::to_string(i)).visible()) << i;
        }
        EXPECT_EQ(main("Label24").caption(), "N24");
        EXPECT_EQ(messages(), std::vector<std::string>(messageCount, kLabels));
    };
    chooseAndLoad("labels.fdp", file);
    expectTwentyFourShown(1);

    main("unloadplugin").click();
    EXPECT_FALSE(main("Label1").visible());
    EXPECT_EQ(main("Label1").tag(), kFree);

    chooseAndLoad("labels.fdp", file);
    expectTwentyFourShown(2);
}

// Thousands of dropped objects would otherwise mean thousands of modal boxes.
TEST_F(PluginPool, EachLimitSpeaksOnceAndTheLaterDropsAreToldTogetherAtTheEnd) {
    // The order matters: both flag windows are claimed before the flag boxes arrive, so all three
    // boxes are dropped and the first one brings kFlagWindows. The surplus buttons and the last
    // four flag windows are dropped silently and do not enter the total.
    const std::string file = Objects("label", 30) + Objects("checkbox", 22) + Objects("label", 1) +
                             Objects("optionbutton", 11) + Objects("combobox", 1000) +
                             Objects("flagwindow", 2) + Objects("flagbox", 3) +
                             Objects("button", 5) + Objects("flagwindow", 4);
    // Past each first message: labels, check boxes, the late label, combo boxes, flag boxes.
    const int later = (30 - 24 - 1) + (22 - 20 - 1) + 1 + (1000 - 8 - 1) + (3 - 1);
    // The total is 5 + 1 + 1 + 991 + 2 = 1000. Option buttons add nothing, because their only
    // surplus object is the one that brings kOptions.
    const std::vector<std::string> expected = {kLabels, kChecks,      kOptions,
                                               kCombos, kFlagWindows, MoreDropped(later)};
    chooseAndLoad("full.fdp", file);
    EXPECT_EQ(messages(), expected);

    // Loading again without unloading must give the same total. Had the members stayed claimed,
    // all 31 labels would be dropped instead of 7 and the count would grow.
    chooseAndLoad("full.fdp", file);
    std::vector<std::string> twice = expected;
    twice.insert(twice.end(), expected.begin(), expected.end());
    EXPECT_EQ(messages(), twice);
}

TEST_F(PluginPool, SilentDropsAloneTellNothing) {
    // Covers three ways to lose an object without a message: a third button, a third flag window
    // and a label with a refused width. The zero flag boxes add no text.
    loadText(Objects("button", 3) + Objects("flagwindow", 3) + Objects("flagbox", 0) +
             CrLf({"label", "{", "width: -1", "}"}));
    EXPECT_TRUE(messages().empty());
    // With no flag window declared the boxes go to the first window, which has room for 20, so the
    // last five are dropped without a word.
    chooseAndLoad("boxes.fdp", Objects("flagbox", 25));
    EXPECT_TRUE(messages().empty());
}

TEST_F(PluginPool, AFlagBoxWhileBothWindowsAreClaimedIsReported) {
    loadText(Objects("flagwindow", 2) + Objects("flagbox", 1));
    EXPECT_EQ(messages(), std::vector<std::string>{"Plug-in exceeds limit for flagwindows(2)."});
    EXPECT_EQ(flagBox(1, 0).tag(), kFree);
    EXPECT_EQ(flagBox(2, 0).tag(), kFree);
}

struct RefusedCase {
    const char* keyword;
    const char* badSize;
    const char* member;  // "fw" for the first flag box
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) {
    return out << c.keyword << " " << c.badSize;
}

class RefusedSizes : public PluginFixture, public ::testing::WithParamInterface<RefusedCase> {
  protected:
    // Flag boxes belong to a flag window and are reached by window number and index, so they
    // cannot be looked up by name on the main form like the other members.
    ControlModel& member() {
        const std::string name = GetParam().member;
        return name == "fw" ? flagBox(1, 0) : main(name);
    }
};

TEST_P(RefusedSizes, LeaveTheMemberFreeForTheNextObject) {
    const std::string keyword = GetParam().keyword;
    loadText(CrLf({keyword, "{", "name: Bad", GetParam().badSize, "}"}));
    // Checked before the next load, so that the refused object itself is shown to leave the member
    // both free and hidden.
    EXPECT_EQ(member().tag(), kFree);
    EXPECT_FALSE(member().visible());

    loadText(CrLf({keyword, "{", "name: Good", "width: 10", "height: 10", "}"}));
    EXPECT_NE(member().tag(), kFree);
    EXPECT_TRUE(member().visible());
    EXPECT_EQ(ClaimedMembers(forms).size(), 1u);
    EXPECT_TRUE(messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RefusedSizes,
                         ::testing::Values(RefusedCase{"label", "width: -1", "Label1"},
                                           RefusedCase{"label", "height: -1", "Label1"},
                                           RefusedCase{"checkbox", "height: -15", "Check1"},
                                           RefusedCase{"optionbutton", "width: -1", "Option1"},
                                           RefusedCase{"combobox", "width: -1", "Combo1"},
                                           RefusedCase{"button", "height: -1", "Com_fw1"},
                                           RefusedCase{"flagbox", "width: -1", "fw"}),
                         [](const auto& info) {
                             return TestNameOf(std::string(info.param.keyword) + " " +
                                               info.param.badSize);
                         });

TEST_F(PluginPool, AComboBoxKeepsItsFixedHeightWhateverItDeclares) {
    // Read before the load, since the declared height of -300 must neither change it nor refuse
    // the object, unlike the bad sizes in RefusedSizes. The width is still taken.
    const int16_t fixed = main("Combo1").height();
    loadText(CrLf({"combobox", "{", "name: A", "width: 900", "height: -300", "}"}));
    EXPECT_NE(main("Combo1").tag(), kFree);
    EXPECT_EQ(main("Combo1").width(), 900);
    EXPECT_EQ(main("Combo1").height(), fixed);
}

struct OptionTagCase {
    std::vector<std::string> body;
    const char* tag;
};

class OptionTags : public PluginFixture, public ::testing::WithParamInterface<OptionTagCase> {};

TEST_P(OptionTags, HoldTheCommandAColonAndTheLink) {
    std::string file = CrLf({"optionbutton", "{"});
    for (const std::string& line : GetParam().body) {
        file += line + "\r\n";
    }
    loadText(file + CrLf({"}"}));
    EXPECT_EQ(main("Option1").tag(), GetParam().tag);
}

// Without a link the part after the colon is 0, while an empty "link:" replaces that 0 with
// nothing and leaves just ":". The command may hold colons itself, so in "say a:b:0" the first
// colon does not end the command.
INSTANTIATE_TEST_SUITE_P(
    Declarations, OptionTags,
    ::testing::Values(OptionTagCase{{"commandifchecked: fov 90"}, "fov 90:0"},
                      OptionTagCase{{"commandifchecked: say a:b"}, "say a:b:0"},
                      OptionTagCase{{"commandifchecked: fov 90", "link: view"}, "fov 90:view"},
                      OptionTagCase{{"link:"}, ":"}, OptionTagCase{{}, ":0"}),
    [](const auto& info) {
        std::string body;
        for (const std::string& line : info.param.body) {
            body += line + " ";
        }
        return TestNameOf(body);
    });

TEST_F(PluginPool, ACheckBoxWithoutCommandIsClaimedWithAnEmptyTag) {
    // The second check box shows that an empty tag counts as claimed: it lands in Check2 instead
    // of overwriting Check1.
    loadText(CrLf({"checkbox", "{", "name: Plain", "}", "checkbox", "{", "name: Next",
                   "commandifchecked: r_flat 1", "}"}));
    EXPECT_EQ(main("Check1").tag(), "");
    EXPECT_TRUE(main("Check1").visible());
    EXPECT_EQ(main("Check2").caption(), "Next");
}

TEST_F(PluginPool, FlagBoxesBeforeTheirWindowLandInTheFirstOne) {
    // The early box does not claim the window, so the flag window declared after it still gets
    // flagwindow1 and the two end up together.
    loadText(CrLf({"flagbox", "{", "name: Early", "numberifchecked: -4", "}", "flagwindow", "{",
                   "name: Flags:", "help: Pick", "command: teamflags", "}"}));
    const std::vector<std::string> expected = {
        R"(flagwindow1 tag="teamflags" frame="Flags:" tip="Pick")",
        R"(flagwindow1.Check1(0) "Early" tag="-4" value=0 @0,0 0x0)"};
    EXPECT_EQ(ClaimedMembers(forms), expected);
}

TEST_F(PluginPool, AFlagWindowWithoutCommandIsClaimedSoTheNextBoxesGoToTheSecond) {
    loadText(CrLf({"flagwindow", "{", "name: One", "}", "flagbox", "{", "name: B", "}"}));
    EXPECT_EQ(forms.flagwindow1.tag(), "");
    EXPECT_EQ(flagBox(1, 0).tag(), kFree);
    EXPECT_EQ(flagBox(2, 0).caption(), "B");
}

TEST_F(PluginPool, AButtonWithoutFlagWindowTitlesTheFirstWindowAndLeavesItFree) {
    loadText(CrLf({"button", "{", "name: Open", "width: 255", "height: 255", "}"}));
    EXPECT_EQ(main("Com_fw1").tag(), kInUse);
    EXPECT_TRUE(main("Com_fw1").visible());
    // The button passes its name to the window as a title only. The tag stays kFree, so a later
    // flagwindow object can still claim that window.
    EXPECT_EQ(forms.flagwindow1.caption(), "Open");
    EXPECT_EQ(forms.flagwindow1.tag(), kFree);
}

TEST_F(PluginPool, ClaimsSetValuesThroughTheModelSoClickHandlersRun) {
    int clicks = 0;
    // The handlers are attached before the load, so the two clicks counted can only come from
    // "checked" being applied, one for each box.
    main("Check1").onClick([&] { ++clicks; });
    flagBox(1, 0).onClick([&] { ++clicks; });
    loadText(CrLf({"checkbox", "{", "checked", "}", "flagbox", "{", "checked", "}"}));
    EXPECT_EQ(main("Check1").value(), 1);
    EXPECT_EQ(flagBox(1, 0).value(), 1);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace fd::test
