/*
 * Checks what a launcher reads at start-up, in which order, and what it leaves on disk when it
 * ends. Tests put settings, lists and a default configuration into the program's folder, call
 * load(), work the controls as a player would, and compare the files, messages and quits
 * afterwards. Some then start a second launcher on the same doubles, to show that what one run
 * saved is what the next one reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StartUpFixture.h"

namespace fd {
namespace {

using test::at;
using test::configurationWith;
using test::kBasedir;
using test::settingsFile;
using test::StartUpShutDownTest;
using List = std::vector<std::string>;

// The file holds tf first and None last, and the list shows them the other way round. The text
// must be set after the list is filled, or tf would not stand as the chosen mod. Game 2 also hides
// the ram control.
TEST_F(StartUpShutDownTest, TheListsComeFirstThenTheDefaultConfigurationThenTheSettings) {
    put("MODLIST.DEF", "tf\r\nWBAND\r\nNone\r\n");
    put("MAPLIST.DEF", "dm2\r\nNone\r\n");
    put("FD.DEF", configurationWith("dm6", "tf", 2));
    put("SETTINGS.DEF", settingsFile(kBasedir));
    launcher.load();
    EXPECT_EQ(main("mod").list(), (List{"None", "WBAND", "tf"}));
    EXPECT_EQ(main("mod").text(), "tf") << "the configuration sets the text after the list";
    EXPECT_EQ(main("level").text(), "dm6");
    EXPECT_EQ(launcher.forms().Fragdeck.GAME, 2);
    EXPECT_FALSE(main("ram").visible());
    EXPECT_TRUE(launcher.forms().Fragdeck.visible());
    EXPECT_TRUE(t.dialogs.messages.empty());
}

// Settings saved before game folders existed: every game's folder is its executable's, the
// launch is the one it always was, and OK adds the game folders' file beside the settings.
TEST_F(StartUpShutDownTest, SettingsWithoutGameFoldersLaunchAsTheyAlwaysDid) {
    put("SETTINGS.DEF", settingsFile(kBasedir, false));
    // The executable and the id1 folder are put on the disk for the launch: the program starts in
    // the first one's folder and writes FD.cfg into the second.
    t.files.addFile("C:\\Games\\Quake\\Quake.exe");
    t.files.addFolder("C:\\Games\\Quake\\id1");
    launcher.load();
    EXPECT_EQ(launcher.forms().Settings.control("QuakeGameDir").text(), "");
    EXPECT_EQ(launcher.forms().Settings.control("Quake2GameDir").text(), "");
    main("Runquake").click();
    ASSERT_EQ(t.processes.starts.size(), 1u);
    EXPECT_EQ(t.processes.starts[0].commandLine, "Quake.exe -winmem 8 +exec FD.cfg");
    EXPECT_EQ(t.processes.starts[0].leadingArguments, List{});
    EXPECT_EQ(t.processes.starts[0].workingDirectory, "C:\\Games\\Quake");
    EXPECT_TRUE(t.files.fileExists("C:\\Games\\Quake\\id1\\FD.cfg"));

    main("M_Settings").click();
    launcher.forms().Settings.control("Command4").click();
    EXPECT_EQ(file("SETTINGS.DEF"), settingsFile(kBasedir, false));
    // One empty line for each of the two games, meaning that no folder of its own was given.
    EXPECT_EQ(file("GAMES.DEF"), "\r\n\r\n");
}

// The first line is the folder for Quake and the second the one for Quake 2. The blank inside
// "Quake II" belongs to the path.
TEST_F(StartUpShutDownTest, TheGameFoldersAreReadWithTheSettings) {
    put("SETTINGS.DEF", settingsFile(kBasedir));
    put("GAMES.DEF", "D:\\Steam\\Quake\r\nD:\\GOG\\Quake II\r\n");
    launcher.load();
    EXPECT_EQ(launcher.forms().Settings.control("QuakeGameDir").text(), "D:\\Steam\\Quake");
    EXPECT_EQ(launcher.forms().Settings.control("Quake2GameDir").text(), "D:\\GOG\\Quake II");
    EXPECT_TRUE(t.dialogs.messages.empty());
}

TEST_F(StartUpShutDownTest, AConfigurationMessageComesBeforeTheFirstStartOne) {
    // There is no SETTINGS.DEF, so the first-start message is due as well. The bad game type must
    // be told before it, and the game keeps its value of 3.
    put("FD.DEF", " 3\r\n");
    launcher.load();
    ASSERT_EQ(t.dialogs.messages.size(), 2u);
    EXPECT_EQ(t.dialogs.messages[0], "Could not load game type.");
    EXPECT_EQ(launcher.forms().Fragdeck.GAME, 3) << "only a game of 0 becomes Quake";
}

TEST_F(StartUpShutDownTest, ExitSavesTheDefaultAndTheListsIntoTheConfigurationFolder) {
    put("SETTINGS.DEF", settingsFile(kBasedir));
    launcher.load();
    main("level").setText("e4m1");
    // Setting the text does not add to the list, so the entry is inserted separately. At index 1
    // it follows None on screen and comes before it in the file.
    main("level").insertItem("e4m1", 1);
    main("M_Exit").click();
    EXPECT_EQ(SplitLines(file("FD.DEF"))[2], "e4m1");
    EXPECT_EQ(file("MAPLIST.DEF"), "e4m1\r\nNone\r\n");
    EXPECT_EQ(t.quit.calls, 1);

    // The second launcher shares the disk. It turns the saved order round again and so shows the
    // list as the first run left it.
    Launcher next(t.services(), WindowsDefaultPaths());
    next.load();
    EXPECT_EQ(next.forms().Fragdeck.control("level").text(), "e4m1");
    EXPECT_EQ(next.forms().Fragdeck.control("level").list(), (List{"None", "e4m1"}));
}

TEST_F(StartUpShutDownTest, WithSaveUncheckedNothingIsWritten) {
    put("SETTINGS.DEF", settingsFile(kBasedir, false));
    launcher.load();
    const int writes = t.files.writeCount();
    // Closing the main window still ends the run; only the saving is left out.
    launcher.forms().Fragdeck.unload();
    EXPECT_EQ(t.files.writeCount(), writes);
    EXPECT_FALSE(t.files.fileExists(at(kBasedir, "FD.DEF")));
    EXPECT_EQ(t.quit.calls, 1);
}

TEST_F(StartUpShutDownTest, AConfigurationFolderElsewhereIsWrittenButNotReadAtTheNextStart) {
    t.files.addFolder("D:\\Configs");
    put("SETTINGS.DEF", settingsFile("D:\\Configs"));
    launcher.load();
    main("level").setText("far");
    launcher.shutDown();
    EXPECT_EQ(SplitLines(t.files.contents("D:\\Configs\\FD.DEF"))[2], "far");
    EXPECT_TRUE(t.files.fileExists("D:\\Configs\\SERVLIST.DEF"));
    EXPECT_FALSE(t.files.fileExists(at(kBasedir, "FD.DEF")));

    // The new launcher looks for FD.DEF in its own folder, not in the one the settings name. None
    // is there, so the level falls back to None.
    Launcher next(t.services(), WindowsDefaultPaths());
    next.load();
    EXPECT_EQ(next.forms().Fragdeck.control("level").text(), "None");
}

TEST_F(StartUpShutDownTest, ShutDownRunsOnceFromAnyRoad) {
    put("SETTINGS.DEF", settingsFile(kBasedir));
    launcher.load();
    // The signal does the saving and the quitting. Exit, the close box and a direct call follow it
    // and must add neither a write nor a quit.
    launcher.shutDownUnattended();
    const int writes = t.files.writeCount();
    main("M_Exit").click();
    launcher.forms().Fragdeck.unload();
    launcher.shutDown();
    EXPECT_EQ(t.quit.calls, 1);
    EXPECT_EQ(t.files.writeCount(), writes);
    // FD.DEF and the five lists make six writes.
    EXPECT_EQ(writes, 6);
}

TEST_F(StartUpShutDownTest, AnUnattendedShutDownWritesItsMessagesOutInsteadOfShowingThem) {
    put("SETTINGS.DEF", settingsFile(kBasedir));
    launcher.load();
    main("password").setText("secret");
    t.secrets.fail = true;
    // Put in place after load(), so that the empty file is not read as the mod list. Being
    // read-only, it makes just this one save fail.
    t.files.addFile(at(kBasedir, "MODLIST.DEF"), "");
    t.files.setReadOnly(at(kBasedir, "MODLIST.DEF"));
    launcher.shutDownUnattended();
    EXPECT_TRUE(t.dialogs.messages.empty());
    // The password's message and the failed save go out together under one prefix. The rest of the
    // configuration is saved even though the password is not.
    EXPECT_EQ(unattended.str(),
              "fragdeck: The password was not saved: it cannot be protected on this account.\n"
              "Could not save C:\\Games\\Quake\\Fragdeck\\MODLIST.DEF: Permission denied.\n");
    EXPECT_TRUE(t.files.fileExists(at(kBasedir, "FD.DEF")));
    EXPECT_EQ(t.quit.calls, 1);
}

TEST_F(StartUpShutDownTest, AfterTheEndNoMessageBoxCanHoldTheProgramOpen) {
    put("SETTINGS.DEF", settingsFile(kBasedir));
    put("FD.DEF", " 3\r\n");
    launcher.load();
    // Game type 3 raised a box during the load. Clearing it lets the check below speak only for
    // what came after.
    t.dialogs.messages.clear();
    main("M_Exit").click();
    // Once the program has ended, a message goes to the stream, as a box would wait for an answer
    // and keep the process alive.
    launcher.services().dialogs.message("late");
    EXPECT_TRUE(t.dialogs.messages.empty());
    EXPECT_EQ(unattended.str(), "fragdeck: late\n");
}

TEST_F(StartUpShutDownTest, DeleteDefaultRestartsWithoutSavingAnything) {
    put("SETTINGS.DEF", settingsFile(kBasedir));
    put("FD.DEF", configurationWith("dm6", "None", 1));
    launcher.load();
    const int writes = t.files.writeCount();
    // The file is removed, the program is started again in its folder and this run quits. A save
    // on the way out would bring back the default just deleted, so the write count must not move.
    main("M_Delete").click();
    EXPECT_FALSE(t.files.fileExists(at(kBasedir, "FD.DEF")));
    EXPECT_EQ(t.processes.restarts, List{kBasedir});
    EXPECT_EQ(t.quit.calls, 1);
    EXPECT_EQ(t.files.writeCount(), writes);
    EXPECT_FALSE(launcher.forms().Fragdeck.visible());
}

// Runs the program from the root of a drive, whose path already ends in a separator.
class DriveRootTest : public StartUpShutDownTest {
  protected:
    DriveRootTest() : StartUpShutDownTest("C:\\") {}
};

TEST_F(DriveRootTest, TheRootsFilesAreNamedWithoutADoubledSeparator) {
    put("SETTINGS.DEF", settingsFile("C:\\"));
    put("FD.DEF", configurationWith("root", "None", 1));
    put("MODLIST.DEF", "rootmod\r\nNone\r\n");
    launcher.load();
    EXPECT_EQ(launcher.forms().Fragdeck.Basedir, "C:\\");
    EXPECT_EQ(main("level").text(), "root");
    EXPECT_EQ(main("mod").list(), (List{"None", "rootmod"}));
    // The level is changed so that the save can be told from the file put there at the start.
    main("level").setText("changed");
    main("M_Exit").click();
    EXPECT_EQ(SplitLines(t.files.contents("C:\\FD.DEF"))[2], "changed");
    EXPECT_TRUE(t.files.fileExists("C:\\SERVLIST.DEF"));
    // Goes through every path on the disk, so a doubled separator is found in whichever file it
    // was written.
    for (const std::string& path : t.files.allFiles()) {
        EXPECT_EQ(path.find("\\\\"), std::string::npos) << path;
    }
}

}  // namespace
}  // namespace fd
