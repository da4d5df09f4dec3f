/*
 * Starts the built fragdeck-run as a process of its own and, for launches, holds it against the
 * window working on the same files. A test saves a configuration, runs the command and collects
 * the result with takeLaunch, which also deletes the record and the written files, so each launch
 * has to be taken before the next one starts. Other tests cover the options that print instead of
 * launching, the exit statuses and messages of refusals, and the desktop entry, whose Exec line is
 * read back and started. Folder snapshots show where a run must leave nothing behind.
 */
#include "RunCommandFixture.h"

namespace fd::test {
namespace {

TEST_F(RunCommandTest, LaunchesEachConfigurationExactlyAsTheWindowsRunButton) {
    struct Row {
        const char* name;
        LaunchSetup setup;
        bool plugin;
        const char* scriptHolds;  // shows the configuration reached the game
    };
    // The expected launch is not spelled out: the window's own launch is the measure, and
    // scriptHolds only guards against both sides ignoring the configuration. The last row's
    // argument of 131 characters therefore has to be treated alike by both, whatever becomes of
    // it.
    const std::vector<Row> rows = {
        {"listen server", QuakeListenServerExample(), false, "hostname MyServer"},
        {"arena plug-in", LaunchSetup().spawnServer().text("level", "dm6"), true, "fraglimit 20"},
        {"Quake II server with password",
         LaunchSetup().quake2().spawnServer().text("password", "s3cret").text("level", "q2dm1"),
         false, "password s3cret"},
        {"command line past the cut", LaunchSetup().text("misc", "-" + std::string(130, 'x')),
         false, "skill 1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row overwrites the same row.fdc, which the command below finds by the bare name
        // "row".
        const std::string configuration = saveConfiguration("row.fdc", row.setup, row.plugin);
        // The name is a const char*, so one side has to be a std::string; otherwise == would
        // compare addresses.
        const bool quake2 = row.name == std::string("Quake II server with password");
        const std::string scriptFile = game + (quake2 ? "/baseq2/FD.cfg" : "/id1/FD.cfg");
        // The snapshot can match again after a launch because takeLaunch removes Commandline.txt,
        // which is written to this folder.
        const std::map<std::string, std::string> before = Snapshot(data);

        const std::vector<std::string> messages = runInTheWindow(configuration);
        // Taken before fragdeck-run starts, since files left by the window could otherwise pass
        // for the command's.
        const auto window = takeLaunch(scriptFile);
        ASSERT_TRUE(window.has_value());
        EXPECT_NE(window->script.find(row.scriptHolds), std::string::npos) << *window;
        EXPECT_EQ(Snapshot(data), before);

        const Finished finished = run({"row"});
        EXPECT_EQ(finished.status, 0);
        EXPECT_EQ(finished.err, AsStandardError(messages));
        EXPECT_EQ(finished.out, "");
        const auto shortcut = takeLaunch(scriptFile);
        ASSERT_TRUE(shortcut.has_value());
        EXPECT_EQ(*shortcut, *window);
        EXPECT_EQ(Snapshot(data), before);
        // The command was started in this folder, so a file written relative to the working folder
        // would show up here.
        EXPECT_TRUE(std::filesystem::is_empty(root.at("elsewhere")));
    }
}

TEST_F(RunCommandTest, PrintShowsWhatTheLaunchGivesTheGameAndStartsAndWritesNothing) {
    saveConfiguration("arena.fdc", QuakeListenServerExample(), true);
    const std::map<std::string, std::string> before = Snapshot(root.path());
    const Finished print = run({"--print", "arena"});
    EXPECT_EQ(print.status, 0);
    EXPECT_EQ(print.err, "");
    EXPECT_FALSE(WaitForStandinRecord(game, std::chrono::milliseconds(500)).has_value());
    EXPECT_EQ(Snapshot(root.path()), before);

    // The real launch comes second, after the printing run has been shown to leave nothing, and
    // its record then supplies the expected text.
    ASSERT_EQ(run({"arena"}).status, 0);
    const auto launch = takeLaunch(game + "/id1/FD.cfg");
    ASSERT_TRUE(launch.has_value());
    std::string expected =
        "working folder: " + launch->workingDirectory + "\n" + "executable: " + game + "/quake\n";
    for (size_t i = 0; i < launch->argv.size(); ++i) {
        expected += "argv[" + std::to_string(i) + "]: " + launch->argv[i] + "\n";
    }
    expected += "start-up script: " + game + "/id1/FD.cfg\n";
    for (const std::string& line : SplitLines(launch->scriptFile)) {
        expected += line + "\n";
    }
    EXPECT_EQ(print.out, expected);
}

TEST_F(RunCommandTest, AMissingExecutableGivesTheWindowsMessageAndStopsTheLaunch) {
    // No file named absent is created in the game folder, so the Quake path in the settings leads
    // nowhere.
    putSettings(game + "/absent", false);
    saveConfiguration("dm.fdc", QuakeListenServerExample(), false);
    const std::vector<std::string> messages = runInTheWindow(data + "/dm.fdc");
    ASSERT_FALSE(messages.empty());
    // rfind with position 0 tests the start of the message alone; the full text is compared below,
    // where the command has to repeat the window's messages.
    EXPECT_EQ(messages.front().rfind("The in Settings specified .exe was not found.", 0), 0u);
    // --print fails just like a launch, with status 1 and the same messages, instead of printing a
    // command that could not start.
    for (const QStringList& arguments : {QStringList{"dm"}, QStringList{"--print", "dm"}}) {
        const Finished finished = run(arguments);
        EXPECT_EQ(finished.status, 1);
        EXPECT_EQ(finished.err, AsStandardError(messages));
        EXPECT_EQ(finished.out, "");
    }
    // Checked after the window and both runs, so none of the three refused launches left a script
    // behind.
    EXPECT_FALSE(std::filesystem::exists(game + "/id1/FD.cfg"));
}

TEST_F(RunCommandTest, SavesTheHistoryListsWhenTheSettingsSaySoAndNeverTheDefaultConfiguration) {
    // The true writes 1 in the third line of the settings, where the fixture's default is 0 and
    // nothing is saved.
    putSettings(game + "/quake", true);
    saveConfiguration("dm.fdc", LaunchSetup().text("level", "dm4"), false);
    ASSERT_EQ(run({"dm.fdc"}).status, 0);
    ASSERT_TRUE(takeLaunch(game + "/id1/FD.cfg").has_value());
    // The level of the launched configuration comes first, ahead of the None entry.
    EXPECT_EQ(ReadWhole(data + "/MAPLIST.DEF"), "dm4\r\nNone\r\n");
    EXPECT_FALSE(std::filesystem::exists(data + "/FD.DEF"));
}

TEST_F(RunCommandTest, APathIsTakenFromTheFolderItIsStartedInAndADashIsTheDefaultAlone) {
    // A copy named FD.DEF serves as the default configuration. It sets no level, which tells it
    // apart from dm.fdc in the checks below.
    PutFile(data + "/FD.DEF", ReadWhole(saveConfiguration("def.fdc", LaunchSetup(), false)));
    saveConfiguration("dm.fdc", LaunchSetup().text("level", "dm2"), false);
    // run starts the command in the folder "elsewhere", from which this path leads to the data
    // folder. Taken from the data folder itself it would lead to data/data/fragdeck, which does
    // not exist.
    ASSERT_EQ(run({"../data/fragdeck/dm.fdc"}).status, 0);
    const auto named = takeLaunch(game + "/id1/FD.cfg");
    ASSERT_TRUE(named.has_value());
    EXPECT_NE(named->script.find("map dm2"), std::string::npos);

    ASSERT_EQ(run({"-"}).status, 0);
    const auto alone = takeLaunch(game + "/id1/FD.cfg");
    ASSERT_TRUE(alone.has_value());
    // With no map command in the script, the dash brought in the default configuration and nothing
    // from the one launched before.
    EXPECT_EQ(alone->script.find("map "), std::string::npos);
}

TEST_F(RunCommandTest, RefusesWithTheExitStatusOfEachReason) {
    saveConfiguration("dm.fdc", LaunchSetup(), false);
    struct Case {
        QStringList arguments;
        int status;
        std::string err;
    };
    // Status 2 stands for a request that is refused before a launch is tried, while a launch
    // stopped by a missing executable gives 1. The first case also shows that a bare name is
    // looked up in the data folder with .fdc added.
    const std::vector<Case> cases = {
        {{"missing"}, 2, "fragdeck-run: Can't open file: " + data + "/missing.fdc\n"},
        {{"--bogus"}, 2, "fragdeck-run: Unknown option 'bogus'.\nTry \"fragdeck-run --help\".\n"},
        {{"dm", "dm"},
         2,
         "fragdeck-run: Give one configuration at most.\nTry \"fragdeck-run --help\".\n"},
        {{"--print", "--desktop-entry", "dm"},
         2,
         "fragdeck-run: --print, --desktop-entry and --maps exclude each other.\n"
         "Try \"fragdeck-run --help\".\n"},
        {{"--desktop-entry", "duel\t1v1"},
         2,
         "fragdeck-run: The name duel\t1v1 holds a control character; a desktop entry cannot "
         "start it.\n"},
    };
    for (const Case& c : cases) {
        const Finished finished = run(c.arguments);
        EXPECT_EQ(finished.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(finished.err, c.err);
        EXPECT_EQ(finished.out, "");
    }
    // Removed after the loop, whose cases need the settings. dm.fdc is still there, so the missing
    // settings alone cause this refusal.
    std::filesystem::remove(data + "/SETTINGS.DEF");
    const Finished noSettings = run({"dm"});
    EXPECT_EQ(noSettings.status, 2);
    EXPECT_EQ(noSettings.err,
              "fragdeck-run: Fragdeck has no settings yet: start Fragdeck once and set the game "
              "paths.\n");
    // One wait covers all the runs above, since no record was taken or removed in between.
    EXPECT_FALSE(WaitForStandinRecord(game, std::chrono::milliseconds(200)).has_value());
}

TEST(RunProgramTest, LinksNoQtWidgets) {
    QProcess readelf;
    // The dynamic section names the libraries that the program itself is linked to, not those that
    // they load in turn.
    readelf.start("readelf", {"--dynamic", FRAGDECK_RUN_PATH});
    ASSERT_TRUE(readelf.waitForFinished(10000));
    const std::string needed = readelf.readAllStandardOutput().toStdString();
    // Shows that readelf gave a usable list; with empty output the Widgets check below would pass
    // without proving anything.
    EXPECT_NE(needed.find("libQt6Core"), std::string::npos) << needed;
    EXPECT_EQ(needed.find("libQt6Widgets"), std::string::npos) << needed;
}

TEST_F(RunCommandTest, HelpAndVersionAnswerOnStandardOutput) {
    const Finished version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "fragdeck-run " FRAGDECK_VERSION "\n");
    const Finished help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // Looks for the key words only, so the help text can be reworded without changing this test.
    for (const char* word : {"Usage: ", "[configuration]", "--print", "--desktop-entry", "--maps",
                             "--version", "--help"}) {
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    }
}

// The arguments of a desktop entry's Exec line, read back as a desktop reads them: the string
// value's escapes first, then the quoting of each argument.
std::vector<std::string> ExecArguments(const std::string& entry) {
    // 6 is the length of "\nExec=", so start is the first character of the value. The entry has to
    // hold such a line.
    const size_t start = entry.find("\nExec=") + 6;
    const std::string value = entry.substr(start, entry.find('\n', start) - start);
    std::string exec;
    // First pass: a backslash is dropped and the character after it is kept, so \\" becomes \" and
    // the second pass turns that into a plain quote.
    for (size_t i = 0; i < value.size(); ++i) {
        exec += value[i] == '\\' && i + 1 < value.size() ? value[++i] : value[i];
    }
    std::vector<std::string> arguments;
    std::string argument;
    bool quoted = false;
    // Tells an argument in progress from the gap between two. A quote sets it, so an empty ""
    // still counts as an argument, while several spaces in a row add none.
    bool open = false;
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (c == '"') {
            quoted = !quoted;
            open = true;
        } else if (quoted && c == '\\' && i + 1 < exec.size()) {
            argument += exec[++i];
        } else if (!quoted && c == ' ') {
            if (open) {
                arguments.push_back(argument);
            }
            argument.clear();
            open = false;
        } else {
            // Exec writes a percent sign as %%, so the first is skipped and the second kept: 100%%
            // reads as 100%.
            argument += c == '%' ? exec[++i] : c;
            open = true;
        }
    }
    // The last argument has no space after it to close it.
    if (open) {
        arguments.push_back(argument);
    }
    return arguments;
}

TEST_F(RunCommandTest, ADesktopEntryValidatesAndStartsItsConfigurationWhateverItsName) {
    // Empty when the validator is not installed. The loop then still reads each entry back and
    // starts it, and leaves out only the validation.
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    // The names need different care: a space calls for quotes, a leading dash looks like an
    // option, and the last mixes UTF-8 with a quote, a dollar sign and percent.
    for (const std::string name : {"duel 1v1", "--maps", "caf\xc3\xa9 \"$x\" 100%"}) {
        SCOPED_TRACE(name);
        saveConfiguration(name + ".fdc", LaunchSetup().text("level", "dm4"), false);
        // Without the "--" the name --maps would be read as the option.
        const Finished entry = run({"--desktop-entry", "--", QString::fromStdString(name)});
        ASSERT_EQ(entry.status, 0);
        EXPECT_EQ(entry.err, "");
        EXPECT_FALSE(WaitForStandinRecord(game, std::chrono::milliseconds(100)).has_value());

        const std::vector<std::string> arguments = ExecArguments(entry.out);
        ASSERT_EQ(arguments.size(), 3u) << entry.out;
        EXPECT_EQ(arguments[0], FRAGDECK_RUN_PATH);
        EXPECT_EQ(arguments[1], "--");
        EXPECT_EQ(arguments[2], name);
        // Starts the name read back from the entry rather than the original, so a quoting error
        // would show as a launch that fails.
        const Finished started = run({"--", QString::fromStdString(arguments[2])});
        EXPECT_EQ(started.status, 0) << started.err;
        const auto launch = takeLaunch(game + "/id1/FD.cfg");
        ASSERT_TRUE(launch.has_value());
        EXPECT_NE(launch->script.find("\r\nmap dm4\r\n"), std::string::npos) << launch->script;

        if (validator.isEmpty()) {
            continue;
        }
        const std::string file = root.at("fragdeck-entry.desktop");
        PutFile(file, entry.out);
        QProcess validate;
        validate.start(validator, {QString::fromStdString(file)});
        ASSERT_TRUE(validate.waitForFinished(10000));
        // The text after << is evaluated only when the check fails, so on success the output is
        // still unread for the next line.
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
        EXPECT_EQ(validate.readAllStandardOutput().toStdString(), "");
    }
    // Reported as skipped only after the loop, so that the checks that need no validator have run.
    if (validator.isEmpty()) {
        GTEST_SKIP() << "desktop-file-validate is not installed";
    }
}

TEST_F(RunCommandTest, ARunThatWritesNothingCreatesNoFolder) {
    // SetUp made this folder, so it has to go before the test can show that the command does not
    // make it again.
    std::filesystem::remove_all(root.at("data"));
    const auto before = Snapshot(root.path());
    for (const char* option : {"--print", "--desktop-entry", "--maps"}) {
        const Finished finished = run({option});
        EXPECT_EQ(finished.status, 2) << option;
        EXPECT_EQ(finished.err,
                  "fragdeck-run: Fragdeck has no settings yet: start Fragdeck once and set the "
                  "game paths.\n");
        EXPECT_EQ(Snapshot(root.path()), before) << option;
    }
    // Only the settings come back, without plugins/, so this run gets past the refusal and could
    // create the missing folder if it prepared one.
    std::filesystem::create_directories(data);
    putSettings(game + "/quake", false);
    const auto withSettings = Snapshot(root.path());
    EXPECT_EQ(run({"--print"}).status, 0);
    EXPECT_EQ(Snapshot(root.path()), withSettings) << "no plugins/ folder either";
}

}  // namespace
}  // namespace fd::test
