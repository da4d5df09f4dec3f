/*
 * Runs the main window's configuration commands by clicking their menu items: save as, load, set
 * as default and delete the default. Saving and loading go through a file dialog that starts in
 * the configuration folder; the default has a fixed name and no dialog. Deleting it also starts
 * the program again and ends this run, which the fixture sees as a recorded restart and a call of
 * its callback. Answers to dialogs and forced failures have to be set in the doubles before the
 * command is clicked.
 */
#include "store/ConfigurationCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigurationFixture.h"

namespace fd::test {
namespace {

const char* const kInvalidPaths = "You have to set valid paths in the settings menu first.";
const char* const kDefault = "C:\\Games\\Quake\\Fragdeck\\FD.DEF";

class ConfigurationCommandsTest : public ConfigurationTest {
  protected:
    // The callback stands for ending the program. It only counts, so a test can tell a run that
    // ends (1) from one that goes on (0).
    ConfigurationCommandsTest() {
        ConnectConfigurationCommands(forms, services, [this] { ++shutDowns; });
    }
    void command(const char* name) { main(name).click(); }

    int shutDowns = 0;
};

TEST_F(ConfigurationCommandsTest, SaveAsOffersUntitledInTheConfigurationFolder) {
    // The answer is queued before the click, because the command asks for the file and saves
    // within that click.
    doubles.dialogs.answerNextFile(kFile);
    main("level").setText("e2m3");
    command("M_Save");
    ASSERT_EQ(doubles.dialogs.requests.size(), 1u);
    const FileDialogRequest& r = doubles.dialogs.requests[0];
    EXPECT_EQ(r.mode, FileDialogMode::Save);
    EXPECT_EQ(r.title, "Save Fragdeck configuration");
    EXPECT_EQ(r.initialDirectory, kBasedir);
    EXPECT_EQ(r.fileName, "Untitled.fdc");
    EXPECT_EQ(r.defaultExtension, "*.fdc");
    EXPECT_EQ(r.filter, "Fragdeck configurations (*.fdc)|*.fdc|");
    EXPECT_EQ(savedLines()[2], "e2m3");

    // An answer of nullopt is a cancelled dialog. The name offered is Untitled.fdc again, although
    // a file was saved just before, and the write count must not move.
    doubles.dialogs.answerNextFile(std::nullopt);
    const int writes = doubles.files.writeCount();
    command("M_Save");
    EXPECT_EQ(doubles.dialogs.requests.back().fileName, "Untitled.fdc");
    EXPECT_EQ(doubles.files.writeCount(), writes);
    EXPECT_TRUE(doubles.dialogs.messages.empty());
}

TEST_F(ConfigurationCommandsTest, LoadReadsTheChosenFileAndCancelChangesNothing) {
    main("level").setText("e2m3");
    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));
    // The window is changed after the save, so that a load shows as e2m3 and a cancelled one as
    // start.
    main("level").setText("start");
    // No answer is queued for this first load, and the dialog counts as cancelled.
    command("M_Load");
    EXPECT_EQ(main("level").text(), "start");
    ASSERT_EQ(doubles.dialogs.requests.size(), 1u);
    const FileDialogRequest& r = doubles.dialogs.requests[0];
    EXPECT_EQ(r.mode, FileDialogMode::Open);
    EXPECT_EQ(r.title, "Load Fragdeck configuration");
    EXPECT_EQ(r.initialDirectory, kBasedir);
    EXPECT_EQ(r.fileName, "");
    EXPECT_EQ(r.filter, "Fragdeck configurations (*.fdc)|*.fdc|");

    doubles.dialogs.answerNextFile(kFile);
    command("M_Load");
    EXPECT_EQ(main("level").text(), "e2m3");
    EXPECT_TRUE(doubles.dialogs.messages.empty());
}

TEST_F(ConfigurationCommandsTest, AMissingConfigurationFolderStopsBothDialogs) {
    // The folder is checked before a dialog is shown: there is no request at all, and each of the
    // two commands gives its own message.
    forms.Settings.control("fd_cfgs").setText("E:\\gone");
    command("M_Save");
    command("M_Load");
    EXPECT_TRUE(doubles.dialogs.requests.empty());
    EXPECT_EQ(doubles.dialogs.messages, (std::vector<std::string>{kInvalidPaths, kInvalidPaths}));
}

TEST_F(ConfigurationCommandsTest, SetAsDefaultWritesTheDefaultAndTheListsSilentlyEveryTime) {
    main("level").setText("dm6");
    command("M_Default");
    const std::string first = doubles.files.contents(kDefault);
    EXPECT_EQ(SplitLines(first)[2], "dm6");
    EXPECT_EQ(doubles.files.contents("C:\\Games\\Quake\\Fragdeck\\MODLIST.DEF"),
              "WBAND\r\nNone\r\n");
    // The second run meets files that exist by now. It replaces them without a question and with
    // the same content.
    command("M_Default");
    EXPECT_EQ(doubles.files.contents(kDefault), first);
    EXPECT_TRUE(doubles.dialogs.messages.empty());
}

TEST_F(ConfigurationCommandsTest, AFailedDefaultKeepsTheOldFileWholeAndSaysWhy) {
    doubles.files.addFile(kDefault, FileOf(std::vector<std::string>(120, "old")));
    // The 60 flag lines of a configuration, three characters each such as " 0 ", make 180
    // characters; its other lines and the 120 line ends carry it past 300. MODLIST.DEF needs 13
    // bytes and still fits.
    doubles.files.failWritesAfter(300);
    command("M_Default");
    // The old default has to survive in full, so a failed write may not leave a shortened file in
    // its place.
    EXPECT_EQ(doubles.files.contents(kDefault), FileOf(std::vector<std::string>(120, "old")));
    EXPECT_EQ(doubles.dialogs.messages,
              std::vector<std::string>{
                  "Could not save C:\\Games\\Quake\\Fragdeck\\FD.DEF: No space left on device."});
    EXPECT_EQ(doubles.files.contents("C:\\Games\\Quake\\Fragdeck\\MODLIST.DEF"),
              "WBAND\r\nNone\r\n")
        << "the small lists still fit";
}

TEST_F(ConfigurationCommandsTest, DeleteWithoutADefaultIsToldAndTheProgramRunsOn) {
    command("M_Delete");
    EXPECT_EQ(doubles.dialogs.messages,
              std::vector<std::string>{"Fragdeck default configuration was not found."});
    EXPECT_EQ(shutDowns, 0);
    EXPECT_TRUE(doubles.processes.restarts.empty());
    // The save setting is switched off only when a default was deleted; here it stays on.
    EXPECT_EQ(forms.Settings.control("save").value(), 1);
}

TEST_F(ConfigurationCommandsTest, DeleteRemovesTheDefaultRestartsInTheProgramFolderAndEnds) {
    doubles.files.addFile(kDefault, "x");
    command("M_Delete");
    EXPECT_FALSE(doubles.files.fileExists(kDefault));
    // With the setting left on, the ending run would write the default again and undo the delete.
    EXPECT_EQ(forms.Settings.control("save").value(), 0);
    EXPECT_EQ(doubles.processes.restarts, std::vector<std::string>{kBasedir});
    EXPECT_EQ(shutDowns, 1);
    EXPECT_TRUE(doubles.dialogs.messages.empty());
}

TEST_F(ConfigurationCommandsTest, ARestartThatFailsIsToldAndThisRunGoesOnWithItsSaveSetting) {
    doubles.processes.failWith = "Permission denied";
    // Both settings are tried because a restart that fails has to put back the former value.
    // Setting 1 every time would pass the first round and fail the second.
    for (const int16_t save : {1, 0}) {
        doubles.dialogs.messages.clear();
        // The round before deleted the default, and without a new one the command would stop at
        // the message that none was found.
        doubles.files.addFile(kDefault, "x");
        forms.Settings.control("save").setValue(save);
        command("M_Delete");
        EXPECT_FALSE(doubles.files.fileExists(kDefault));
        EXPECT_EQ(doubles.dialogs.messages,
                  std::vector<std::string>{
                      "Could not start Fragdeck again: Permission denied. The default "
                      "configuration is deleted; it is written again when Fragdeck ends unless "
                      "Save all settings on exit is unchecked."});
        EXPECT_EQ(forms.Settings.control("save").value(), save);
        EXPECT_EQ(shutDowns, 0);
    }
}

// The program's folder and the configuration folder apart: each command keeps to its own.
TEST_F(ConfigurationCommandsTest, DeleteTakesTheProgramFoldersDefaultAndSetWritesTheConfigFolders) {
    // With two folders the commands part ways: M_Default writes to the one set in fd_cfgs,
    // M_Delete removes from the program's own.
    const std::string configs = "D:\\Configs";
    doubles.files.addFolder(configs);
    forms.Settings.control("fd_cfgs").setText(configs);
    main("level").setText("dm6");
    command("M_Default");
    EXPECT_EQ(SplitLines(doubles.files.contents(configs + "\\FD.DEF"))[2], "dm6");
    EXPECT_EQ(doubles.files.contents(configs + "\\MAPLIST.DEF"), "None\r\n");
    EXPECT_FALSE(doubles.files.fileExists(kDefault));
    EXPECT_FALSE(doubles.files.fileExists(std::string(kBasedir) + "\\MAPLIST.DEF"));

    // The default now exists in both folders, so the checks below show which one the delete takes.
    doubles.files.addFile(kDefault, "x");
    command("M_Delete");
    EXPECT_FALSE(doubles.files.fileExists(kDefault));
    // The default in the configuration folder outlives the delete, and the restart still happens
    // in the program's folder.
    EXPECT_TRUE(doubles.files.fileExists(configs + "\\FD.DEF"));
    EXPECT_EQ(doubles.processes.restarts, std::vector<std::string>{kBasedir});
}

TEST_F(ConfigurationCommandsTest, EverythingSetAsDefaultCannotSaveIsToldInOneMessage) {
    forms.Settings.control("fd_cfgs").setText("E:\\gone");
    main("password").setText("secret");
    // The secret store fails along with the folder, yet the expected message holds just the six
    // file names.
    doubles.secrets.fail = true;
    command("M_Default");
    ASSERT_EQ(doubles.dialogs.messages.size(), 1u);
    std::string expected;
    // The order of the names is part of the check, since the message lists the files in the order
    // of this array.
    for (const char* name :
         {"FD.DEF", "MODLIST.DEF", "MAPLIST.DEF", "MISCLIST.DEF", "CFGLIST.DEF", "SERVLIST.DEF"}) {
        expected +=
            std::string("Could not save E:\\gone\\") + name + ": No such file or directory.\r\n";
    }
    // The lines are joined by CR LF with none after the last, so the final two characters are cut
    // off.
    EXPECT_EQ(doubles.dialogs.messages[0], expected.substr(0, expected.size() - 2));
}

}  // namespace
}  // namespace fd::test
