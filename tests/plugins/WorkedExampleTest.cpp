/*
 * Loads the sample plug-in arena.fdp and checks the complete result: the claimed members, the
 * window titles, the about window and the busy pointer. The fixture's constructor does the
 * loading, so each test starts from one finished load and only reads state.
 */
#include <gtest/gtest.h>

#include "PluginFixture.h"

namespace fd::test {
namespace {

class ArenaPlugin : public PluginFixture {
  protected:
    ArenaPlugin() { chooseAndLoad("arena.fdp", PluginData("arena.fdp")); }
};

TEST_F(ArenaPlugin, ClaimsEveryMemberItDeclares) {
    // The list is complete, so an extra claim fails the test as much as a missing one. Both option
    // buttons carry the link "speed" after the colon, and only the second is chosen.
    const std::vector<std::string> expected = {
        R"(Label1 "Frag limit:" tag="inuse" @120,240 1200x255)",
        R"(Check1 "Allow downloads" tag="allow_download 1" value=1 @120,720 2400x255)",
        R"(Option1 "Slow" tag="sv_maxspeed 200:speed" clear @120,1080 1500x255)",
        R"(Option2 "Fast" tag="sv_maxspeed 400:speed" chosen @120,1320 1500x255)",
        R"(Combo1 "20" tag="fraglimit ST$" tip="Frags needed to win" [10] [20] [50] @1440,200 w900)",
        R"(Com_fw1 "..." tag="inuse" tip="More rules" @3000,240 255x255)",
        R"(flagwindow1 tag="dmflags" frame="Rules:" tip="")",
        R"(flagwindow1.Check1(0) "No health" tag="1" value=0 @120,240 2000x255)",
        R"(flagwindow1.Check1(1) "Weapons stay" tag="4" value=1 @120,480 2000x255)",
    };
    EXPECT_EQ(ClaimedMembers(forms), expected);
    // This title is the name of the button Com_fw1, not of the flag window, whose own name went to
    // the frame. The second window is untouched and keeps its initial title.
    EXPECT_EQ(forms.flagwindow1.caption(), "...");
    EXPECT_EQ(forms.flagwindow2.caption(), "flagwindow2");
    EXPECT_TRUE(messages().empty());
}

TEST_F(ArenaPlugin, TitlesTheFrameAndFillsTheAboutWindow) {
    EXPECT_EQ(main("frm_Plugin").caption(), "Arena rules");
    EXPECT_EQ(main("frm_Plugin").tag(), "arena.fdp");
    EXPECT_TRUE(main("unloadplugin").enabled());
    EXPECT_TRUE(main("b_aboutplug").enabled());

    FormModel& about = forms.Aboutplug;
    EXPECT_EQ(about.control("Label1").caption(), "Arena rules");
    EXPECT_EQ(about.control("Textarea").text(), "Extra settings for arena servers.\r\n\r\n");
    EXPECT_EQ(about.control("Pic").picture(), std::string(kPlugins) + "arena.bmp");
    EXPECT_TRUE(about.control("Pic").visible());
    // Comparing the whole list also shows that the picture was loaded just once.
    EXPECT_EQ(doubles.pictures.loaded,
              std::vector<std::string>{std::string(kPlugins) + "arena.bmp"});
}

TEST_F(ArenaPlugin, ReadsUnderTheBusyPointer) {
    EXPECT_EQ(doubles.dialogs.busyCount, 1);
    // A depth of zero means the busy pointer was taken back once the load had finished.
    EXPECT_EQ(doubles.dialogs.busyDepth, 0);
}

}  // namespace
}  // namespace fd::test
