#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "WindowsStandinGame.h"
#include "WindowsTempFolder.h"
#include "lifecycle/Launcher.h"
#include "platform/windows/DpapiSecrets.h"
#include "platform/windows/WindowsFileSystem.h"
#include "platform/windows/WindowsProcesses.h"
#include "support/Doubles.h"

namespace fd::test {
namespace {

namespace fs = std::filesystem;

// The program without its view on the real Windows services: the launcher's folder and a
// game folder with the stand-in as Quake.exe.
class WindowsProgramTest : public ::testing::Test {
  protected:
    // The launcher takes its base folder from the current directory, so the process has to be in
    // Fragdeck before a Launcher loads. The id1 folder has to exist for the game's script.
    void SetUp() override {
        fs::create_directories(root.at("Fragdeck"));
        fs::create_directories(root.at("Quake/id1"));
        ASSERT_TRUE(InstallWindowsStandinGame(root.at("Quake"), "Quake.exe"));
        ASSERT_TRUE(files.setCurrentDirectory(root.at("Fragdeck")));
    }
    // The tests end inside the temporary folder, which Windows would keep as long as it is the
    // current directory.
    void TearDown() override { files.setCurrentDirectory(startDirectory); }

    // Each call puts together the same fixture members, so both launchers of the test work with
    // the same doubles and their counts and messages add up.
    Services services() {
        return Services{files,          processes,        secrets,
                        doubles.random, doubles.dialogs,  doubles.timers,
                        doubles.quit,   doubles.pictures, doubles.work};
    }

    WindowsTempFolder root;
    WindowsFileSystem files;
    WindowsProcesses processes;
    DpapiSecrets secrets;
    TestServices doubles;
    std::string startDirectory = files.currentDirectory();
};

TEST_F(WindowsProgramTest, AFirstStartSavesTheSettingsRunsTheGameAndTheNextStartReadsThem) {
    {
        // The inner block ends the first launcher before the second is made, as when the program
        // is closed and started again.
        Launcher launcher(services(), WindowsDefaultPaths());
        Forms& forms = launcher.forms();
        launcher.load();
        // No settings are saved yet, and the user is told so once. The second start, which finds
        // them, must stay silent.
        ASSERT_EQ(doubles.dialogs.messages.size(), 1u);
        EXPECT_EQ(forms.Fragdeck.Basedir, root.at("Fragdeck"));
        // The settings form opens from a timer, which the test fires by hand instead of waiting.
        doubles.timers.fire();
        ASSERT_TRUE(forms.Settings.visible());
        forms.Settings.control("QuakeDir").setText(root.at("Quake/Quake"));
        forms.Settings.control("fd_cfgs").setText(root.at("Fragdeck"));
        // This click saves the settings; the file is read straight after it.
        forms.Settings.control("Command4").click();

        const auto lines = files.readLines(root.at("Fragdeck/SETTINGS.DEF"));
        ASSERT_TRUE(lines.has_value());
        ASSERT_EQ(lines->size(), 8u);
        EXPECT_EQ((*lines)[0], root.at("Quake/Quake"));
        EXPECT_EQ((*lines)[1], root.at("Fragdeck"));
        const std::string bytes = ReadWhole(root.at("Fragdeck/SETTINGS.DEF"));
        // Eight lines with eight line feeds mean that the last line is ended too. The search below
        // starts two bytes before the end, so it can match only if the file closes with a carriage
        // return and a line feed.
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 8);
        EXPECT_EQ(bytes.find("\r\n", bytes.size() - 2), bytes.size() - 2);

        forms.Fragdeck.control("level").setText("e1m1");
        forms.Fragdeck.control("Runquake").click();
        EXPECT_EQ(doubles.quit.calls, 1) << "the settings end the program after a launch";
    }
    const auto record = WaitForWindowsStandinRecord(root.at("Quake"));
    ASSERT_TRUE(record.has_value());
    // A search backwards from position 0 can match only at the start, so this asks whether the
    // line begins with the name.
    EXPECT_EQ(record->commandLine.rfind("Quake.exe ", 0), 0u) << record->commandLine;
    EXPECT_EQ(record->commandLine.substr(record->commandLine.size() - 13), " +exec FD.cfg");
    EXPECT_EQ(record->workingDirectory, root.at("Quake"));
    EXPECT_EQ(record->windowState, SW_SHOWMAXIMIZED);
    EXPECT_EQ(record->scriptPath, "id1\\FD.cfg");
    EXPECT_NE(record->script.find("map e1m1\r\n"), std::string::npos) << record->script;

    // Puts the process back where a user would start the launcher, wherever the first launch has
    // left it.
    ASSERT_TRUE(files.setCurrentDirectory(root.at("Fragdeck")));
    // Drops the message of the first start, so the check below speaks of the second alone.
    doubles.dialogs.messages.clear();
    Launcher next(services(), WindowsDefaultPaths());
    next.load();
    EXPECT_TRUE(doubles.dialogs.messages.empty());
    EXPECT_EQ(next.forms().Settings.control("QuakeDir").text(), root.at("Quake/Quake"));
    EXPECT_TRUE(next.forms().Fragdeck.enabled());
}

}  // namespace
}  // namespace fd::test
