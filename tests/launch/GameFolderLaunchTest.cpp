/*
 * Launches whose engine and game files lie in different folders are checked here in memory, with
 * Windows paths and recorded process starts. EnginesApart sets up such an installation, and each
 * test changes settings or files before it calls run() and inspects the starts, messages and
 * written files. Several tests compare two launches, or a preview with the launch that follows it,
 * so that a difference shows up as a failure without the expected text being spelled out. The last
 * test calls the check on Quake II's folder directly.
 */
#include "launch/GameFolderLaunch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LaunchSetup.h"
#include "launch/CommandLineCut.h"
#include "launch/LaunchPreview.h"
#include "launch/RunGame.h"
#include "support/Doubles.h"

namespace fd::test {
namespace {

using Words = std::vector<std::string>;

// The engines in a folder of their own; the games' files where a store put them.
class EnginesApart {
  public:
    // The settings name the engines without ".exe" although the files have it; the launch is
    // expected to find D:\Engines\Quake.exe from D:\Engines\Quake. Neither engine folder holds id1
    // or baseq2, so a launch depends on the game folder settings unless a test adds one.
    EnginesApart() {
        fs().addFile("D:\\Engines\\Quake.exe");
        fs().addFile("D:\\Engines\\Quake2.exe");
        fs().addFolder("C:\\Games\\Quake\\id1");
        fs().addFolder("C:\\Games\\Quake2\\baseq2");
        // The command-line file is written into this folder when that option is on.
        fs().addFolder("C:\\Games\\Quake\\Fragdeck");
        settings("QuakeDir", "D:\\Engines\\Quake");
        settings("Quake2dir", "D:\\Engines\\Quake2");
        settings("QuakeGameDir", "C:\\Games\\Quake");
        settings("Quake2GameDir", "C:\\Games\\Quake2");
        // Makes Quake the game for the tests that run without applying a LaunchSetup.
        forms.Fragdeck.GAME = 1;
    }

    void settings(const char* control, const std::string& text) {
        forms.Settings.control(control).setText(text);
    }
    MemoryFileSystem& fs() { return doubles.files; }
    bool run() { return RunGame(forms, doubles.services()); }
    const std::vector<std::string>& messages() const { return doubles.dialogs.messages; }
    const std::vector<RecordingProcesses::Start>& starts() const {
        return doubles.processes.starts;
    }

    Forms forms;
    TestServices doubles;
};

TEST(GameFolderLaunch, AQuakeEngineElsewhereStartsInTheGameFolderAndIsToldOfIt) {
    EnginesApart game;
    game.forms.Settings.control("commandline").setValue(1);
    QuakeListenServerExample().applyTo(game.forms);
    ASSERT_TRUE(game.run());
    EXPECT_TRUE(game.messages().empty());
    ASSERT_EQ(game.starts().size(), 1u);
    const RecordingProcesses::Start& start = game.starts()[0];
    EXPECT_EQ(start.executable, "D:\\Engines\\Quake.exe");
    // The folder travels as separate words and not inside commandLine, so a blank in its path
    // could not split it in two.
    EXPECT_EQ(start.leadingArguments, (Words{"-basedir", "C:\\Games\\Quake"}));
    EXPECT_EQ(start.commandLine, "Quake.exe -game mymod -winmem 16 -listen 8 +exec FD.cfg");
    EXPECT_EQ(start.workingDirectory, "C:\\Games\\Quake");
    EXPECT_NE(game.fs().contents("C:\\Games\\Quake\\id1\\FD.cfg").find("map e1m1\r\n"),
              std::string::npos);
    // The script has to lie where the game reads it, below the base folder it was told of, and not
    // beside the engine.
    EXPECT_FALSE(game.fs().fileExists("D:\\Engines\\id1\\FD.cfg"));
    // The command-line file stays in the configuration folder and holds the line alone.
    EXPECT_EQ(game.fs().contents("C:\\Games\\Quake\\Fragdeck\\Commandline.txt"),
              "Quake.exe -game mymod -winmem 16 -listen 8\r\n");
}

// A game folder that is the executable's own, however it is typed, launches byte for byte as an
// empty one does: no argument is added and the folder is entered as before.
TEST(GameFolderLaunch, TheExecutablesOwnFolderLaunchesAsAnEmptySetting) {
    // Long enough to force the cut, so that the comparison of messages below covers the cut's
    // message too.
    const std::string longMisc(130, 'x');
    // The same folder plain, with one trailing backslash and with two: the comparison with the
    // executable's folder must not depend on how the path ends.
    for (const char* folder : {"C:\\Games\\Quake", "C:\\Games\\Quake\\", "C:\\Games\\Quake\\\\"}) {
        SCOPED_TRACE(folder);
        EnginesApart empty;
        EnginesApart same;
        // Both launchers get the same engine and the same forms; the game folder setting is the
        // one thing that differs between them.
        for (EnginesApart* game : {&empty, &same}) {
            game->fs().addFile("C:\\Games\\Quake\\Quake.exe");
            game->settings("QuakeDir", "C:\\Games\\Quake\\Quake");
            QuakeListenServerExample().text("misc", longMisc).applyTo(game->forms);
        }
        empty.settings("QuakeGameDir", "");
        same.settings("QuakeGameDir", folder);
        ASSERT_TRUE(empty.run());
        ASSERT_TRUE(same.run());
        ASSERT_EQ(same.starts().size(), 1u);
        EXPECT_EQ(same.starts()[0].leadingArguments, Words{});
        EXPECT_EQ(same.starts()[0].commandLine, empty.starts()[0].commandLine);
        EXPECT_EQ(same.starts()[0].workingDirectory, empty.starts()[0].workingDirectory);
        EXPECT_EQ(same.messages(), empty.messages());
        EXPECT_EQ(same.fs().allFiles(), empty.fs().allFiles());
        EXPECT_EQ(same.fs().contents("C:\\Games\\Quake\\id1\\FD.cfg"),
                  empty.fs().contents("C:\\Games\\Quake\\id1\\FD.cfg"));
    }
}

// The added argument comes after the cut: the line is cut where it always was.
TEST(GameFolderLaunch, TheCutIsTheSameWithTheGameFolderArgument) {
    const std::string misc(130, 'x');
    EnginesApart apart;
    EnginesApart together;
    together.settings("QuakeGameDir", "");
    // With an empty setting the engine's own folder is the game folder, so it needs an id1 of its
    // own or the launch would be refused.
    together.fs().addFolder("D:\\Engines\\id1");
    for (EnginesApart* game : {&apart, &together}) {
        game->forms.Fragdeck.control("misc").setText(misc);
        ASSERT_TRUE(game->run());
        ASSERT_EQ(game->starts().size(), 1u);
    }
    EXPECT_EQ(apart.starts()[0].commandLine, together.starts()[0].commandLine);
    // The cut leaves 123 bytes and the switch " +exec FD.cfg" adds 13, which makes 136. Had
    // "-basedir C:\Games\Quake" and its blank counted towards the limit, the first launch would
    // have lost 24 more bytes of the typed text.
    EXPECT_EQ(apart.starts()[0].commandLine.size(), 123u + std::string(kScriptSwitch).size());
    EXPECT_EQ(apart.messages(), together.messages());
    ASSERT_EQ(apart.messages().size(), 1u);
}

TEST(GameFolderLaunch, AGameFolderThatCannotServeStopsTheLaunchWithItsMessage) {
    struct Case {
        const char* what;
        LaunchSetup setup;
        std::string message;
    };
    // The first two folders exist but lack the right base folder, and the third does not exist at
    // all; the same message serves for each. The trailing backslash typed in the first case is
    // gone from its message. C:\Games\Quake in the second case holds a colon as well, yet the
    // missing baseq2 is reported, so the folder check comes before the word check. The last case
    // keeps the default C:\Games\Quake2, which has its baseq2 and fails on the colon alone.
    const std::vector<Case> cases = {
        {"Quake's folder holds no id1", LaunchSetup().step([](Forms& f) {
             f.Settings.control("QuakeGameDir").setText("C:\\Games\\Elsewhere\\");
         }),
         "The folder C:\\Games\\Elsewhere holds no id1 folder: choose the folder the game is "
         "installed in."},
        {"Quake II's folder holds no baseq2", LaunchSetup().quake2().step([](Forms& f) {
             f.Settings.control("Quake2GameDir").setText("C:\\Games\\Quake");
         }),
         "The folder C:\\Games\\Quake holds no baseq2 folder: choose the folder the game is "
         "installed in."},
        {"a missing game folder", LaunchSetup().step([](Forms& f) {
             f.Settings.control("QuakeGameDir").setText("C:\\Nowhere");
         }),
         "The folder C:\\Nowhere holds no id1 folder: choose the folder the game is installed "
         "in."},
        {"Quake II's folder as no plain console word", LaunchSetup().quake2(),
         "The value of Quake II game folder cannot be passed to the game: it holds a colon."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnginesApart game;
        game.fs().addFolder("C:\\Games\\Elsewhere");
        // Applied after the constructor has filled in the settings, so that a case's step replaces
        // the default folder.
        c.setup.applyTo(game.forms);
        // Taken before the run, from the same forms: the preview has to foresee the refusal in the
        // very words the dialog then shows.
        const std::string shown = PreviewLaunch(game.forms, game.fs()).refusal;
        EXPECT_FALSE(game.run());
        EXPECT_EQ(game.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(shown, c.message);
        EXPECT_TRUE(game.starts().empty());
        // A refused launch leaves no trace: nothing is written and the level history still holds
        // its single entry.
        EXPECT_EQ(game.fs().writeCount(), 0);
        EXPECT_EQ(game.forms.Fragdeck.control("level").list(), Words{"None"});
    }
}

TEST(GameFolderLaunch, AnUnwritableBaseFolderIsNamedInTheMessage) {
    EnginesApart game;
    game.fs().setReadOnly("C:\\Games\\Quake\\id1");
    EXPECT_FALSE(game.run());
    EXPECT_EQ(game.messages(),
              std::vector<std::string>{"Could not write the start-up script "
                                       "C:\\Games\\Quake\\id1\\FD.cfg: the game reads FD.cfg from "
                                       "C:\\Games\\Quake\\id1, which cannot be written."});
    EXPECT_TRUE(game.starts().empty());
}

TEST(GameFolderLaunch, ShowCommandLineShowsTheArgumentAfterTheName) {
    EnginesApart game;
    // The blank in the name is what makes the quotes in the shown line necessary.
    game.fs().addFolder("C:\\Games\\My Quake\\id1");
    game.settings("QuakeGameDir", "C:\\Games\\My Quake");
    QuakeListenServerExample().applyTo(game.forms);
    // Previewed first, because the run writes the script and may change the forms.
    const LaunchPreview preview = PreviewLaunch(game.forms, game.fs());
    ASSERT_TRUE(game.run());
    EXPECT_EQ(preview.refusal, "");
    EXPECT_EQ(preview.leadingArguments, game.starts()[0].leadingArguments);
    EXPECT_EQ(preview.commandLine, game.starts()[0].commandLine);
    // The shown line is for reading: the leading words are put in after the program's name, and
    // the folder is quoted there, while leadingArguments holds it bare as one word.
    EXPECT_EQ(preview.shownCommandLine,
              "Quake.exe -basedir \"C:\\Games\\My Quake\" -game mymod -winmem 16 -listen 8 +exec "
              "FD.cfg");
    EXPECT_EQ(preview.scriptPath, "C:\\Games\\My Quake\\id1\\FD.cfg");
    EXPECT_EQ(preview.script, game.fs().contents(preview.scriptPath));
}

TEST(GameFolderLaunch, QuakeIITakesOnlyAPlainConsoleWordAsItsBaseFolder) {
    // An empty second member means the folder is accepted; otherwise it is the phrase the refusal
    // names. The paths use slashes because a drive's colon would itself be refused. The first pair
    // shows that a dot is allowed, and in the second the hyphen and underscore pass while the
    // parenthesis is named.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/home/player/.yq2", ""},
        {"/games/quake-2_(gog)", "a parenthesis"},
        {"/home/player/Quake 2", "a blank"},
        {"/games/q2\ttab", "a tab"},
        {"/games/caf\xC3\xA9", "a byte outside ASCII"},
        {"/games/a;b", "a semicolon"},
        {"/games/it's", "an apostrophe"},
        {"//server/q2", "a comment mark at its start"},
        {"/games/\"q2\"", "a double quote"},
        {"/games/$HOME", "a $ before a name"},
    };
    for (const auto& [folder, holds] : cases) {
        EXPECT_EQ(Quake2FolderRefusal(folder),
                  holds.empty() ? ""
                                : "The value of Quake II game folder cannot be passed to the "
                                  "game: it holds " +
                                      holds + ".")
            << folder;
    }
}

}  // namespace
}  // namespace fd::test
