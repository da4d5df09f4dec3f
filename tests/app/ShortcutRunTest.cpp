/*
 * Checks that a stored configuration launched through RunShortcut leaves the same behind as one
 * loaded and run by clicks in the program's window. Both sides share one in-memory file system,
 * while each run gets its own doubles and its own launcher. Many tests save a configuration, pass
 * it to windowRun and shortcutRun and compare the two Outcomes, so the window's behaviour is the
 * yardstick. takeOutcome ends a run by clearing its usual output files, which lets several runs
 * follow each other in one test. Further tests cover path building, printing, map listing and
 * refusals that must write nothing.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "launch/LaunchSetup.h"
#include "lifecycle/Launcher.h"
#include "run/DesktopEntry.h"
#include "run/ShortcutRun.h"
#include "store/ConfigurationFile.h"
#include "support/Doubles.h"

namespace fd::test {

// The comparisons of whole vectors of starts below call this for each pair of elements. A field
// left out here would be a difference between window and shortcut that no such comparison notices.
bool operator==(const RecordingProcesses::Start& a, const RecordingProcesses::Start& b) {
    return a.executable == b.executable && a.commandLine == b.commandLine &&
           a.workingDirectory == b.workingDirectory && a.leadingArguments == b.leadingArguments;
}

namespace {

const std::string kFragdeck = "C:\\Games\\Quake\\Fragdeck";
const std::string kScript = "C:\\Games\\Quake\\id1\\FD.cfg";
// The file name repeats the last line that Settings() writes. The two must change together, or
// takeOutcome would read and delete a file that no run writes.
const std::string kCommandFile = kFragdeck + "\\Commandline.txt";

// Settings without splash that write the command line to a file; save and CloseFD as asked.
std::string Settings(bool save, bool closeAfterLaunch) {
    // No line carries a name, so the order is what tells the values apart: Quake, data folder,
    // save, CloseFD, splash, Quake II, the switch for the command line file, and its name.
    // Settings(false, true) puts " 0 " on the third line and " 1 " on the fourth.
    return "C:\\Games\\Quake\\Quake\r\n" + kFragdeck + "\r\n" + (save ? " 1 " : " 0 ") + "\r\n" +
           (closeAfterLaunch ? " 1 " : " 0 ") + "\r\n 0 \r\nC:\\Games\\Quake2\\Quake2\r\n 1 \r\n" +
           "Commandline.txt\r\n";
}

// Stands in for the splitter that RunShortcut is handed, and ignores the first argument. It splits
// at white space and knows no quotes. The leading arguments go in behind the program's name:
// "Quake.exe -game x" with {"-basedir", "D:\Steam\Quake"} gives Quake.exe, -basedir,
// D:\Steam\Quake, -game, x.
std::vector<std::string> WordsOf(const std::string&, const std::vector<std::string>& leading,
                                 const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    // With no words at all the offset must be 0, since begin() + 1 would point past the end of an
    // empty vector.
    words.insert(words.begin() + (words.empty() ? 0 : 1), leading.begin(), leading.end());
    return words;
}

// What one launch left behind.
struct Outcome {
    // Holds -1 just until takeOutcome fills in the real status.
    int status = -1;
    std::vector<std::string> messages;
    std::vector<RecordingProcesses::Start> starts;
    std::string script;
    std::string commandFile;
    // Filled by shortcutRun; after windowRun it stays empty, so the two runs are not compared on
    // it.
    std::string printed;
};

// One game folder and one data folder in memory; the window and fragdeck-run each get a
// launcher of their own on them, as two runs of the programs would.
class ShortcutRunTest : public testing::Test {
  protected:
    // The world each test starts from. Quake.exe exists but nothing is added for Quake II, which
    // is what makes the Quake II row further down stop. A test that needs other settings replaces
    // or deletes SETTINGS.DEF itself.
    ShortcutRunTest() {
        files.addFolder(kFragdeck);
        files.setCurrentDirectory(kFragdeck);
        files.addFile("C:\\Games\\Quake\\Quake.exe");
        files.addFolder("C:\\Games\\Quake\\id1");
        files.addFile(kFragdeck + "\\SETTINGS.DEF", Settings(false, true));
    }

    // Takes the file system from the fixture and the rest from the given side. So files written by
    // one run are seen by the next, while messages and starts are recorded per run. Callers
    // declare the TestServices before the Launcher, so it is destroyed after the launcher that
    // uses it.
    Services servicesOf(TestServices& side) {
        return Services{files,       side.processes, side.secrets,  side.random, side.dialogs,
                        side.timers, side.quit,      side.pictures, side.work};
    }

    // A configuration as Save configuration as... writes it from the given choices.
    std::string saveConfiguration(const std::string& name, const LaunchSetup& setup) {
        // A separate set of doubles keeps messages raised while saving out of the outcomes that
        // the tests compare.
        TestServices author;
        Launcher launcher(servicesOf(author), WindowsDefaultPaths());
        setup.applyTo(launcher.forms());
        const std::string path = kFragdeck + "\\" + name;
        // A failed save is reported but does not stop the test, and the path is returned all the
        // same. The name has to bring its extension, as nothing is added here.
        EXPECT_TRUE(SaveConfiguration(launcher.forms(), launcher.services(), path).ok);
        return path;
    }

    // Gathers a run's traces and resets the shared folder for the next run. It clears the script
    // in Quake's own id1 folder and the command file; a script written to another game folder
    // stays and can still be looked up afterwards.
    Outcome takeOutcome(TestServices& side, int status) {
        Outcome outcome{status,
                        side.dialogs.messages,
                        side.processes.starts,
                        files.contents(kScript),
                        files.contents(kCommandFile),
                        ""};
        // The texts were copied above, so deleting is harmless to the outcome. Without it, a later
        // run that writes nothing would seem to have written the files of the run before.
        files.deleteFile(kScript);
        files.deleteFile(kCommandFile);
        // Put back in case the run moved it, so that the next run starts from the same folder.
        files.setCurrentDirectory(kFragdeck);
        return outcome;
    }

    // The program started, Load configuration... answered with the path, then Run.
    Outcome windowRun(const std::string& path) {
        TestServices window;
        Launcher launcher(servicesOf(window), WindowsDefaultPaths());
        launcher.load();
        // An empty path skips the loading, and the run then uses what load() alone has set up.
        if (!path.empty()) {
            // The answer has to be queued before the click, because the file dialog is asked while
            // click() is running.
            window.dialogs.answerNextFile(path);
            launcher.forms().Fragdeck.control("M_Load").click();
        }
        launcher.forms().Fragdeck.control("Runquake").click();
        // The window returns no status, so one is derived from the recorded starts: none gives
        // kLaunchStopped, one or more kLaunched. kCannotRun cannot come out of here, so it is
        // checked on the shortcut side alone.
        return takeOutcome(window, window.processes.starts.empty() ? kLaunchStopped : kLaunched);
    }

    // Hands RunShortcut a fresh launcher without calling load() on it first, unlike windowRun. The
    // configuration may be a bare name, a path, a dash or empty.
    Outcome shortcutRun(const std::string& configuration, RunMode mode = RunMode::Launch) {
        TestServices run;
        Launcher launcher(servicesOf(run), WindowsDefaultPaths());
        std::ostringstream out;
        const int status = RunShortcut(launcher, {mode, configuration},
                                       {out, WordsOf, "C:\\Fragdeck\\fragdeck-run.exe"});
        Outcome outcome = takeOutcome(run, status);
        // takeOutcome knows nothing of the stream, so the printed text is added afterwards.
        outcome.printed = out.str();
        return outcome;
    }

    // The one thing that runs within a test share. GoogleTest builds a new fixture for each test,
    // so nothing in it carries over to the next one.
    MemoryFileSystem files;
};

TEST(ConfigurationPathTest, NamesLieInTheConfigurationFolderAndPathsStayAsGiven) {
    struct Case {
        std::string configuration;
        std::string folder;
        std::string path;
    };
    // A bare name goes into the folder and gets .fdc when it has no extension; "ctf.old" keeps its
    // own. Anything holding a separator stays untouched, even without an extension or when
    // relative. The folder "C:\" already ends in a separator, so no second one is added.
    const std::vector<Case> cases = {
        {"ctf", kFragdeck, kFragdeck + "\\ctf.fdc"},
        {"ctf.fdc", kFragdeck, kFragdeck + "\\ctf.fdc"},
        {"ctf.old", kFragdeck, kFragdeck + "\\ctf.old"},
        {"ctf", "C:\\", "C:\\ctf.fdc"},
        {"D:\\Saved\\ctf", kFragdeck, "D:\\Saved\\ctf"},
        {"..\\ctf.fdc", kFragdeck, "..\\ctf.fdc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConfigurationPath(c.configuration, c.folder, '\\'), c.path) << c.configuration;
    }
}

TEST_F(ShortcutRunTest, LaunchesEachConfigurationAsTheWindowsRunDoes) {
    struct Row {
        const char* name;
        LaunchSetup setup;
        int status;
    };
    std::string longMisc(120, 'x');
    // Only the name, the choices and the status are set by hand; what is started, written and said
    // is taken from the window's run.
    const std::vector<Row> rows = {
        {"plain", LaunchSetup(), kLaunched},
        {"listen server", QuakeListenServerExample(), kLaunched},
        {"connect", LaunchSetup().connectTo("192.168.0.7").disable("s_initsound"), kLaunched},
        {"cut command line", LaunchSetup().text("misc", "-" + longMisc), kLaunched},
        {"refused server", LaunchSetup().spawnServer().text("playernum", "many"), kLaunchStopped},
        {"modification with a blank", LaunchSetup().text("mod", "good mod"), kLaunchStopped},
        {"no Quake II", LaunchSetup().quake2(), kLaunchStopped},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row overwrites the same row.fdc, so the shortcut can ask for "row" every time. The
        // window gets the full path instead, which must lead to the same file.
        const std::string path = saveConfiguration("row.fdc", row.setup);
        const Outcome window = windowRun(path);
        const Outcome shortcut = shortcutRun("row");
        EXPECT_EQ(shortcut.status, row.status);
        EXPECT_EQ(window.status, row.status);
        EXPECT_EQ(shortcut.starts, window.starts);
        EXPECT_EQ(shortcut.script, window.script);
        EXPECT_EQ(shortcut.commandFile, window.commandFile);
        EXPECT_EQ(shortcut.messages, window.messages);
        // Two runs that both did nothing would agree with each other. Tying the starts to the
        // expected status rules that out.
        EXPECT_EQ(shortcut.starts.empty(), row.status != kLaunched);
    }
}

TEST_F(ShortcutRunTest, ADashOrNothingLaunchesTheDefaultConfigurationAlone) {
    // FD.DEF gets the text of an ordinary saved configuration. The unusual map e2m3 serves as its
    // mark.
    files.addFile(kFragdeck + "\\FD.DEF", files.contents(saveConfiguration(
                                              "def.fdc", LaunchSetup().text("level", "e2m3"))));
    const Outcome window = windowRun("");
    ASSERT_EQ(window.starts.size(), 1u);
    // Shows that the window did take its choices from FD.DEF. The equalities below then carry this
    // over to the shortcut.
    EXPECT_NE(window.script.find("map e2m3"), std::string::npos);
    for (const std::string& configuration : {std::string("-"), std::string()}) {
        const Outcome shortcut = shortcutRun(configuration);
        EXPECT_EQ(shortcut.status, kLaunched);
        EXPECT_EQ(shortcut.starts, window.starts);
        EXPECT_EQ(shortcut.script, window.script);
    }
}

// The game's files apart from the engine: launched, printed and listed from the game folder.
TEST_F(ShortcutRunTest, EveryRunTakesTheGameFolderOfTheSettings) {
    // The first line gives Quake a game folder apart from its engine; the second stays empty.
    files.addFile(kFragdeck + "\\GAMES.DEF", "D:\\Steam\\Quake\r\n\r\n");
    // The content is no real map on purpose: the listing at the end must still name dm9.
    files.addFile("D:\\Steam\\Quake\\id1\\maps\\dm9.bsp", "not a map");
    saveConfiguration("dm.fdc", QuakeListenServerExample());
    const Outcome window = windowRun(kFragdeck + "\\dm.fdc");
    const Outcome shortcut = shortcutRun("dm");
    ASSERT_EQ(window.starts.size(), 1u);
    EXPECT_EQ(window.starts[0].leadingArguments,
              (std::vector<std::string>{"-basedir", "D:\\Steam\\Quake"}));
    EXPECT_EQ(window.starts[0].workingDirectory, "D:\\Steam\\Quake");
    EXPECT_EQ(shortcut.starts, window.starts);
    EXPECT_TRUE(files.fileExists("D:\\Steam\\Quake\\id1\\FD.cfg"));
    EXPECT_FALSE(files.fileExists(kScript));

    const std::string printed = shortcutRun("dm", RunMode::Print).printed;
    // The argv piece spans several lines to pin the order: the program's name, then the leading
    // arguments, then the command line's own words. The last piece shows that the script's text
    // follows directly on its path.
    for (const char* line :
         {"working folder: D:\\Steam\\Quake\n", "executable: C:\\Games\\Quake\\Quake.exe\n",
          "argv[0]: Quake.exe\nargv[1]: -basedir\nargv[2]: D:\\Steam\\Quake\nargv[3]: -game\n",
          "start-up script: D:\\Steam\\Quake\\id1\\FD.cfg\ndeathmatch 1\n"}) {
        EXPECT_NE(printed.find(line), std::string::npos) << line << printed;
    }
    EXPECT_NE(shortcutRun("dm", RunMode::Maps).printed.find("dm9\t"), std::string::npos);
}

TEST_F(ShortcutRunTest, WithoutSettingsNothingStartsAndNoFirstStartIsPlayed) {
    files.deleteFile(kFragdeck + "\\SETTINGS.DEF");
    // Taken after the set-up, so that just the runs below could raise it.
    const int writes = files.writeCount();
    for (RunMode mode : {RunMode::Launch, RunMode::Print, RunMode::DesktopEntry, RunMode::Maps}) {
        // There is no ctf.fdc either. That one message comes back shows that missing settings are
        // reported before the configuration is looked for.
        const Outcome run = shortcutRun("ctf", mode);
        EXPECT_EQ(run.status, kCannotRun);
        EXPECT_EQ(run.messages, std::vector<std::string>{kNoSettingsMessage});
        EXPECT_TRUE(run.starts.empty());
        EXPECT_EQ(run.printed, "");
    }
    EXPECT_EQ(files.writeCount(), writes);
}

TEST_F(ShortcutRunTest, AConfigurationThatCannotBeOpenedIsToldAsLoadConfigurationTellsIt) {
    files.addFile(kFragdeck + "\\locked.fdc");
    files.setUnreadable(kFragdeck + "\\locked.fdc");
    // One file does not exist and the other exists but cannot be read; both must give the same
    // message, with the full path even when a bare name was asked for.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"missing", kFragdeck + "\\missing.fdc"}, {"locked.fdc", kFragdeck + "\\locked.fdc"}};
    for (const auto& [name, path] : cases) {
        const Outcome window = windowRun(path);
        const Outcome shortcut = shortcutRun(name, RunMode::Print);
        EXPECT_EQ(shortcut.status, kCannotRun);
        EXPECT_EQ(shortcut.messages, std::vector<std::string>{"Can't open file: " + path});
        // The window goes on to click Run after the failed load, which may add messages, so just
        // the first one is compared.
        EXPECT_EQ(window.messages.front(), shortcut.messages.front());
        EXPECT_EQ(shortcut.printed, "");
    }
}

TEST_F(ShortcutRunTest, SavesTheHistoryListsWhenTheSettingsSaySoButNeverTheDefaultConfiguration) {
    const std::string defaults =
        files.contents(saveConfiguration("def.fdc", LaunchSetup().text("level", "e1m1")));
    files.addFile(kFragdeck + "\\FD.DEF", defaults);
    saveConfiguration("dm.fdc", LaunchSetup().text("level", "dm4"));

    // With saving off the launch must leave no MAPLIST.DEF. The same launch is then repeated with
    // saving on, so the setting is the one difference.
    files.addFile(kFragdeck + "\\SETTINGS.DEF", Settings(false, true));
    EXPECT_EQ(shortcutRun("dm").status, kLaunched);
    EXPECT_FALSE(files.fileExists(kFragdeck + "\\MAPLIST.DEF"));

    files.addFile(kFragdeck + "\\SETTINGS.DEF", Settings(true, true));
    EXPECT_EQ(shortcutRun("dm").status, kLaunched);
    // FD.DEF holds e1m1 and the run used dm4, so a run that stored its own choices as defaults
    // would show up here. The map list does change: dm4 goes in front of the "None" it started
    // with.
    EXPECT_EQ(files.contents(kFragdeck + "\\FD.DEF"), defaults);
    EXPECT_EQ(files.contents(kFragdeck + "\\MAPLIST.DEF"), "dm4\r\nNone\r\n");
}

TEST_F(ShortcutRunTest, PrintShowsTheLaunchAndWritesAndStartsNothing) {
    saveConfiguration("dm.fdc", QuakeListenServerExample());
    files.addFile(kFragdeck + "\\SETTINGS.DEF", Settings(true, true));
    const Outcome window = windowRun(kFragdeck + "\\dm.fdc");
    ASSERT_EQ(window.starts.size(), 1u);
    // Counted after the window's run, which writes files itself.
    const int writes = files.writeCount();

    const Outcome print = shortcutRun("dm", RunMode::Print);
    EXPECT_EQ(print.status, kLaunched);
    EXPECT_TRUE(print.starts.empty());
    EXPECT_EQ(files.writeCount(), writes);
    std::string expected = "working folder: " + window.starts[0].workingDirectory + "\n" +
                           "executable: " + window.starts[0].executable + "\n";
    // The expected words come from the same WordsOf that RunShortcut is given, so the test checks
    // numbering and order, not the splitting.
    const std::vector<std::string> words =
        WordsOf("", window.starts[0].leadingArguments, window.starts[0].commandLine);
    for (size_t i = 0; i < words.size(); ++i) {
        expected += "argv[" + std::to_string(i) + "]: " + words[i] + "\n";
    }
    expected += "start-up script: " + kScript + "\n";
    // Splitting and joining with a plain line feed makes the expectation independent of the line
    // ends in the script file.
    for (const std::string& line : SplitLines(window.script)) {
        expected += line + "\n";
    }
    EXPECT_EQ(print.printed, expected);
}

TEST_F(ShortcutRunTest, PrintReportsARefusalAsTheLaunchWould) {
    saveConfiguration("dm.fdc", QuakeListenServerExample());
    saveConfiguration("dollar.fdc", QuakeListenServerExample().text("level", "$skill"));
    // The order matters: the dollar case needs Quake.exe to be there, and the dm case deletes it
    // for the rest of the test.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"dollar.fdc",
         "The value of Start with map cannot be passed to the game: it holds a $ before a name."},
        {"dm.fdc", "The in Settings specified .exe was not found."},
    };
    for (const auto& [configuration, message] : cases) {
        if (configuration == "dm.fdc") {
            files.deleteFile("C:\\Games\\Quake\\Quake.exe");
        }
        const Outcome window = windowRun(kFragdeck + "\\" + configuration);
        for (RunMode mode : {RunMode::Print, RunMode::Launch}) {
            const Outcome run = shortcutRun(configuration, mode);
            EXPECT_EQ(run.status, kLaunchStopped);
            EXPECT_EQ(run.messages, window.messages);
            EXPECT_EQ(run.printed, "");
            EXPECT_TRUE(run.starts.empty());
        }
        ASSERT_FALSE(window.messages.empty());
        // rfind from position 0 can match just at the very start, so this tests that the message
        // begins with the expected text.
        EXPECT_EQ(window.messages.front().rfind(message, 0), 0u) << window.messages.front();
    }
}

TEST_F(ShortcutRunTest, ADesktopEntryForANameWithAControlCharacterIsRefused) {
    const std::string name = "duel\t1v1";
    // The configuration is really stored, so the refusal is due to its name and not to a file that
    // cannot be found.
    saveConfiguration(name + ".fdc", LaunchSetup());
    const int writes = files.writeCount();
    const Outcome entry = shortcutRun(name, RunMode::DesktopEntry);
    EXPECT_EQ(entry.status, kCannotRun);
    ASSERT_EQ(entry.messages, std::vector<std::string>{DesktopEntryRefusal(name)});
    // The comparison above would also hold if both texts were empty, so the text itself is checked
    // too.
    EXPECT_NE(entry.messages.front(), "");
    EXPECT_EQ(entry.printed, "");
    EXPECT_EQ(files.writeCount(), writes);
}

}  // namespace
}  // namespace fd::test
