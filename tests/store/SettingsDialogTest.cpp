/*
 * Clicks through the Settings dialog and checks its fields, the files it writes and the state of
 * both windows. Opening copies ten values into cancelinfo and disables the main window. Cancel
 * puts the values back from there and writes nothing; OK saves SETTINGS.DEF and GAMES.DEF into the
 * folder that fd_cfgs names at that moment. Either way the dialog closes and the main window is
 * enabled again, even when saving failed.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "store/GamesFile.h"
#include "store/SettingsFile.h"
#include "store/SettingsFixture.h"
#include "store/SettingsSnapshot.h"

namespace fd::test {
namespace {

class SettingsDialog : public SettingsTest {
  protected:
    void open() { forms.Fragdeck.control("M_Settings").click(); }
    void ok() { control("Command4").click(); }
    void cancel() { control("cancel").click(); }

    void expectBackInMainWindow() {
        EXPECT_TRUE(forms.Fragdeck.enabled());
        EXPECT_TRUE(forms.Fragdeck.visible());
        EXPECT_FALSE(forms.Settings.visible());
    }
};

TEST_F(SettingsDialog, OpeningSnapshotsInOrderAndDisablesTheMainWindow) {
    forms.Fragdeck.show();
    Apply(forms.Settings, {"Q1", "CFG", "Q2", "cmd.txt", 0, 0, 1, 1, true, "G1", "G2"});
    open();
    // The snapshot has an order of its own: CloseFD, showsplash and save stand at 2 to 4, while
    // the settings file has save before the other two. Code that reads cancelinfo by index depends
    // on this.
    const std::array<std::string, 10> expected = {"Q1", "CFG",     "0", "1",  "0",
                                                  "Q2", "cmd.txt", "1", "G1", "G2"};
    EXPECT_EQ(forms.Settings.cancelinfo, expected);
    EXPECT_FALSE(forms.Fragdeck.enabled());
    EXPECT_TRUE(forms.Settings.visible());
}

TEST_F(SettingsDialog, OkReturnsToTheMainWindowAndWritesTheDefaults) {
    open();
    ok();
    expectBackInMainWindow();
    EXPECT_EQ(doubles.files.contents(kConfigFile), kDefaultSettingsFile);
    EXPECT_EQ(doubles.files.contents(kGamesFile), kDefaultGamesFile);
}

TEST_F(SettingsDialog, OkWithoutChangesRewritesTheSameLines) {
    // The second line is loaded into fd_cfgs, so it has to name the folder of kConfigFile; with
    // another folder OK would write elsewhere.
    const std::string file =
        "D:\\Q\\Quake\r\nC:\\Games\\Quake\\Fragdeck\r\n 0 \r\n 1 \r\n 0 \r\nD:\\Q2\\Quake2\r\n"
        " 1 \r\nrun.txt\r\n";
    const std::string games = "D:\\Steam\\Quake\r\n\r\n";
    doubles.files.addFile(kConfigFile, file);
    doubles.files.addFile(kGamesFile, games);
    LoadSettings(forms, services, kConfigFile);
    LoadGameFolders(forms, services, kGamesFile);
    open();
    ok();
    // One write for each file, although neither has changed: unlike the history lists, these files
    // are written again with the same bytes.
    EXPECT_EQ(doubles.files.writeCount(), 2);
    EXPECT_EQ(doubles.files.contents(kConfigFile), file);
    EXPECT_EQ(doubles.files.contents(kGamesFile), games);
}

TEST_F(SettingsDialog, OkWritesIntoTheNewFolderAndLeavesTheOldFile) {
    doubles.files.addFile(kConfigFile, "old\r\n");
    doubles.files.addFolder("D:\\Fragdeck");
    open();
    control("fd_cfgs").setText("D:\\Fragdeck");
    ok();
    EXPECT_EQ(doubles.files.contents(kConfigFile), "old\r\n");
    const std::string written = doubles.files.contents("D:\\Fragdeck\\SETTINGS.DEF");
    // The first " 1 " is the third line, a check box, so the cut leaves exactly the two path lines
    // with their line ends.
    EXPECT_EQ(written.substr(0, written.find(" 1 ")),
              "C:\\Games\\Quake\\Quake\r\nD:\\Fragdeck\r\n");
}

TEST_F(SettingsDialog, OkInADriveRootWritesNoDoubledSeparator) {
    open();
    // A drive root already ends in a separator; adding another would give a path with two in a
    // row.
    control("fd_cfgs").setText("C:\\");
    ok();
    EXPECT_EQ(doubles.files.allFiles(),
              (std::vector<std::string>{"C:\\SETTINGS.DEF", "C:\\GAMES.DEF"}));
}

TEST_F(SettingsDialog, OkWithAnEmptyFolderWritesIntoTheCurrentOne) {
    doubles.files.addFolder("D:\\Start");
    ASSERT_TRUE(doubles.files.setCurrentDirectory("D:\\Start"));
    open();
    control("fd_cfgs").setText("");
    ok();
    EXPECT_EQ(doubles.files.allFiles(),
              (std::vector<std::string>{"D:\\Start\\SETTINGS.DEF", "D:\\Start\\GAMES.DEF"}));
}

TEST_F(SettingsDialog, OkIntoAMissingFolderReturnsAndSaysTheFileWasNotSaved) {
    open();
    control("fd_cfgs").setText("C:\\Nowhere");
    ok();
    expectBackInMainWindow();
    EXPECT_TRUE(doubles.files.allFiles().empty());
    // One message for two files: once SETTINGS.DEF fails, nothing is said about GAMES.DEF.
    EXPECT_EQ(doubles.dialogs.messages,
              std::vector<std::string>{
                  "Could not save C:\\Nowhere\\SETTINGS.DEF: No such file or directory."});
    EXPECT_EQ(control("fd_cfgs").text(), "C:\\Nowhere");
}

// The settings file is saved all the same; only the game folders' file says it was not.
TEST_F(SettingsDialog, OkTellsAGameFoldersFileThatCannotBeWritten) {
    doubles.files.addFile(kGamesFile, "D:\\Old\r\n\r\n");
    doubles.files.setReadOnly(kGamesFile);
    open();
    // A new value, so that the old bytes found afterwards prove that nothing was written over
    // them.
    control("QuakeGameDir").setText("D:\\New");
    ok();
    expectBackInMainWindow();
    EXPECT_EQ(doubles.files.contents(kConfigFile), kDefaultSettingsFile);
    EXPECT_EQ(doubles.files.contents(kGamesFile), "D:\\Old\r\n\r\n");
    ASSERT_EQ(doubles.dialogs.messages.size(), 1u);
    EXPECT_EQ(
        doubles.dialogs.messages[0].rfind("Could not save " + std::string(kGamesFile) + ": ", 0),
        0u);
}

TEST_F(SettingsDialog, CancelAfterEditingAllTenRestoresThemAll) {
    // The two starts have opposite commandline boxes, 0 and 1, so Cancel has to restore
    // commandfile once to disabled and once to enabled.
    const std::vector<SettingsState> starts = {
        SettingsState::of(forms.Settings),
        {"A", "B", "C", "D", 0, 0, 0, 1, true, "E", "F"},
    };
    for (const SettingsState& start : starts) {
        Apply(forms.Settings, start);
        ASSERT_EQ(SettingsState::of(forms.Settings), start);
        open();
        // 1 - x turns every box over, so none can pass by keeping its value. The casts are needed
        // because the difference is an int, which braces do not narrow.
        Apply(forms.Settings,
              {"x1", "x2", "x3", "x4", int16_t(1 - start.save), int16_t(1 - start.closeFD),
               int16_t(1 - start.showsplash), int16_t(1 - start.commandline), false, "x5", "x6"});
        // Makes sure the edit really switched commandfile. The false given above does not decide
        // it: from the first start commandline goes from 0 to 1, and the field must be enabled.
        ASSERT_NE(control("commandfile").enabled(), start.commandfileEnabled);
        cancel();
        EXPECT_EQ(SettingsState::of(forms.Settings), start);
        expectBackInMainWindow();
    }
    EXPECT_EQ(doubles.files.writeCount(), 0);
}

TEST_F(SettingsDialog, CancelAfterTheFirstStartSnapshotRestoresTheDefaults) {
    const SettingsState defaults = SettingsState::of(forms.Settings);
    // Takes the snapshot and shows the dialog by hand, without the menu click; Cancel must work
    // from cancelinfo alone.
    TakeSettingsSnapshot(forms.Settings);
    forms.Fragdeck.disable();
    forms.Settings.show();
    Apply(forms.Settings, {"x1", "x2", "x3", "x4", 0, 0, 0, 1, true, "x5", "x6"});
    cancel();
    EXPECT_EQ(SettingsState::of(forms.Settings), defaults);
    expectBackInMainWindow();
}

TEST_F(SettingsDialog, CancelWithoutASnapshotLeavesEveryValueAsItIs) {
    forms.Fragdeck.disable();
    forms.Settings.show();
    // Holds texts and an empty one, so a Cancel that copied back an empty snapshot would be
    // noticed.
    const SettingsState edited{"x1", "", "x3", "x4", 0, 0, 0, 1, true};
    Apply(forms.Settings, edited);
    cancel();
    EXPECT_EQ(SettingsState::of(forms.Settings), edited);
    expectBackInMainWindow();
}

TEST_F(SettingsDialog, CancelLeavesABoxWhoseSnapshotIsNoNumberAlone) {
    open();
    // The texts and showsplash keep valid snapshots and go back to the defaults. These three boxes
    // cannot be restored and stay as edited: CloseFD 0, save 0 and commandline 1, which also keeps
    // commandfile enabled.
    forms.Settings.cancelinfo[2] = "";     // CloseFD
    forms.Settings.cancelinfo[4] = "yes";  // save
    forms.Settings.cancelinfo[7] = "2";    // commandline
    Apply(forms.Settings, {"x1", "x2", "x3", "x4", 0, 0, 0, 1, true});
    cancel();
    const SettingsState expected{"C:\\Games\\Quake\\Quake",
                                 "C:\\Games\\Quake\\Fragdeck",
                                 "C:\\Games\\Quake2\\Quake2",
                                 "Commandline.txt",
                                 0,
                                 0,
                                 1,
                                 1,
                                 true};
    EXPECT_EQ(SettingsState::of(forms.Settings), expected);
}

TEST_F(SettingsDialog, CommandfileIsEnabledExactlyWhileCommandlineIsChecked) {
    ControlModel& box = control("commandline");
    // The repeated 1 checks that setting the same value again does not switch the field off.
    for (int16_t value : {1, 0, 1, 1, 0}) {
        box.setValue(value);
        EXPECT_EQ(control("commandfile").enabled(), value == 1) << "commandline " << value;
    }
    // Puts the field out of step with the box, which the loop left at 0. The click does not change
    // the box's value here, so the field must be disabled again.
    control("commandfile").setEnabled(true);
    box.click();
    EXPECT_FALSE(control("commandfile").enabled()) << "a click re-reads the box";
}

TEST_F(SettingsDialog, LoadingACheckedCommandlineEnablesCommandfile) {
    std::string file = kDefaultSettingsFile;
    // The last " 0 " is the seventh line, commandline. The replacement is as long as the original,
    // so no other line changes.
    file.replace(file.rfind(" 0 "), 3, " 1 ");
    doubles.files.addFile(kConfigFile, file);
    LoadSettings(forms, services, kConfigFile);
    EXPECT_EQ(control("commandline").value(), 1);
    EXPECT_TRUE(control("commandfile").enabled());
}

}  // namespace
}  // namespace fd::test
