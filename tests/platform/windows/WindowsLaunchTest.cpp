#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "LaunchSetup.h"
#include "WindowsStandinGame.h"
#include "WindowsTempFolder.h"
#include "launch/RunGame.h"
#include "platform/windows/WindowsFileSystem.h"
#include "platform/windows/WindowsProcesses.h"
#include "support/Doubles.h"

namespace fd::test {
namespace {

namespace fs = std::filesystem;

// Run with the real file system and processes of Windows, the rest as doubles.
class WindowsLaunchTest : public ::testing::Test {
  protected:
    // With commandline at 1, a launch also saves the command line in the folder that fd_cfgs
    // names; the first test reads it there.
    void SetUp() override {
        fs::create_directory(game.at("config"));
        forms.Settings.control("fd_cfgs").setText(game.at("config"));
        forms.Settings.control("commandline").setValue(1);
    }
    // Leaves the game folder in case a run made it the current directory, since Windows would then
    // refuse to remove it.
    void TearDown() override { files.setCurrentDirectory(startDirectory); }

    bool run() {
        const Services services = doubles.servicesWith(files, processes);
        return RunGame(forms, services);
    }

    WindowsTempFolder game;
    WindowsFileSystem files;
    WindowsProcesses processes;
    TestServices doubles;
    Forms forms;
    std::string startDirectory = files.currentDirectory();
};

// The setting names the executable without ".exe"; the game gets "Quake.exe ... +exec FD.cfg".
TEST_F(WindowsLaunchTest, QuakeStartsMaximizedInItsFolderWithItsScript) {
    ASSERT_TRUE(InstallWindowsStandinGame(game.path(), "Quake.exe"));
    fs::create_directory(game.at("id1"));
    forms.Settings.control("QuakeDir").setText(game.at("Quake"));
    // The text starts with a blank of its own, so two blanks stand before +set in the expected
    // command line: the separator and this one. The two blanks inside the text have to arrive
    // unchanged as well.
    QuakeListenServerExample().text("misc", " +set  fraglimit 5").applyTo(forms);

    ASSERT_TRUE(run());
    EXPECT_TRUE(doubles.dialogs.messages.empty());

    const auto record = WaitForWindowsStandinRecord(game.path());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->commandLine,
              "Quake.exe -game mymod -winmem 16 -listen 8  +set  fraglimit 5 +exec FD.cfg");
    EXPECT_EQ(record->executable, game.at("Quake.exe"));
    EXPECT_EQ(record->workingDirectory, game.path());
    EXPECT_EQ(record->windowState, SW_SHOWMAXIMIZED);
    EXPECT_EQ(record->scriptPath, "id1\\FD.cfg");
    // The script keeps fraglimit 0 from the form although the extra text sets 5: that text goes
    // into the command line and does not alter the script.
    EXPECT_EQ(record->script,
              "deathmatch 1\r\nhostname MyServer\r\ntimelimit 20\r\nfraglimit 0\r\n"
              "samelevel 0\r\nnoexit 0\r\nsv_aim 2.0\r\nskill 1\r\nmap e1m1\r\n\r\n");
    // The saved line is the one the game got, without the closing +exec FD.cfg and with a line
    // end.
    EXPECT_EQ(ReadWhole(game.at("config/Commandline.txt")),
              "Quake.exe -game mymod -winmem 16 -listen 8  +set  fraglimit 5\r\n");
}

TEST_F(WindowsLaunchTest, QuakeTwoFindsItsScriptInBaseq2) {
    ASSERT_TRUE(InstallWindowsStandinGame(game.path(), "Quake2.exe"));
    fs::create_directory(game.at("baseq2"));
    forms.Settings.control("Quake2dir").setText(game.at("Quake2"));
    LaunchSetup().quake2().text("level", "base1").applyTo(forms);

    ASSERT_TRUE(run());

    const auto record = WaitForWindowsStandinRecord(game.path());
    ASSERT_TRUE(record.has_value());
    // "Quake2.exe " has 11 characters and " +exec FD.cfg" has 13, so these two checks pin both
    // ends and leave the middle open.
    EXPECT_EQ(record->commandLine.substr(0, 11), "Quake2.exe ");
    EXPECT_EQ(record->commandLine.substr(record->commandLine.size() - 13), " +exec FD.cfg");
    EXPECT_EQ(record->workingDirectory, game.path());
    EXPECT_EQ(record->scriptPath, "baseq2\\FD.cfg");
    EXPECT_NE(record->script.find("map base1\r\n"), std::string::npos) << record->script;
}

// Without the executable nothing is written into the game's folder and nothing starts.
TEST_F(WindowsLaunchTest, AMissingExecutableIsToldAndNothingStarts) {
    // The script's folder exists, so a missing FD.cfg at the end means that it was not written,
    // not that it had nowhere to go.
    fs::create_directory(game.at("id1"));
    forms.Settings.control("QuakeDir").setText(game.at("Quake"));
    QuakeListenServerExample().applyTo(forms);

    EXPECT_FALSE(run());
    // The setting ends in Quake, yet the message names Quake.exe: it shows the path that was
    // looked for, with the extension added.
    EXPECT_EQ(doubles.dialogs.messages,
              std::vector<std::string>{"The in Settings specified .exe was not found.\r\n" +
                                       game.at("Quake.exe")});
    EXPECT_FALSE(fs::exists(game.at("id1/FD.cfg")));
}

}  // namespace
}  // namespace fd::test
