/*
 * Ends the program at awkward moments and checks the exit code, the messages on standard error and
 * the files left behind. The moments are a message during start-up, a message about failed saves,
 * a broken display connection and an open settings dialog. The two start-up tests use the
 * offscreen environment, where standard error shows which message came up. The others need a
 * virtual display and recognise the program's state by the title and number of its windows.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ProgramFixture.h"
#include "RunningProgram.h"
#include "VirtualDisplay.h"
#include "core/services/FileSystem.h"

namespace fd::test {
namespace {

namespace fs = std::filesystem;

// Every file below a folder with its bytes.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
    // The full path is the key, so two snapshots of one folder are equal only when the same files
    // hold the same bytes. A new empty folder would not show.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[entry.path().string()] = ReadWhole(entry.path().string());
        }
    }
    return files;
}

// The arena plug-in loaded with every pool value away from its defaults.
std::string ArenaConfiguration() {
    // Indexes count from 0, so lines[41] is the 42nd line of the file. They must follow if the
    // layout that ServerConfigurationLines gives changes.
    std::vector<std::string> lines = ServerConfigurationLines();
    lines[41] = "arena.fdp";
    lines[42] = " 0 ";    // Check1, checked by the plug-in
    lines[62] = "True";   // Option1, Slow
    lines[63] = "False";  // Option2, Fast, chosen by the plug-in
    lines[72] = "50";     // Combo1, 20 in the plug-in
    lines[80] = " 1 ";    // the first flag box
    lines[81] = " 0 ";    // the second, checked by the plug-in
    return Lines(lines);
}

// One way to get a message during start-up. The message is the text expected after "fragdeck: ",
// and files holds names relative to the data folder with their bytes. save is passed on to
// writeSettings and has no effect when settings is false.
struct StartUpMessage {
    const char* message;
    int signal;
    bool settings;
    bool save;
    std::vector<std::pair<std::string, std::string>> files;
};

TEST_F(ProgramProcessTest, AShutDownWhileAStartUpMessageIsUpEndsTheProgramAndWritesNothing) {
    const std::vector<StartUpMessage> moments = {
        {"Could not load Plug-in picture: ",
         SIGTERM,
         true,
         true,
         {{"plugins/arena.fdp", ReadWhole(FRAGDECK_ARENA_PLUGIN)},
          {"FD.DEF", ArenaConfiguration()}}},
        {"Could not load game type.", SIGHUP, true, false, {{"FD.DEF", " 3\r\nmymod\r\n"}}},
        {"This is mostlikely the first time you started Fragdeck.",
         SIGINT,
         false,
         true,
         {{"FD.DEF", ServerConfiguration()}, {"MODLIST.DEF", "ctf\r\nWBAND\r\nNone\r\n"}}},
    };
    for (const StartUpMessage& moment : moments) {
        // Each row starts from an emptied folder, so a file of the row before cannot bring up a
        // different message. The plugins folder is made up front because the first row puts a file
        // into it.
        fs::remove_all(data);
        fs::create_directories(data + "/plugins");
        if (moment.settings) {
            writeSettings(data, moment.save);
        }
        for (const auto& [name, bytes] : moment.files) {
            PutFile(data + "/" + name, bytes);
        }
        // Taken after the last file is in place and before the program starts, so that a
        // difference later can only come from the run.
        const auto before = FilesIn(data);
        RunningProgram program(home.path(), offscreen);
        ASSERT_TRUE(program.waitUntilSignalsHandled());
        // The signal waits until the first event loop runs, the message box's.
        ASSERT_EQ(::kill(program.pid(), moment.signal), 0);
        EXPECT_EQ(program.waitForExit(), 0) << moment.message;
        // Equal maps rule out added, removed and changed files alike.
        EXPECT_EQ(FilesIn(data), before) << moment.message;
        EXPECT_NE(program.standardError().find(std::string("fragdeck: ") + moment.message),
                  std::string::npos)
            << program.standardError();
    }
}

// The message that the data folder cannot be used comes before start-up, and before the
// program has read anything.
TEST_F(ProgramProcessTest, ASignalWhileTheDataFolderMessageIsUpEndsTheProgramQuietly) {
    // A plain file stands where the data folder's parent should be, so the fragdeck folder cannot
    // be created below it.
    const std::string notAFolder = home.at("data");
    PutFile(notAFolder, "");
    std::map<std::string, std::string> env = offscreen;
    env["XDG_DATA_HOME"] = notAFolder;
    RunningProgram program(home.path(), env);
    ASSERT_TRUE(program.waitUntilSignalsHandled()) << program.standardError();
    ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
    EXPECT_EQ(program.waitForExit(), 0);
    EXPECT_NE(program.standardError().find("fragdeck: Could not use the folder " + notAFolder +
                                           "/fragdeck: "),
              std::string::npos)
        << program.standardError();
}

TEST_F(ProgramProcessTest, LosingTheDisplaySavesWhatTheSettingsAskForAndStillExitsOne) {
    if (!HaveDisplayTools()) {
        GTEST_SKIP() << "needs Xvfb and xdotool";
    }
    const std::string saved = home.at("saved");
    fs::create_directories(saved);
    PutFile(data + "/FD.DEF", ServerConfiguration());
    PutFile(data + "/MODLIST.DEF", "ctf\r\nWBAND\r\nNone\r\n");
    // Each pass needs a display of its own, because the one before was killed. The saved folder is
    // emptied too, so that the files found belong to this pass.
    for (const bool save : {true, false}) {
        fs::remove_all(saved);
        fs::create_directories(saved);
        writeSettings(saved, save);
        VirtualDisplay display;
        ASSERT_FALSE(display.name().empty());
        RunningProgram program(home.path(), onDisplay(display.name()));
        // Waiting for the main window, not just for the signal handlers, makes sure that there is
        // a connection to break.
        ASSERT_TRUE(WaitForWindows(display.name(), program.pid(), "^Fragdeck$", 1))
            << program.standardError();
        // The server is gone when this returns, since kill() also waits for its process.
        display.kill();
        EXPECT_EQ(program.waitForExit(), 1) << program.standardError();
        EXPECT_NE(program.standardError().find("The X11 connection broke"), std::string::npos)
            << program.standardError();
        // The connection breaks in both passes, but with saving turned off the folder has to stay
        // empty.
        if (!save) {
            EXPECT_TRUE(FilesIn(saved).empty());
            continue;
        }
        EXPECT_EQ(ReadWhole(saved + "/FD.DEF"), ServerConfiguration());
        EXPECT_EQ(ReadWhole(saved + "/MODLIST.DEF"), "ctf\r\nWBAND\r\nNone\r\n");
        EXPECT_EQ(FilesIn(saved).size(), 6u) << "the default and the five lists";
    }
}

TEST_F(ProgramProcessTest, FailedSavesAtExitAreToldInOneMessageThatATerminationSignalEnds) {
    if (!HaveDisplayTools()) {
        GTEST_SKIP() << "needs Xvfb and xdotool";
    }
    const std::string missing = home.at("missing");
    writeSettings(missing);
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty());
    RunningProgram program(home.path(), onDisplay(display.name()));
    ASSERT_TRUE(program.waitUntilSignalsHandled());
    bool shown = false;
    for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
        ASSERT_TRUE(PressKeys(display.name(), program.pid(), "ctrl+x"));
        // The message has the title of the main window, so it is up once two windows match. One
        // match means the key press was lost, and the loop presses again.
        shown = WaitForWindows(display.name(), program.pid(), "^Fragdeck$", 2);
    }
    ASSERT_TRUE(shown) << "the main window and the message";
    ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
    EXPECT_EQ(program.waitForExit(std::chrono::seconds(5)), 0);
    const std::string errors = program.standardError();
    size_t at = errors.find("fragdeck: Could not save " + missing + "/FD.DEF: ");
    EXPECT_NE(at, std::string::npos) << errors;
    // Each search starts at the match before, so the lists must come in this order. After a miss,
    // at is npos and the remaining searches fail as well.
    for (const char* list :
         {"MODLIST.DEF", "MAPLIST.DEF", "MISCLIST.DEF", "CFGLIST.DEF", "SERVLIST.DEF"}) {
        at = errors.find("\nCould not save " + missing + "/" + list + ": ", at);
        EXPECT_NE(at, std::string::npos) << list << " in order: " << errors;
    }
}

TEST_F(ProgramProcessTest, TheCloseBoxDoesNothingWhileTheSettingsDialogIsOpen) {
    if (!HaveDisplayTools()) {
        GTEST_SKIP() << "needs Xvfb and xdotool";
    }
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty());
    RunningProgram program(home.path(), onDisplay(display.name()));
    ASSERT_TRUE(WaitForWindows(display.name(), program.pid(), "^Fragdeck$", 1));
    // The id is taken while the main window is the only one, and stays usable for both close
    // requests below. at(0) would throw on an empty list, which the wait above rules out.
    const unsigned long main = VisibleWindows(display.name(), program.pid(), "^Fragdeck$").at(0);
    bool open = false;
    for (int attempt = 0; attempt < 3 && !open; ++attempt) {
        ASSERT_TRUE(PressKeys(display.name(), program.pid(), "ctrl+s"));
        open = WaitForWindows(display.name(), program.pid(), "^Fragdeck Settings$", 1);
    }
    ASSERT_TRUE(open);

    ASSERT_TRUE(SendCloseRequest(display.name(), main));
    // No exit within two seconds counts as the request being ignored, and the missing FD.DEF below
    // shows that no save took place either.
    EXPECT_EQ(program.waitForExit(std::chrono::seconds(2)), std::nullopt);
    EXPECT_FALSE(exists("FD.DEF"));

    const unsigned long settings =
        VisibleWindows(display.name(), program.pid(), "^Fragdeck Settings$").at(0);
    ASSERT_TRUE(SendCloseRequest(display.name(), settings));
    // Gives the dialog about 5 seconds (100 times 50 ms) to go. A request to the main window sent
    // earlier could still be ignored, as the one above was.
    for (int i = 0;
         i < 100 && !VisibleWindows(display.name(), program.pid(), "^Fragdeck Settings$").empty();
         ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(VisibleWindows(display.name(), program.pid(), "^Fragdeck Settings$").empty())
        << "closed as Cancel closes it";
    // The same request now ends the program, which shows that it was the open dialog that held the
    // first one back.
    ASSERT_TRUE(SendCloseRequest(display.name(), main));
    EXPECT_EQ(program.waitForExit(), 0) << program.standardError();
    EXPECT_EQ(SplitLines(file("FD.DEF")).size(), 120u);
}

}  // namespace
}  // namespace fd::test
