/*
 * Runs whole launches through RunGame against an in-memory file system and recording doubles for
 * dialogs and processes. A launch looks for the executable, makes the game's folder current,
 * writes the command line file if asked to, then the script, starts the game and at last remembers
 * the chosen map and modification. The tests for success compare the files, the command line and
 * the lists. The tests for failure break one of these steps and check that the later ones left no
 * trace.
 */
#include "launch/RunGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LaunchSetup.h"
#include "support/Doubles.h"

namespace fd::test {
namespace {

const char* const kQuakeScript = "C:\\Games\\Quake\\id1\\FD.cfg";
const char* const kQuake2Script = "C:\\Games\\Quake2\\baseq2\\FD.cfg";
// Where the command line file goes while the folder and file name in the settings are left as they
// are.
const char* const kCommandFile = "C:\\Games\\Quake\\Fragdeck\\Commandline.txt";
// Ends in CR LF because the path that was tried follows on the next line of the same message.
const std::string kNotFound = "The in Settings specified .exe was not found.\r\n";
const char* const kInvalidPaths = "Please set valid paths in the settings menu first.";

// Both games installed at their default places, the configuration folder beside them.
class Installed {
  public:
    Installed() {
        fs().addFile("C:\\Games\\Quake\\Quake.exe");
        fs().addFolder("C:\\Games\\Quake\\id1");
        fs().addFile("C:\\Games\\Quake2\\Quake2.exe");
        fs().addFolder("C:\\Games\\Quake2\\baseq2");
        fs().addFolder("C:\\Games\\Quake\\Fragdeck");
        // Set here for the tests that fill in the forms without a LaunchSetup; quake2() overrides
        // it.
        forms.Fragdeck.GAME = 1;
    }

    MemoryFileSystem& fs() { return doubles.files; }
    bool run() { return RunGame(forms, doubles.services()); }
    void writeCommandLineFile() { forms.Settings.control("commandline").setValue(1); }
    const std::vector<std::string>& messages() const { return doubles.dialogs.messages; }
    const std::vector<RecordingProcesses::Start>& starts() const {
        return doubles.processes.starts;
    }
    void expectNothingStartedOrRemembered() {
        EXPECT_TRUE(starts().empty());
        // A launch that succeeds puts the map into this list after "None". The callers therefore
        // choose a map first, or the unchanged list would prove nothing.
        EXPECT_EQ(forms.Fragdeck.control("level").list(), (std::vector<std::string>{"None"}));
    }

    Forms forms;
    TestServices doubles;
};

// Gives single-case tests the installed games. The table tests make an Installed of their own for
// each row instead, so that files, messages and list entries of one row cannot reach the next.
class RunGameTest : public ::testing::Test, public Installed {};

TEST_F(RunGameTest, QuakeListenServerEndToEnd) {
    QuakeListenServerExample().applyTo(forms);
    EXPECT_TRUE(run());
    EXPECT_TRUE(messages().empty());
    // The file ends with one empty line more than the text BuildStartupScript returns, hence the
    // second CR LF after the map.
    EXPECT_EQ(fs().contents(kQuakeScript),
              "deathmatch 1\r\nhostname MyServer\r\ntimelimit 20\r\nfraglimit 0\r\n"
              "samelevel 0\r\nnoexit 0\r\nsv_aim 2.0\r\nskill 1\r\nmap e1m1\r\n\r\n");
    ASSERT_EQ(starts().size(), 1u);
    // The memory comes from "ram" and the 8 after -listen from "playernum". The script is named
    // without a folder.
    EXPECT_EQ(starts()[0].commandLine, "Quake.exe -game mymod -winmem 16 -listen 8 +exec FD.cfg");
    EXPECT_EQ(starts()[0].workingDirectory, "C:\\Games\\Quake");
    EXPECT_EQ(starts()[0].state, WindowState::Maximized);
    EXPECT_EQ(fs().currentDirectory(), "C:\\Games\\Quake");
    // The modification just played goes right after "None", ahead of the other entries.
    EXPECT_EQ(forms.Fragdeck.control("mod").list(),
              (std::vector<std::string>{"None", "mymod", "WBAND"}));
    EXPECT_EQ(forms.Fragdeck.control("level").list(), (std::vector<std::string>{"None", "e1m1"}));
    // The setting that asks for this file is off here.
    EXPECT_FALSE(fs().fileExists(kCommandFile));
}

TEST_F(RunGameTest, Quake2ServerWithDeathmatchFlagsEndToEnd) {
    LaunchSetup()
        .quake2()
        .text("level", "q2dm1")
        .spawnServer()
        .text("playernum", "8")
        .text("fraglimit", "20")
        .disable("cd_nocd")
        .step([](Forms& f) { f.dmflags.dflags = 2052; })
        .applyTo(forms);
    EXPECT_TRUE(run());
    EXPECT_TRUE(messages().empty());
    // The flags 2052 arrive unchanged as dmflags, and the disabled CD music as cd_nocd 1, after
    // the download lines and before the map.
    EXPECT_EQ(fs().contents(kQuake2Script),
              "deathmatch 1\r\ntimelimit 0\r\nfraglimit 20\r\ndmflags 2052\r\nsamelevel 0\r\n"
              "noexit 0\r\nsv_aim 0.93\r\nskill 1\r\nallow_download 1\r\n"
              "allow_download_players 1\r\nallow_download_models 1\r\n"
              "allow_download_sounds 1\r\nallow_download_maps 1\r\ncd_nocd 1\r\nmap q2dm1\r\n"
              "\r\n");
    ASSERT_EQ(starts().size(), 1u);
    // Quake II gets its player count as +maxclients, and no -winmem.
    EXPECT_EQ(starts()[0].commandLine, "Quake2.exe +maxclients 8 +exec FD.cfg");
    EXPECT_EQ(starts()[0].workingDirectory, "C:\\Games\\Quake2");
    EXPECT_FALSE(fs().fileExists(kQuakeScript));
}

// Tries the longest line that still fits and the shortest that does not. The launcher's own part
// is 20 characters, so "misc" holds 103 characters in the first round and 104 in the second.
TEST(RunGame, LengthLimitAndCommandLineFile) {
    const std::string start = "Quake.exe -winmem 8 ";
    for (const size_t length : {123u, 124u}) {
        SCOPED_TRACE(length);
        Installed game;
        game.writeCommandLineFile();
        const std::string full = start + std::string(length - start.size(), 'x');
        game.forms.Fragdeck.control("misc").setText(full.substr(start.size()));

        EXPECT_TRUE(game.run());
        const std::string sent = full.substr(0, 123);
        ASSERT_EQ(game.starts().size(), 1u);
        // The switch that runs the script is added after the cut. It does not count towards the
        // 123 characters and cannot be cut off, so even a shortened launch still reads its script.
        EXPECT_EQ(game.starts()[0].commandLine, sent + " +exec FD.cfg");
        // The file keeps the full line, before the cut and without the script switch.
        EXPECT_EQ(game.fs().contents(kCommandFile), full + "\r\n");
        if (length > 123) {
            EXPECT_EQ(
                game.messages(),
                (std::vector<std::string>{
                    "The maximum lenght (123 characters) of the commandline string has "
                    "been exceeded.\r\nThe shortened commandline string is:\r\n" +
                    sent + "\r\nIt could have happened that some of the commands were cut off."}));
        } else {
            EXPECT_TRUE(game.messages().empty());
        }
    }
}

// The engines count bytes; a cut inside a UTF-8 character would hand the game a broken byte.
TEST(RunGame, TheCutNeverSplitsACharacter) {
    const std::string start = "Quake.exe -winmem 8 ";
    struct Case {
        std::string tail;  // placed so that it starts at byte 121
        size_t kept;       // bytes of the line the game gets before the script switch
    };
    // Take "x" followed by a three-byte character: x is byte 122 and the character fills bytes 123
    // to 125. A cut at 123 would leave its first byte alone, so the line ends at 122. Without the
    // x the character fills 122 to 124, and the cut goes back to 121. Bytes that do not form a
    // whole UTF-8 character get no such care and are cut at 123.
    const Case cases[] = {
        {"\xC3\xA9yz", 123},         // a two-byte character ends at the limit
        {"x\xC3\xA9z", 122},         // a two-byte character across it
        {"\xE2\x82\xACz", 121},      // a three-byte character one byte past it
        {"x\xE2\x82\xACz", 122},     // ... two bytes past it
        {"\xF0\x9F\x98\x80z", 121},  // a four-byte character
        {"x\xE9zz", 123},            // Windows-1252: every byte is a character
        {"xy\xA9\xA9z", 123},        // stray continuation bytes start no character
        {"x\xC3zz", 123},            // a lead byte without its continuation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        Installed game;
        const std::string full = start + std::string(121 - start.size(), 'x') + c.tail;
        game.forms.Fragdeck.control("misc").setText(full.substr(start.size()));

        EXPECT_TRUE(game.run());
        ASSERT_EQ(game.starts().size(), 1u);
        const std::string sent = full.substr(0, c.kept);
        EXPECT_EQ(game.starts()[0].commandLine, sent + " +exec FD.cfg");
        ASSERT_EQ(game.messages().size(), 1u);
        // Looks only for the shortened line, which must be the one the game got; the test above
        // compares the whole message.
        EXPECT_NE(game.messages()[0].find("\r\n" + sent + "\r\n"), std::string::npos);
    }
}

TEST_F(RunGameTest, CommandLineFileJoinsTheConfigurationFolderOnce) {
    writeCommandLineFile();
    // The folder already ends in a backslash, so joining the file name must not add a second.
    forms.Settings.control("fd_cfgs").setText("C:\\Games\\Quake\\Fragdeck\\");
    forms.Settings.control("commandfile").setText("last launch.txt");
    EXPECT_TRUE(run());
    EXPECT_EQ(fs().contents("C:\\Games\\Quake\\Fragdeck\\last launch.txt"),
              "Quake.exe -winmem 8\r\n");
}

// A modification chosen in a folder named with a line break.
TEST_F(RunGameTest, CommandLineFileIsOneLine) {
    writeCommandLineFile();
    // A line break turns into one blank. The one at the end is why two blanks stand before
    // -winmem.
    forms.Fragdeck.control("mod").setText("odd\nmod\r");
    EXPECT_TRUE(run());
    EXPECT_EQ(fs().contents(kCommandFile), "Quake.exe -game odd mod  -winmem 8\r\n");
}

// Both are written anew at every launch, so the game need not wait for the disk.
TEST_F(RunGameTest, TheLaunchFilesAreWrittenWithoutWaitingForTheDisk) {
    writeCommandLineFile();
    EXPECT_TRUE(run());
    // Both files have to exist first, or the answers about durability below would say nothing
    // about a written file.
    ASSERT_TRUE(fs().fileExists(kQuakeScript));
    ASSERT_TRUE(fs().fileExists(kCommandFile));
    EXPECT_FALSE(fs().durable(kQuakeScript));
    EXPECT_FALSE(fs().durable(kCommandFile));
}

// An empty configuration folder is the current one, which the launch has made the game's.
TEST_F(RunGameTest, CommandLineFileWithAnEmptyConfigurationFolderGoesToTheGamesFolder) {
    writeCommandLineFile();
    forms.Settings.control("fd_cfgs").setText("");
    EXPECT_TRUE(run());
    EXPECT_EQ(fs().contents("C:\\Games\\Quake\\Commandline.txt"), "Quake.exe -winmem 8\r\n");
    // The file system starts out in C:\, so the file would land here if it were written before the
    // change to the game's folder.
    EXPECT_FALSE(fs().fileExists("C:\\Commandline.txt"));
}

TEST_F(RunGameTest, EmptyCommandFileNameWritesNoFile) {
    writeCommandLineFile();
    forms.Settings.control("commandfile").setText("");
    EXPECT_TRUE(run());
    // Counting the files also catches one written under some other name or in another folder.
    EXPECT_EQ(fs().allFiles().size(), 3u);  // the two games and the script
    EXPECT_EQ(starts().size(), 1u);
}

TEST_F(RunGameTest, GameAtADriveRoot) {
    fs().addFile("D:\\Quake.exe");
    fs().addFolder("D:\\id1");
    // The setting holds the executable's path without its .exe.
    forms.Settings.control("QuakeDir").setText("D:\\Quake");
    EXPECT_TRUE(run());
    EXPECT_EQ(fs().contents("D:\\id1\\FD.cfg"), "skill 1\r\n\r\n");
    ASSERT_EQ(starts().size(), 1u);
    // The backslash stays at a drive root: on Windows "D:" alone means the current directory of
    // that drive, not its root.
    EXPECT_EQ(starts()[0].workingDirectory, "D:\\");
}

// Values corrected for the launch must also show in the forms afterwards. Under Quake 32 players
// become 16, the negative time limit becomes 0, and the ticked box's 6 ends up in flagvar.
TEST_F(RunGameTest, LaunchChangesBecomeTheLauncherState) {
    LaunchSetup()
        .spawnServer()
        .text("playernum", "32")
        .text("timelimit", "-5")
        .text("level", "e1m1")
        .applyTo(forms);
    forms.flagwindow1.setTag("fw_bits");
    forms.flagwindow1.control("Check1", 0).setTag("6");
    forms.flagwindow1.control("Check1", 0).setValue(1);
    EXPECT_TRUE(run());
    EXPECT_EQ(forms.Fragdeck.control("playernum").text(), "16");
    EXPECT_EQ(forms.Fragdeck.control("timelimit").text(), "0");
    EXPECT_EQ(forms.flagwindow1.flagvar, 6);
    ASSERT_EQ(starts().size(), 1u);
    // The command line uses the corrected 16, not the 32 that was typed.
    EXPECT_EQ(starts()[0].commandLine, "Quake.exe -winmem 8 -listen 16 +exec FD.cfg");
}

TEST_F(RunGameTest, SecondLaunchWritesTheThenCurrentState) {
    forms.Fragdeck.control("level").setText("e1m1");
    EXPECT_TRUE(run());
    forms.Fragdeck.control("level").setText("e2m1");
    forms.Fragdeck.control("skill").setText("3");
    EXPECT_TRUE(run());
    // The second script replaces the first instead of being added to it.
    EXPECT_EQ(fs().contents(kQuakeScript), "skill 3\r\nmap e2m1\r\n\r\n");
    EXPECT_EQ(starts().size(), 2u);
    // The map played last comes first after "None".
    EXPECT_EQ(forms.Fragdeck.control("level").list(),
              (std::vector<std::string>{"None", "e2m1", "e1m1"}));
}

TEST_F(RunGameTest, MissingExecutableStopsEverything) {
    forms.Settings.control("QuakeDir").setText("C:\\Games\\Quake\\Quak");
    writeCommandLineFile();
    forms.Fragdeck.control("level").setText("e1m1");
    EXPECT_FALSE(run());
    EXPECT_EQ(messages(), (std::vector<std::string>{kNotFound + "C:\\Games\\Quake\\Quak.exe"}));
    EXPECT_EQ(fs().writeCount(), 0);
    // Still the starting directory: the search for the executable comes before the change of
    // folder and before any writing.
    EXPECT_EQ(fs().currentDirectory(), "C:\\");
    expectNothingStartedOrRemembered();
}

TEST_F(RunGameTest, EmptyGamePathIsAMissingExecutable) {
    forms.Settings.control("QuakeDir").setText("");
    EXPECT_FALSE(run());
    // With an empty setting only the added ending is left as the path.
    EXPECT_EQ(messages(), (std::vector<std::string>{kNotFound + ".exe"}));
    EXPECT_EQ(fs().writeCount(), 0);
}

// A path without folder finds the executable in the current directory; the launch warns and
// goes on from there.
TEST_F(RunGameTest, PathWithoutFolderLaunchesFromTheCurrentDirectory) {
    // The path "Quake" is looked up from here, so the test cannot go on if this fails.
    ASSERT_TRUE(fs().setCurrentDirectory("C:\\Games\\Quake"));
    forms.Settings.control("QuakeDir").setText("Quake");
    EXPECT_TRUE(run());
    EXPECT_EQ(messages(), (std::vector<std::string>{kInvalidPaths}));
    // With no folder in front, the script path is relative too and is resolved from the current
    // directory.
    EXPECT_EQ(fs().contents(kQuakeScript), "skill 1\r\n\r\n");
    ASSERT_EQ(starts().size(), 1u);
    EXPECT_EQ(starts()[0].commandLine, "Quake.exe -winmem 8 +exec FD.cfg");
    // The process is started by its full path even though the setting is a bare name.
    EXPECT_EQ(starts()[0].executable, "C:\\Games\\Quake\\Quake.exe");
    EXPECT_EQ(starts()[0].workingDirectory, "C:\\Games\\Quake");
}

TEST(RunGame, UnwritableScriptStopsBeforeTheStart) {
    struct ScriptCase {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*breakIt)(MemoryFileSystem&);
        const char* reason;
    };
    // One row takes away the folder that should hold the script, the other leaves an older script
    // that may not be overwritten. The message must pass on the system's reason for each.
    const ScriptCase cases[] = {
        {"MissingDataFolder", [](MemoryFileSystem& f) { f.removeFolder("C:\\Games\\Quake\\id1"); },
         "No such file or directory"},
        {"ReadOnlyScript",
         [](MemoryFileSystem& f) {
             f.addFile(kQuakeScript, "old\r\n");
             f.setReadOnly(kQuakeScript);
         },
         "Permission denied"},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        Installed game;
        game.forms.Fragdeck.control("level").setText("e1m1");
        c.breakIt(game.fs());
        const std::string before = game.fs().contents(kQuakeScript);
        EXPECT_FALSE(game.run());
        EXPECT_EQ(game.messages(),
                  (std::vector<std::string>{std::string("Could not save ") + kQuakeScript + ": " +
                                            c.reason + "."}));
        // A failed save must leave an older script as it was, not emptied or half written.
        EXPECT_EQ(game.fs().contents(kQuakeScript), before);
        game.expectNothingStartedOrRemembered();
    }
}

TEST_F(RunGameTest, UnwritableCommandLineFileStopsBeforeTheScript) {
    writeCommandLineFile();
    forms.Settings.control("fd_cfgs").setText("C:\\Missing");
    forms.Fragdeck.control("level").setText("e1m1");
    EXPECT_FALSE(run());
    EXPECT_EQ(messages(),
              (std::vector<std::string>{
                  "Could not save C:\\Missing\\Commandline.txt: No such file or directory."}));
    EXPECT_EQ(fs().writeCount(), 0);
    // The command line file is written before the script, so its failure means that the script is
    // not written either.
    EXPECT_FALSE(fs().fileExists(kQuakeScript));
    expectNothingStartedOrRemembered();
}

TEST_F(RunGameTest, GameThatCannotStartIsReported) {
    doubles.processes.failWith = "Permission denied";
    forms.Fragdeck.control("level").setText("e1m1");
    EXPECT_FALSE(run());
    EXPECT_EQ(messages(),
              (std::vector<std::string>{
                  "Could not start the game: C:\\Games\\Quake\\Quake.exe (Permission denied)"}));
    // The script is already on disk when the start fails. The map is remembered only after a start
    // that worked, so the list stays as it was.
    EXPECT_EQ(fs().contents(kQuakeScript), "skill 1\r\nmap e1m1\r\n\r\n");
    expectNothingStartedOrRemembered();
}

TEST(RunGame, RefusedValuesStopBeforeAnythingIsWritten) {
    struct Refusal {
        const char* name;
        LaunchSetup setup;
        std::string message;
    };
    // In the second and third rows 32 players would be lowered to 16, but a later field is
    // refused. That correction must then not reach the form.
    const std::vector<Refusal> refusals = {
        {"Players", LaunchSetup().spawnServer().text("playernum", "many"),
         "The value of Max. number of Players is not a number between -32768 and 32767: "
         "\"many\""},
        {"TimelimitAfterBoundedPlayers",
         LaunchSetup().spawnServer().text("playernum", "32").text("timelimit", "1:30"),
         "The value of Timelimit is not a number between -32768 and 32767: \"1:30\""},
        {"HostnameWithADoubleQuote",
         LaunchSetup().spawnServer().text("playernum", "32").text("hostname", "Night \"frags\""),
         "The value of Hostname cannot be passed to the game: it holds a double quote."},
        {"ModificationWithABlank", LaunchSetup().quake2().text("mod", "good mod"),
         "The value of Modification cannot be passed to the game: it holds a blank."},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        Installed game;
        // Turned on so that the write count of 0 below covers the command line file as well as the
        // script.
        game.writeCommandLineFile();
        r.setup.applyTo(game.forms);
        game.forms.Fragdeck.control("level").setText("e1m1");
        // Taken before the launch, to show that a refused one leaves the field as typed, for
        // example at "32".
        const std::string players = game.forms.Fragdeck.control("playernum").text();
        EXPECT_FALSE(game.run());
        EXPECT_EQ(game.messages(), (std::vector<std::string>{r.message}));
        EXPECT_EQ(game.fs().writeCount(), 0);
        EXPECT_EQ(game.forms.Fragdeck.control("playernum").text(), players);
        game.expectNothingStartedOrRemembered();
    }
}

}  // namespace
}  // namespace fd::test
