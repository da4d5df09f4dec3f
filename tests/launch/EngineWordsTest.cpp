#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LaunchSetup.h"
#include "engines/EngineFixtures.h"
#include "launch/RunGame.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcesses.h"
#include "support/DirectFiles.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

// A value typed or picked into every field of a dedicated server's launch whose line sets a
// variable, starts a map or runs a script; each variable reads back what the field held.
struct Readback {
    const char* variable;
    const char* control;
    bool advanced;
};

const std::vector<Readback> kReadbacks = {
    {"hostname", "hostname", false},
    {"deathmatch", "dm", false},
    {"skill", "skill", false},
    {"sv_gravity", "gravity", true},
    {"sv_accelerate", "accelerate", true},
    {"sv_friction", "friction", true},
    {"sv_maxspeed", "maxspeed", true},
    {"scratch1", "Combo1", false},
};

LaunchSetup EveryFieldHolding(const std::string& value) {
    LaunchSetup setup = LaunchSetup().spawnServer().choose("dedi").text("playernum", "8");
    for (const Readback& r : kReadbacks) {
        setup = r.advanced ? setup.advanced(r.control, value) : setup.text(r.control, value);
    }
    return setup.text("AddConfig", value).text("level", value).step([](Forms& f) {
        f.Fragdeck.control("frm_Plugin").setCaption("Rules");
        f.Fragdeck.control("Combo1").setTag("scratch1 ST$");
    });
}

// The game folder without a map, so no engine starts one that sets its rules again.
class EngineGame : public ::testing::Test {
  protected:
    EngineGame() {
        GameFolderLayout layout;
        layout.maps = {};
        LayOutGameFolder(game.path(), layout);
        PutFile(game.at("quake"), "");
        forms.Settings.control("QuakeDir").setText(game.at("quake"));
    }

    // The launch as Run does it, with the game's start recorded instead of made.
    bool launch(const LaunchSetup& setup) {
        setup.applyTo(forms);
        doubles.processes.starts.clear();
        doubles.dialogs.messages.clear();
        return RunGame(forms, doubles.servicesWith(files, doubles.processes));
    }

    // The engine over the launch's command line, asked for every variable afterwards.
    ConsoleOutput runEngine(Engine engine) {
        const auto& start = doubles.processes.starts.at(0);
        std::vector<std::string> argv = ArgvFor(start.executable, start.commandLine);
        ConsoleRun run;
        run.engine = engine;
        run.gameFolder = game.path();
        run.arguments.assign(argv.begin() + 1, argv.end());
        for (const Readback& r : kReadbacks) {
            run.commands.push_back(r.variable);
        }
        return RunEngineConsole(run);
    }

    TempFolder game;
    KeepCurrentDirectory keep;
    TestServices doubles;
    PosixFileSystem files;
    Forms forms;
};

class EngineWordsTest : public EngineGame, public ::testing::WithParamInterface<Engine> {};

bool HoldsLine(const std::string& console, const std::string& line) {
    return ("\n" + console).find("\n" + line + "\n") != std::string::npos;
}

TEST_P(EngineWordsTest, EveryValueReadsBackAsTheFieldHeldIt) {
    const std::vector<std::string> values = {" ",      "\t",          ";",         "//x",
                                             "/*x*/y", "caf\xC3\xA9", "Caf\xE9",   "a\\b",
                                             "a\\\\b", "sp ace",      "host:26000"};
    for (const std::string& value : values) {
        SCOPED_TRACE(testing::PrintToString(value));
        // The script, where a file can have that name. An engine's file system refuses some
        // names (a backslash, two slashes): it names them in its "couldn't exec" line.
        if (value.find('/') == std::string::npos) {
            PutFile(game.at("id1/" + value + ".cfg"), "\n");
        }
        // Starting a map sets skill again in one engine: the map has a launch of its own.
        ASSERT_TRUE(launch(EveryFieldHolding(value).text("level", "None")))
            << testing::PrintToString(doubles.dialogs.messages);
        const ConsoleOutput output = runEngine(GetParam());
        SCOPED_TRACE(output.console);
        EXPECT_EQ(output.exitStatus, 0);
        const auto variables = VariablesPrinted(output.console);
        for (const Readback& r : kReadbacks) {
            const auto found = variables.find(r.variable);
            ASSERT_NE(found, variables.end()) << r.variable;
            EXPECT_EQ(found->second, value) << r.variable;
        }
        const std::string script = value + ".cfg";
        EXPECT_TRUE(HoldsLine(output.console, "execing " + script) ||
                    HoldsLine(output.console, "couldn't exec " + script));

        ASSERT_TRUE(launch(LaunchSetup().text("AddConfig", "None").text("level", value)));
        const std::string map = runEngine(GetParam()).console;
        EXPECT_NE(map.find(MissingMapLine(GetParam()) + "maps/" + value + ".bsp\n"),
                  std::string::npos)
            << map;
    }
}

TEST_F(EngineGame, AValueNoFormReadsBackIsRefusedBeforeAnythingIsWritten) {
    const std::vector<std::pair<std::string, std::string>> values = {
        {"\"lead", "a double quote"},
        {"x y\\", "a backslash the game reads as an escape"},
        {"a\\\\b c", "a backslash the game reads as an escape"},
        {"$skill", "a $ before a name"},
    };
    const std::vector<std::string> before = SortedEntries(game.at("id1"));
    for (const auto& [value, holds] : values) {
        SCOPED_TRACE(value);
        EXPECT_FALSE(launch(EveryFieldHolding(value)));
        EXPECT_EQ(doubles.dialogs.messages,
                  std::vector<std::string>{"The value of Gametype value cannot be passed to the "
                                           "game: it holds " +
                                           holds + "."});
        EXPECT_TRUE(doubles.processes.starts.empty());
        EXPECT_EQ(SortedEntries(game.at("id1")), before);
    }
}

INSTANTIATE_TEST_SUITE_P(BothEngines, EngineWordsTest,
                         ::testing::Values(Engine::QuakeSpasm, Engine::DarkPlaces),
                         [](const auto& info) { return EngineName(info.param); });

}  // namespace
}  // namespace fd::test
