/*
 * Runs both real engines through RunEngineConsole and checks the console text that comes back,
 * then tests VariablesPrinted alone on fixed text. Each engine test lays out a game folder of its
 * own, fills a ConsoleRun and looks for lines in the output, so it needs the engines installed
 * where EnginePath points.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "engines/EngineConsole.h"
#include "engines/GameFolder.h"
#include "support/DirectFiles.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

// The map a status command named ("map:" and the name after blanks), or "" without one.
std::string mapInStatus(const std::string& console) {
    // The line break in the pattern keeps "map:" inside another line from matching; the 5 below is
    // the length of the whole pattern.
    const size_t at = console.find("\nmap:");
    if (at == std::string::npos) {
        return "";
    }
    const size_t start = console.find_first_not_of(' ', at + 5);
    return console.substr(start, console.find('\n', start) - start);
}

class EngineConsoleTest : public ::testing::TestWithParam<Engine> {};

TEST_P(EngineConsoleTest, ReadsBackWhatAScriptSetAndTheEnginesOwnLines) {
    TempFolder game;
    LayOutGameFolder(game.path());
    // Bytes the engines keep as they are: UTF-8, a Windows-1252 e acute, blanks.
    const std::string hostname = "Read back caf\xC3\xA9 \xE9 x";
    // The missing map makes the engine print an error line of its own, which is looked for below.
    PutFile(game.at("id1/script.cfg"), "hostname \"" + hostname + "\"\nmap nosuch\n");

    ConsoleRun run;
    run.engine = GetParam();
    run.gameFolder = game.path();
    run.arguments = {"+exec", "script.cfg"};
    run.commands = {"hostname", "skill"};
    const ConsoleOutput output = RunEngineConsole(run);
    SCOPED_TRACE(output.standardOutput);
    EXPECT_EQ(output.exitStatus, 0);
    EXPECT_NE(output.console.find("execing script.cfg"), std::string::npos);
    EXPECT_NE(output.console.find(MissingMapLine(GetParam()) + "maps/nosuch.bsp"),
              std::string::npos);
    const auto variables = VariablesPrinted(output.console);
    // Checking the count first turns a variable that was not printed into a readable mismatch
    // instead of an exception from at().
    EXPECT_EQ(variables.count("hostname") == 1 ? variables.at("hostname") : "<none>", hostname);
    // Nothing in this run sets skill, so this is the value the engine starts with.
    EXPECT_EQ(variables.count("skill") == 1 ? variables.at("skill") : "<none>", "1");
    EXPECT_FALSE(std::filesystem::exists(game.at("id1/fixture-console.cfg")));
}

TEST_P(EngineConsoleTest, RunsAMapOfAModificationsFolder) {
    TempFolder game;
    GameFolderLayout layout;
    layout.modification = "fixturemod";
    // This map exists only in the modification's folder, as id1/ gets just the default "start";
    // the engine can load it only if -game took effect.
    layout.modificationMaps = {"modmap"};
    LayOutGameFolder(game.path(), layout);

    ConsoleRun run;
    run.engine = GetParam();
    run.gameFolder = game.path();
    run.arguments = {"-game", "fixturemod", "+map", "modmap"};
    // Runs from the cfg after the command line's +map, so it reports on the map just loaded.
    run.commands = {"status"};
    const ConsoleOutput output = RunEngineConsole(run);
    SCOPED_TRACE(output.standardOutput);
    EXPECT_EQ(output.exitStatus, 0);
    EXPECT_EQ(output.console.find(MissingMapLine(GetParam())), std::string::npos);
    EXPECT_EQ(mapInStatus(output.console), "modmap");
}

INSTANTIATE_TEST_SUITE_P(BothEngines, EngineConsoleTest,
                         ::testing::Values(Engine::QuakeSpasm, Engine::DarkPlaces),
                         [](const auto& info) { return EngineName(info.param); });

// Of the seven lines five parse, and they give four names because skill comes twice. Comparing
// whole maps also catches an entry made from a line that should be skipped.
TEST(VariablesPrinted, ReadsBothEnginesFormsAndNothingElse) {
    const std::string console =
        "\"hostname\" is \"QS Test\"\n"               // QuakeSpasm
        "\"skill\" is \"2\" [\"1\"]\n"                // DarkPlaces, with its default
        "\"empty\" is \"\" [\"x\"]\n"                 // an empty value
        "\"brackets\" is \"a\" [\"b\" c\" [\"d\"]\n"  // the default is the last bracket
        "Unknown command \"foo\"\n"                   // not a variable
        "\"cut\" is \"no end\n"                       // cut short
        "\"skill\" is \"3\"\n";                       // printed again: the last one wins
    const std::map<std::string, std::string> expected = {
        {"hostname", "QS Test"}, {"skill", "3"}, {"empty", ""}, {"brackets", "a\" [\"b\" c"}};
    EXPECT_EQ(VariablesPrinted(console), expected);
}

}  // namespace
}  // namespace fd::test
