/*
 * Follows a plug-in from the load button through the file dialog, the path check and the read, to
 * its release from the windows. A choice refused at the path check leaves the loaded plug-in as it
 * was, but a read that fails later leaves no plug-in at all. The tests queue a dialog answer,
 * click a button, and then compare the pool, the frame, the about window and the recorded
 * messages.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PluginFixture.h"
#include "plugins/PluginLifecycle.h"
#include "support/TestNames.h"

namespace fd::test {
namespace {

// Touches each area that has to be cleaned up later: the frame's caption, the about window with
// text and picture, a check box with caption, tip, command and value, and a combo box with a list
// entry. Whatever a later load or unload forgets to reset therefore shows up.
const std::string kCheckPlugin = CrLf({"FragdeckPlugin",
                                       "{",
                                       "name: Checks",
                                       "}",
                                       "info",
                                       "{",
                                       "name: About checks",
                                       "line: text",
                                       "picture: c.bmp",
                                       "}",
                                       "checkbox",
                                       "{",
                                       "name: C",
                                       "help: tip",
                                       "commandifchecked: c 1",
                                       "checked",
                                       "}",
                                       "combobox",
                                       "{",
                                       "name: 1",
                                       "list: 1",
                                       "command: c ST$",
                                       "}"});

class PluginLifecycle : public PluginFixture {
  protected:
    // Describes the complete state without a plug-in. The about window needs its own checks
    // because ClaimedMembers covers only the pool in the main window and the flag windows.
    void expectNoPlugin() {
        EXPECT_EQ(main("frm_Plugin").caption(), kNoPluginCaption);
        EXPECT_EQ(main("frm_Plugin").tag(), "");
        EXPECT_FALSE(main("unloadplugin").enabled());
        EXPECT_FALSE(main("b_aboutplug").enabled());
        EXPECT_TRUE(ClaimedMembers(forms).empty());
        EXPECT_EQ(forms.Aboutplug.control("Label1").caption(), "");
        EXPECT_EQ(forms.Aboutplug.control("Textarea").text(), kNoPluginText);
        EXPECT_FALSE(forms.Aboutplug.control("Pic").visible());
    }
};

TEST_F(PluginLifecycle, TheLoadButtonAsksForAPluginInThePluginsFolder) {
    // No answer is queued, as only the request handed to the dialog matters here.
    main("LoadPlug").click();
    ASSERT_EQ(doubles.dialogs.requests.size(), 1u);
    const FileDialogRequest& request = doubles.dialogs.requests[0];
    EXPECT_EQ(request.mode, FileDialogMode::Open);
    EXPECT_EQ(request.title, "Choose a Plug-in");
    EXPECT_EQ(request.initialDirectory, kPlugins);
    EXPECT_EQ(request.fileName, "");
    EXPECT_EQ(request.defaultExtension, "*.fdp");
    EXPECT_EQ(request.filter, "Fragdeck Plug-ins (*.fdp)|*.fdp|");
}

TEST_F(PluginLifecycle, TheLoadButtonMakesTheConfigurationDriveCurrent) {
    doubles.files.addFolder("D:\\Fragdeck");
    // Basedir stays on drive C, so the D paths expected below can come only from this setting.
    forms.Settings.control("fd_cfgs").setText("D:\\Fragdeck");
    main("LoadPlug").click();
    EXPECT_EQ(doubles.files.currentDirectory(), "D:\\");
    EXPECT_EQ(doubles.dialogs.requests.at(0).initialDirectory, "D:\\Fragdeck\\plugins\\");
}

// One configuration folder, the separator to join with, and the plug-ins folder expected from
// them. Passing the separator in lets both path styles be tested on one platform.
struct FolderCase {
    const char* configDir;
    char separator;
    const char* plugins;
};

class PluginsFolders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PluginsFolders, JoinTheConfigurationFolderWithOneSeparator) {
    EXPECT_EQ(PluginsDirectory(GetParam().configDir, GetParam().separator), GetParam().plugins);
}

// A folder that already ends in the separator must not get a second one: "C:\" gives
// "C:\plugins\", while "/home/me/fragdeck" has one added before "plugins/".
INSTANTIATE_TEST_SUITE_P(
    Paths, PluginsFolders,
    ::testing::Values(FolderCase{"C:\\Games\\Quake\\Fragdeck", '\\',
                                 "C:\\Games\\Quake\\Fragdeck\\plugins\\"},
                      FolderCase{"C:\\", '\\', "C:\\plugins\\"},
                      FolderCase{"D:\\Fragdeck\\", '\\', "D:\\Fragdeck\\plugins\\"},
                      FolderCase{"/", '/', "/plugins/"},
                      FolderCase{"/home/me/fragdeck", '/', "/home/me/fragdeck/plugins/"}),
    [](const auto& info) {
        const std::string folder = info.param.configDir;
        // GoogleTest needs a non-empty test name without punctuation, and "/" alone offers no
        // letters to build one from.
        return folder == "/" ? std::string("root") : TestNameOf(folder);
    });

TEST_F(PluginLifecycle, APluginBelowADriveRootLoads) {
    forms.Settings.control("fd_cfgs").setText("C:\\");
    doubles.files.addFile("C:\\plugins\\root.fdp", kCheckPlugin);
    doubles.dialogs.answerNextFile("C:\\plugins\\root.fdp");
    main("LoadPlug").click();
    EXPECT_EQ(doubles.dialogs.requests.at(0).initialDirectory, "C:\\plugins\\");
    // The tag is the chosen path without the plug-ins folder, so taking "C:\plugins\" away leaves
    // "root.fdp". A doubled separator in that folder would break the match.
    EXPECT_EQ(main("frm_Plugin").tag(), "root.fdp");
    EXPECT_EQ(main("Check1").caption(), "C");
}

// The file gives no plug-in name, so the caption falls back to the file name without folder and
// extension: "extra\quiet.fdp" becomes "quiet". The tag keeps the subfolder.
TEST_F(PluginLifecycle, APluginInASubfolderKeepsItInTheTagAndCaptionsTheFileName) {
    chooseAndLoad("extra\\quiet.fdp", CrLf({"label", "{", "name: L", "}"}));
    EXPECT_EQ(main("frm_Plugin").tag(), "extra\\quiet.fdp");
    EXPECT_EQ(main("frm_Plugin").caption(), "quiet");
    EXPECT_EQ(main("Label1").caption(), "L");
}

TEST_F(PluginLifecycle, AFileNamedLikeTheNoPluginCaptionStillCountsAsLoaded) {
    chooseAndLoad("Currently no plug-in loaded.fdp", CrLf({"label", "{", "}"}));
    // The caption taken from this file name would read as if nothing were loaded, so it is left
    // empty. The tag still holds the file name and tells the two states apart.
    EXPECT_EQ(main("frm_Plugin").caption(), "");
    EXPECT_EQ(main("frm_Plugin").tag(), "Currently no plug-in loaded.fdp");
}

struct RefusedChoice {
    const char* what;
    // Holding nothing means the dialog was cancelled, which differs from an answer with an empty
    // name; neither leads to a message.
    std::optional<std::string> answer;
    std::vector<std::string> messages;
};

// GoogleTest prints the parameter through this operator, so a failure shows the short label.
std::ostream& operator<<(std::ostream& out, const RefusedChoice& c) {
    return out << c.what;
}

class RefusedChoices : public PluginLifecycle,
                       public ::testing::WithParamInterface<RefusedChoice> {};

TEST_P(RefusedChoices, LeaveTheLoadedPluginAlone) {
    chooseAndLoad("checks.fdp", kCheckPlugin);
    const std::vector<std::string> before = ClaimedMembers(forms);
    // This file exists and could be parsed, so its refusal can be due only to the folder it lies
    // in.
    doubles.files.addFile("C:\\Elsewhere\\Deeper\\Folder\\plugin.fdp", "label\r\n{\r\n}\r\n");
    doubles.dialogs.answerNextFile(GetParam().answer);

    main("LoadPlug").click();
    EXPECT_EQ(messages(), GetParam().messages);
    EXPECT_EQ(ClaimedMembers(forms), before);
    EXPECT_EQ(main("frm_Plugin").caption(), "Checks");
    EXPECT_EQ(main("frm_Plugin").tag(), "checks.fdp");
    EXPECT_TRUE(main("unloadplugin").enabled());
    // The one busy period belongs to the first load; a refused choice must be turned down before a
    // second begins.
    EXPECT_EQ(doubles.dialogs.busyCount, 1);
}

// "C:\x.fdp" is shorter than the plug-ins folder, so comparing the start of the path must cope
// with too few characters. The folder by itself matches completely but leaves no file name.
INSTANTIATE_TEST_SUITE_P(
    Answers, RefusedChoices,
    ::testing::Values(
        RefusedChoice{"cancelled", std::nullopt, {}}, RefusedChoice{"empty name", "", {}},
        RefusedChoice{
            "another folder", "C:\\Elsewhere\\Deeper\\Folder\\plugin.fdp", {"Not a valid Plug-in"}},
        RefusedChoice{"shorter than the folder", "C:\\x.fdp", {"Not a valid Plug-in"}},
        RefusedChoice{
            "the folder itself", "C:\\Games\\Quake\\Fragdeck\\plugins\\", {"Not a valid Plug-in"}},
        RefusedChoice{"missing file",
                      "C:\\Games\\Quake\\Fragdeck\\plugins\\none.fdp",
                      {"Not a valid Plug-in"}}),
    [](const auto& info) { return TestNameOf(info.param.what); });

TEST_F(PluginLifecycle, AFileGoneBeforeTheReadIsReportedAndLeavesNoPlugin) {
    chooseAndLoad("checks.fdp", kCheckPlugin);
    const std::string path = std::string(kPlugins) + "gone.fdp";
    doubles.files.addFile(path, kCheckPlugin);
    // The file still exists when the choice is checked and fails only when read. By then the old
    // plug-in has been released, which is why the expected end state is no plug-in and not the
    // earlier one.
    doubles.files.setUnreadable(path);
    doubles.dialogs.answerNextFile(path);

    main("LoadPlug").click();
    EXPECT_EQ(messages(), std::vector<std::string>{"Plug-in: gone.fdp not found."});
    expectNoPlugin();
    EXPECT_EQ(doubles.dialogs.busyCount, 2);
    // A depth of zero shows that the busy state was ended on the failing path as well.
    EXPECT_EQ(doubles.dialogs.busyDepth, 0);
}

// A file too large for any plug-in is not read, as if it could not be opened.
TEST_F(PluginLifecycle, AFileLargerThanAnyPluginIsNotRead) {
    const std::string path = std::string(kPlugins) + "huge.fdp";
    std::string bytes = kCheckPlugin;
    // The content is a valid plug-in padded with blanks to one byte over the limit, so only its
    // size can cause the refusal.
    bytes.resize(kLargestPluginFile + 1, ' ');
    doubles.files.addFile(path, bytes);
    doubles.dialogs.answerNextFile(path);

    main("LoadPlug").click();
    EXPECT_EQ(messages(), std::vector<std::string>{"Plug-in: huge.fdp not found."});
    expectNoPlugin();
}

TEST_F(PluginLifecycle, ASecondPluginLeavesNothingOfTheFirst) {
    chooseAndLoad("checks.fdp", kCheckPlugin);
    // The second plug-in sets no command, tip, list or info, so a leftover from the first would
    // appear in the lines or the about window below.
    chooseAndLoad("other.fdp",
                  CrLf({"checkbox", "{", "name: D", "}", "combobox", "{", "name: 2", "}"}));
    const std::vector<std::string> expected = {R"(Check1 "D" tag="" value=0 @0,0 0x0)",
                                               R"(Combo1 "2" tag="" @0,0 w0)"};
    EXPECT_EQ(ClaimedMembers(forms), expected);
    EXPECT_EQ(main("frm_Plugin").caption(), "other");
    EXPECT_EQ(forms.Aboutplug.control("Label1").caption(), "");
    EXPECT_EQ(forms.Aboutplug.control("Textarea").text(), kNoPluginText);
    EXPECT_FALSE(forms.Aboutplug.control("Pic").visible());
}

TEST_F(PluginLifecycle, UnloadingGivesEverythingBack) {
    chooseAndLoad("arena.fdp", PluginData("arena.fdp"));
    main("unloadplugin").click();
    expectNoPlugin();
    // ClaimedMembers skips free members, so what a released combo box still holds has to be
    // checked directly.
    for (int i = 1; i <= kPoolCombos; ++i) {
        EXPECT_EQ(main("Combo" + std::to_string(i)).listCount(), 0);
        EXPECT_EQ(main("Combo" + std::to_string(i)).text(), "");
    }
    EXPECT_FALSE(main("Option2").visible());
    EXPECT_FALSE(main("Com_fw1").visible());
    EXPECT_FALSE(flagBox(1, 1).visible());
    EXPECT_EQ(forms.flagwindow1.tag(), kFree);
}

TEST_F(PluginLifecycle, TheAboutWindowOpensOverADisabledMainWindowAndItsOkUnloadsNothing) {
    chooseAndLoad("checks.fdp", kCheckPlugin);
    main("b_aboutplug").click();
    EXPECT_FALSE(forms.Fragdeck.enabled());
    EXPECT_TRUE(forms.Aboutplug.visible());

    // The OK button of the about window has the same name as the main window's unload button, but
    // it must only close the window and enable the main one again.
    forms.Aboutplug.control("unloadplugin").click();
    EXPECT_TRUE(forms.Fragdeck.enabled());
    EXPECT_FALSE(forms.Aboutplug.visible());
    EXPECT_EQ(main("frm_Plugin").caption(), "Checks");
    EXPECT_EQ(main("Check1").tag(), "c 1");
}

TEST_F(PluginLifecycle, APluginWithoutInfoShowsTheDefaultAboutText) {
    // Loading a plug-in with info first proves that the default text is put back, not just never
    // replaced.
    chooseAndLoad("checks.fdp", kCheckPlugin);
    chooseAndLoad("bare.fdp", CrLf({"label", "{", "}"}));
    EXPECT_EQ(forms.Aboutplug.control("Textarea").text(), kNoPluginText);
    EXPECT_FALSE(forms.Aboutplug.control("Pic").visible());
}

}  // namespace
}  // namespace fd::test
