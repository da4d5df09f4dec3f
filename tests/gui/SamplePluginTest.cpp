/*
 * Loads a plug-in by clicking through the launcher's own forms and then looks at the outcome three
 * ways: the values in the controls, the geometry of the widgets drawn for them, and the script a
 * spawned server would get. SetUp does the whole load, so each test starts with the plug-in in
 * place. The launcher, the view and the tests all work on the same forms, so a click on a form
 * control shows in what the view lays out.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "DrawnControls.h"
#include "GuiTestSupport.h"
#include "ProgramFixture.h"
#include "gui/QtPictures.h"
#include "gui/ShapeWidgets.h"
#include "launch/LaunchPreview.h"
#include "support/StandinGame.h"

namespace fd::test {
namespace {

const std::string kSample = FRAGDECK_SAMPLE_PLUGINS "/server-extras";

// The sample plug-in of the repository in the plug-ins folder of a real start folder, read by
// the program's own loader with the real picture check.
class SamplePluginTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(InstallStandinGame(folder.path(), "quake2"));
        ASSERT_EQ(::mkdir(folder.at("baseq2").c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(folder.at("plugins").c_str(), 0755), 0);
        // The picture sits beside the plug-in under the same base name, and the first test expects
        // its path in this folder.
        for (const char* suffix : {".fdp", ".bmp"}) {
            PutFile(folder.at(std::string("plugins/server-extras") + suffix),
                    ReadWhole(kSample + suffix));
        }
        PutFile(folder.at("SETTINGS.DEF"), folder.at("quake") + "\r\n" + folder.path() +
                                               "\r\n 0 \r\n 0 \r\n 0 \r\n" + folder.at("quake2") +
                                               "\r\n 0 \r\nc.txt\r\n");
        launcher.load();
        forms.Fragdeck.control("M_Quake2").click();
        forms.Fragdeck.control("Tab").setSelectedTab(4);
        forms.Fragdeck.control("Tab").click();
        // The answer is queued first, because the click on LoadPlug asks for the file before it
        // returns.
        doubles.dialogs.answerNextFile(folder.at("plugins/server-extras.fdp"));
        forms.Fragdeck.control("LoadPlug").click();
    }

    // The members the plug-in claimed show whole, within their frame, apart from each other.
    void checkLaidOut(const gui::FormWindow& window) {
        // Without the check for an empty list, the loops below would pass with nothing compared.
        const std::vector<Drawn> drawn = DrawnControls(window, PoolMembers::Alone);
        ASSERT_FALSE(drawn.empty()) << window.form().name();
        for (size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& a = drawn[i];
            EXPECT_LE(a.needed, a.available) << "cut " << Describe(a);
            // The frame's inner rectangle is in the frame's own coordinates, so it is moved into
            // those of the central widget before it is compared with the control's bounds.
            const auto* frame =
                dynamic_cast<gui::FrameBox*>(window.widgetFor(*a.control)->parentWidget());
            ASSERT_NE(frame, nullptr) << Describe(a);
            const QRect inside =
                frame->inside().translated(frame->mapTo(window.centralWidget(), QPoint()));
            EXPECT_TRUE(inside.contains(a.bounds())) << "beyond its frame " << Describe(a);
            // Starting at i + 1 compares each pair once: for three controls 0-1, 0-2 and 1-2.
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                EXPECT_FALSE(a.overlaps(drawn[j]))
                    << Describe(a) << " overlaps " << Describe(drawn[j]);
            }
        }
    }

    // The order of these members matters: each is built from ones above it, and destruction runs
    // the other way, so the view goes before the launcher whose forms it uses.
    StartFolder folder;
    TestServices doubles;
    PosixFileSystem files;
    PosixProcesses processes;
    gui::QtPictures pictures{files};
    Launcher launcher{Services{files, processes, doubles.secrets, doubles.random, doubles.dialogs,
                               doubles.timers, doubles.quit, pictures, doubles.work},
                      PosixDefaultPaths()};
    Forms& forms = launcher.forms();
    gui::View view{forms};
};

TEST_F(SamplePluginTest, LoadsWithoutAMessageWithItsPicture) {
    EXPECT_TRUE(doubles.dialogs.messages.empty());
    EXPECT_EQ(forms.Fragdeck.control("frm_Plugin").caption(), "Server extras");
    EXPECT_EQ(forms.Fragdeck.control("frm_Plugin").tag(), "server-extras.fdp");
    EXPECT_EQ(forms.Aboutplug.control("Label1").caption(), "Server extras");
    EXPECT_EQ(forms.Aboutplug.control("Pic").picture(), folder.at("plugins/server-extras.bmp"));
    EXPECT_EQ(forms.flagwindow1.caption(), "Items");
    EXPECT_EQ(forms.flagwindow1.tag(), "dmflags");
}

TEST_F(SamplePluginTest, ItsControlsShowWholeApartFromEachOther) {
    gui::FormWindow& main = view.window("Fragdeck");
    forms.Fragdeck.show();
    checkLaidOut(main);
    forms.Fragdeck.control("Com_fw1").click();
    checkLaidOut(view.window("flagwindow1"));
}

TEST_F(SamplePluginTest, ASpawnedServerGetsItsLines) {
    forms.Fragdeck.control("mpgame").setValue(1);
    const LaunchPreview preview = PreviewLaunch(forms, files);
    ASSERT_EQ(preview.refusal, "");
    const std::vector<std::string> lines = SplitLines(preview.script);
    // Takes the last five entries, so the script must have at least that many lines. The final one
    // is empty because the script ends in a line break.
    const std::vector<std::string> plugin(lines.end() - 5, lines.end());
    EXPECT_EQ(plugin, (std::vector<std::string>{" public 1", " sv_airaccelerate 0",
                                                "maxspectators 4", "dmflags 16384", ""}))
        << preview.script;
}

}  // namespace
}  // namespace fd::test
