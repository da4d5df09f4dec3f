#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractItemModel>
#include <QDialog>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gui/AddedWindows.h"
#include "gui/GuiTestSupport.h"
#include "gui/QtPictures.h"
#include "gui/View.h"
#include "launch/LaunchSetup.h"
#include "lifecycle/Launcher.h"
#include "platform/ScopedEnv.h"
#include "platform/posix/PosixDefaultPaths.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcesses.h"
#include "platform/posix/SodiumSecrets.h"
#include "plugins/PluginLifecycle.h"
#include "store/ConfigurationFile.h"
#include "support/Doubles.h"
#include "support/GameFiles.h"
#include "support/StandinGame.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

// What fragdeck-run said and did.
struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

// What a launch left in the game's and the data folder.
struct Launch {
    std::vector<std::string> argv;
    std::string workingDirectory;
    std::string scriptPath;
    std::string script;  // FD.cfg as the game found it
    std::string scriptFile;
    std::string commandFile;
};

bool operator==(const Launch& a, const Launch& b) {
    return a.argv == b.argv && a.workingDirectory == b.workingDirectory &&
           a.scriptPath == b.scriptPath && a.script == b.script && a.scriptFile == b.scriptFile &&
           a.commandFile == b.commandFile;
}

std::ostream& operator<<(std::ostream& out, const Launch& launch) {
    for (const std::string& argument : launch.argv) {
        out << "[" << argument << "] ";
    }
    return out << "in " << launch.workingDirectory << ", " << launch.scriptPath << ":\n"
               << launch.script << "command-line file: " << launch.commandFile;
}

// Every file below a folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        files[entry.path().string()] = entry.is_regular_file() ? ReadWhole(entry.path()) : "/";
    }
    return files;
}

// A home of its own with the data folder, the key folder, a game folder with both stand-in
// games, the arena plug-in with its picture, and settings without splash that write the command
// line to a file and save nothing, so that the window and fragdeck-run start from the same files
// each time.
class RunCommandTest : public testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(data + "/plugins");
        std::filesystem::create_directories(root.at("elsewhere"));
        std::filesystem::create_directories(game + "/id1");
        std::filesystem::create_directories(game + "/baseq2");
        ASSERT_TRUE(InstallStandinGame(game, "quake"));
        ASSERT_TRUE(InstallStandinGame(game, "quake2"));
        PutFile(data + "/plugins/arena.fdp", ReadWhole(FRAGDECK_ARENA_PLUGIN));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        ASSERT_TRUE(picture.save(QString::fromStdString(data + "/plugins/arena.bmp")));
        putSettings(game + "/quake", false);
        std::filesystem::current_path(data);
    }

    void putSettings(const std::string& quake, bool save) {
        PutFile(data + "/SETTINGS.DEF", quake + "\r\n" + data + "\r\n" + (save ? " 1 " : " 0 ") +
                                            "\r\n 1 \r\n 0 \r\n" + game +
                                            "/quake2\r\n 1 \r\nCommandline.txt\r\n");
    }

    Services servicesWith(TestServices& doubles) {
        return Services{files,          processes,    secrets,  doubles.random, doubles.dialogs,
                        doubles.timers, doubles.quit, pictures, doubles.work};
    }

    // A configuration saved from the given choices, with the arena plug-in loaded through the
    // load button when asked.
    std::string saveConfiguration(const std::string& name, const LaunchSetup& setup, bool plugin) {
        TestServices doubles;
        Launcher author(servicesWith(doubles), PosixDefaultPaths());
        author.load();
        if (plugin) {
            doubles.dialogs.answerNextFile(data + "/plugins/arena.fdp");
            ChoosePlugin(author.forms(), author.services());
            author.forms().Fragdeck.control("Check1").setValue(0);
        }
        setup.applyTo(author.forms());
        const std::string path = data + "/" + name;
        EXPECT_TRUE(SaveConfiguration(author.forms(), author.services(), path).ok);
        return path;
    }

    // The stand-in's record and the files the launch wrote, removed for the next launch.
    std::optional<Launch> takeLaunch(const std::string& scriptFile) {
        const auto record = WaitForStandinRecord(game);
        if (!record) {
            return std::nullopt;
        }
        Launch launch{record->argv,          record->workingDirectory,
                      record->scriptPath,    record->script,
                      ReadWhole(scriptFile), ReadWhole(data + "/Commandline.txt")};
        for (const std::string& file :
             {game + "/standin-record.txt", scriptFile, data + "/Commandline.txt"}) {
            std::filesystem::remove(file);
        }
        return launch;
    }

    // The program started in its data folder, the configuration loaded with Load
    // configuration..., then the Run button pressed.
    std::vector<std::string> runInTheWindow(const std::string& configuration) {
        TestServices doubles;
        Launcher launcher(servicesWith(doubles), PosixDefaultPaths());
        gui::View view(launcher.forms());
        launcher.load();
        gui::FormWindow& main = view.window("Fragdeck");
        EXPECT_TRUE(ShowAndActivate(launcher.forms().Fragdeck, main));
        doubles.dialogs.answerNextFile(configuration);
        launcher.forms().Fragdeck.control("M_Load").click();
        QTest::mouseClick(main.widgetFor("Runquake"), Qt::LeftButton);
        std::filesystem::current_path(data);
        return doubles.dialogs.messages;
    }

    // fragdeck-run from another folder, with no display to reach.
    Finished run(const QStringList& arguments) {
        QProcessEnvironment environment;
        environment.insert("PATH", qEnvironmentVariable("PATH"));
        environment.insert("HOME", QString::fromStdString(root.at("home")));
        environment.insert("XDG_DATA_HOME", QString::fromStdString(root.at("data")));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(root.at("config")));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString(root.at("elsewhere")));
        process.start(FRAGDECK_RUN_PATH, arguments);
        EXPECT_TRUE(process.waitForFinished(20000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    // The window's messages as fragdeck-run writes them: one line each, CR LF as LF.
    static std::string AsStandardError(const std::vector<std::string>& messages) {
        std::string text;
        for (const std::string& message : messages) {
            text += "fragdeck-run: ";
            for (const char c : message) {
                if (c != '\r') {
                    text += c;
                }
            }
            text += '\n';
        }
        return text;
    }

    TempFolder root;
    KeepCurrentDirectory keep;
    const std::string data = root.at("data/fragdeck");
    const std::string game = root.at("game");
    ScopedEnv home{"HOME", root.at("home")};
    ScopedEnv dataHome{"XDG_DATA_HOME", root.at("data")};
    ScopedEnv configHome{"XDG_CONFIG_HOME", root.at("config")};
    PosixFileSystem files;
    PosixProcesses processes;
    SodiumSecrets secrets;
    gui::QtPictures pictures{files};
};

TEST_F(RunCommandTest, LaunchesEachConfigurationExactlyAsTheWindowsRunButton) {
    struct Row {
        const char* name;
        LaunchSetup setup;
        bool plugin;
        const char* scriptHolds;  // shows the configuration reached the game
    };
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
        const std::string configuration = saveConfiguration("row.fdc", row.setup, row.plugin);
        const bool quake2 = row.name == std::string("Quake II server with password");
        const std::string scriptFile = game + (quake2 ? "/baseq2/FD.cfg" : "/id1/FD.cfg");
        const std::map<std::string, std::string> before = Snapshot(data);

        const std::vector<std::string> messages = runInTheWindow(configuration);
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

TEST_F(RunCommandTest, MapsListsTheConfigurationsGameAndStartsAndWritesNothing) {
    std::filesystem::create_directories(game + "/ctf/maps");
    PutFile(game + "/id1/pak0.pak", Pack({{"maps/e1m1.bsp", QuakeMap(World("First gate"))},
                                          {"maps/dm1.bsp", QuakeMap(World("Arena"))}}));
    PutFile(game + "/ctf/maps/dm1.bsp", QuakeMap(World("Arena with flags")));
    PutFile(game + "/baseq2/pak0.pak", Pack({{"maps/q2dm1.bsp", Quake2Map(World("Edge"))}}));
    saveConfiguration("ctf.fdc", LaunchSetup().text("mod", "ctf"), false);
    saveConfiguration("q2.fdc", LaunchSetup().quake2(), false);
    const std::map<std::string, std::string> before = Snapshot(root.path());

    const Finished quake = run({"--maps", "ctf"});
    EXPECT_EQ(quake.status, 0);
    EXPECT_EQ(quake.err, "");
    EXPECT_EQ(quake.out,
              "dm1\tArena with flags\tctf/maps/dm1.bsp\n"
              "e1m1\tFirst gate\tid1/pak0.pak\n");
    const Finished quake2 = run({"--maps", "q2"});
    EXPECT_EQ(quake2.status, 0);
    EXPECT_EQ(quake2.out, "q2dm1\tEdge\tbaseq2/pak0.pak\n");
    EXPECT_FALSE(WaitForStandinRecord(game, std::chrono::milliseconds(300)).has_value());
    EXPECT_EQ(Snapshot(root.path()), before);
}

// What Run would refuse as a start map is offered nowhere.
TEST_F(RunCommandTest, ChooseMapRandomMapAndMapsLeaveOutTheMapsRunWouldRefuse) {
    std::filesystem::create_directories(game + "/id1/maps");
    PutFile(game + "/id1/pak0.pak", Pack({{"maps/e1m1.bsp", QuakeMap(World("First gate"))},
                                          {"maps/$skill.bsp", QuakeMap(World("Expanded"))}}));
    for (const char* name : {"sp ace", "quo\"te", "$x", "back\\\\slash ", "${y}"}) {
        PutFile(game + "/id1/maps/" + name + ".bsp", QuakeMap(World("Loose")));
    }
    saveConfiguration("plain.fdc", LaunchSetup(), false);
    const std::vector<std::string> offered = {"e1m1", "sp ace"};

    EXPECT_EQ(run({"--maps", "plain"}).out,
              "e1m1\tFirst gate\tid1/pak0.pak\nsp ace\tLoose\tid1/maps/sp ace.bsp\n");

    TestServices doubles;
    Launcher launcher(servicesWith(doubles), PosixDefaultPaths());
    gui::View view(launcher.forms());
    launcher.load();
    ASSERT_TRUE(ShowAndActivate(launcher.forms().Fragdeck, view.window("Fragdeck")));
    gui::AddedWindows added{launcher.forms(), launcher.services(), launcher.maps(), view};
    added.chooseMap();
    auto* chooser = view.window("Fragdeck").findChild<QDialog*>(QStringLiteral("MapChooser"));
    ASSERT_NE(chooser, nullptr);
    const QAbstractItemModel& rows = *chooser->findChild<QTableView*>()->model();
    std::vector<std::string> listed;
    for (int row = 0; row < rows.rowCount(); ++row) {
        listed.push_back(rows.index(row, 0).data().toString().toStdString());
    }
    EXPECT_EQ(listed, offered);
    chooser->reject();

    std::vector<std::string> drawn;
    for (const double r : {0.0, 0.49, 0.51, 0.999}) {
        doubles.random.numbers = {r};
        launcher.forms().Fragdeck.control("randommap").click();
        drawn.push_back(launcher.forms().Fragdeck.control("level").text());
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"e1m1", "e1m1", "sp ace", "sp ace"}));
    EXPECT_TRUE(doubles.dialogs.messages.empty());
}

TEST_F(RunCommandTest, AMissingExecutableGivesTheWindowsMessageAndStopsTheLaunch) {
    putSettings(game + "/absent", false);
    saveConfiguration("dm.fdc", QuakeListenServerExample(), false);
    const std::vector<std::string> messages = runInTheWindow(data + "/dm.fdc");
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().rfind("The in Settings specified .exe was not found.", 0), 0u);
    for (const QStringList& arguments : {QStringList{"dm"}, QStringList{"--print", "dm"}}) {
        const Finished finished = run(arguments);
        EXPECT_EQ(finished.status, 1);
        EXPECT_EQ(finished.err, AsStandardError(messages));
        EXPECT_EQ(finished.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(game + "/id1/FD.cfg"));
}

TEST_F(RunCommandTest, SavesTheHistoryListsWhenTheSettingsSaySoAndNeverTheDefaultConfiguration) {
    putSettings(game + "/quake", true);
    saveConfiguration("dm.fdc", LaunchSetup().text("level", "dm4"), false);
    ASSERT_EQ(run({"dm.fdc"}).status, 0);
    ASSERT_TRUE(takeLaunch(game + "/id1/FD.cfg").has_value());
    EXPECT_EQ(ReadWhole(data + "/MAPLIST.DEF"), "dm4\r\nNone\r\n");
    EXPECT_FALSE(std::filesystem::exists(data + "/FD.DEF"));
}

TEST_F(RunCommandTest, APathIsTakenFromTheFolderItIsStartedInAndADashIsTheDefaultAlone) {
    PutFile(data + "/FD.DEF", ReadWhole(saveConfiguration("def.fdc", LaunchSetup(), false)));
    saveConfiguration("dm.fdc", LaunchSetup().text("level", "dm2"), false);
    ASSERT_EQ(run({"../data/fragdeck/dm.fdc"}).status, 0);
    const auto named = takeLaunch(game + "/id1/FD.cfg");
    ASSERT_TRUE(named.has_value());
    EXPECT_NE(named->script.find("map dm2"), std::string::npos);

    ASSERT_EQ(run({"-"}).status, 0);
    const auto alone = takeLaunch(game + "/id1/FD.cfg");
    ASSERT_TRUE(alone.has_value());
    EXPECT_EQ(alone->script.find("map "), std::string::npos);
}

TEST_F(RunCommandTest, RefusesWithTheExitStatusOfEachReason) {
    saveConfiguration("dm.fdc", LaunchSetup(), false);
    struct Case {
        QStringList arguments;
        int status;
        std::string err;
    };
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
    std::filesystem::remove(data + "/SETTINGS.DEF");
    const Finished noSettings = run({"dm"});
    EXPECT_EQ(noSettings.status, 2);
    EXPECT_EQ(noSettings.err,
              "fragdeck-run: Fragdeck has no settings yet: start Fragdeck once and set the game "
              "paths.\n");
    EXPECT_FALSE(WaitForStandinRecord(game, std::chrono::milliseconds(200)).has_value());
}

TEST(RunProgramTest, LinksNoQtWidgets) {
    QProcess readelf;
    readelf.start("readelf", {"--dynamic", FRAGDECK_RUN_PATH});
    ASSERT_TRUE(readelf.waitForFinished(10000));
    const std::string needed = readelf.readAllStandardOutput().toStdString();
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
    for (const char* word : {"Usage: ", "[configuration]", "--print", "--desktop-entry", "--maps",
                             "--version", "--help"}) {
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    }
}

// The arguments of a desktop entry's Exec line, read back as a desktop reads them: the string
// value's escapes first, then the quoting of each argument.
std::vector<std::string> ExecArguments(const std::string& entry) {
    const size_t start = entry.find("\nExec=") + 6;
    const std::string value = entry.substr(start, entry.find('\n', start) - start);
    std::string exec;
    for (size_t i = 0; i < value.size(); ++i) {
        exec += value[i] == '\\' && i + 1 < value.size() ? value[++i] : value[i];
    }
    std::vector<std::string> arguments;
    std::string argument;
    bool quoted = false;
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
            argument += c == '%' ? exec[++i] : c;
            open = true;
        }
    }
    if (open) {
        arguments.push_back(argument);
    }
    return arguments;
}

TEST_F(RunCommandTest, ADesktopEntryValidatesAndStartsItsConfigurationWhateverItsName) {
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    for (const std::string name : {"duel 1v1", "--maps", "caf\xc3\xa9 \"$x\" 100%"}) {
        SCOPED_TRACE(name);
        saveConfiguration(name + ".fdc", LaunchSetup().text("level", "dm4"), false);
        const Finished entry = run({"--desktop-entry", "--", QString::fromStdString(name)});
        ASSERT_EQ(entry.status, 0);
        EXPECT_EQ(entry.err, "");
        EXPECT_FALSE(WaitForStandinRecord(game, std::chrono::milliseconds(100)).has_value());

        const std::vector<std::string> arguments = ExecArguments(entry.out);
        ASSERT_EQ(arguments.size(), 3u) << entry.out;
        EXPECT_EQ(arguments[0], FRAGDECK_RUN_PATH);
        EXPECT_EQ(arguments[1], "--");
        EXPECT_EQ(arguments[2], name);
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
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
        EXPECT_EQ(validate.readAllStandardOutput().toStdString(), "");
    }
    if (validator.isEmpty()) {
        GTEST_SKIP() << "desktop-file-validate is not installed";
    }
}

TEST_F(RunCommandTest, ARunThatWritesNothingCreatesNoFolder) {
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
    std::filesystem::create_directories(data);
    putSettings(game + "/quake", false);
    const auto withSettings = Snapshot(root.path());
    EXPECT_EQ(run({"--print"}).status, 0);
    EXPECT_EQ(Snapshot(root.path()), withSettings) << "no plugins/ folder either";
}

}  // namespace
}  // namespace fd::test
