/*
 * Launches a real engine through RunGame and asks it afterwards what its variables hold, so the
 * launcher's output is judged by the program that reads it. A shell script takes the place of the
 * game's executable: it hands the launcher's arguments to the engine, feeds it variable names on
 * standard input and collects what it prints. RunGame does not wait for the game, so the test
 * polls for a file the script creates last, and then parses the collected output. Files and
 * processes are real here, while the other services are doubles.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LaunchSetup.h"
#include "launch/RunGame.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcesses.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

// A Quake dedicated server that runs without any game data; scripts/setup-debian.sh installs it.
const char* const kEngine = "/usr/games/darkplaces-server";

// A blank, a command end, an apostrophe and brackets: each cuts an unquoted word short.
const char* const kHostname = "Night frags; Joe's (EU)";

// A console variable to ask for and the text the engine must print as its value. The comparison is
// on text, so "2.0" and "2" would differ.
struct Readback {
    const char* variable;
    const char* value;
};

// Stands in for the game's executable: the engine gets the launcher's arguments, is asked for
// each variable on its console and quits; the done file tells the test it has ended.
std::string WrapperScript(const std::string& folder, const std::vector<Readback>& readbacks) {
    std::ostringstream script;
    // HOME points into the game folder, so that files the engine keeps under HOME land there and
    // not in the user's own.
    script << "#!/bin/sh\n"
           << "HOME='" << folder << "'; export HOME\n"
           << "{ for name in";
    for (const Readback& r : readbacks) {
        script << ' ' << r.variable;
    }
    // The names come first and quit last, so each question is read before the engine is told to
    // end. "$@" in quotes passes every argument on as one word, blanks included. The touch runs
    // after the pipeline has ended, even when the timeout stopped the engine, so the output is
    // complete once engine.done exists.
    script << "; do echo \"$name\"; done; echo quit; } |\n"
           << "  timeout 30 " << kEngine << " -basedir '" << folder << "' \"$@\" > '" << folder
           << "/engine.txt' 2>&1\n"
           << "touch '" << folder << "/engine.done'\n";
    return script.str();
}

// Looks for the file every 20 milliseconds and gives up at the deadline. The steady clock keeps
// the wait right if the system time is changed meanwhile.
bool WaitForFile(const std::string& path, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (::access(path.c_str(), F_OK) != 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The engine answers a variable's name with: "name" is "value" ["default"]
std::map<std::string, std::string> ValuesPrinted(const std::string& output) {
    std::map<std::string, std::string> values;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        // The searched text is six characters long, hence the 6 below. In the line "skill" is "2"
        // the match starts at 6, the name is the five characters from 1, and the value starts at
        // 12 and runs to the next quote. Lines of another shape are skipped, and a variable
        // printed twice keeps its last value.
        const size_t nameEnd = line.find("\" is \"");
        if (line.empty() || line[0] != '"' || nameEnd == std::string::npos) {
            continue;
        }
        const size_t valueStart = nameEnd + 6;
        const size_t valueEnd = line.find('"', valueStart);
        if (valueEnd != std::string::npos) {
            values[line.substr(1, nameEnd - 1)] = line.substr(valueStart, valueEnd - valueStart);
        }
    }
    return values;
}

TEST(RealEngine, ReadsBackEveryChoiceOfAFullServerLaunch) {
    ASSERT_EQ(::access(kEngine, X_OK), 0)
        << kEngine << " is missing: scripts/setup-debian.sh installs darkplaces-server.";
    TempFolder game;
    KeepCurrentDirectory keep;
    ASSERT_FALSE(game.path().empty());
    ASSERT_EQ(::mkdir(game.at("id1").c_str(), 0755), 0);
    // This script sets a variable that nothing else in the test sets, so reading back "ran" proves
    // that the engine ran the file named in AddConfig.
    PutFile(game.at("id1/extra.cfg"), "set extra_script ran\r\n");

    const std::vector<Readback> readbacks = {
        {"deathmatch", "2"},     {"hostname", kHostname}, {"timelimit", "20"},
        {"fraglimit", "50"},     {"teamplay", "2"},       {"samelevel", "1"},
        {"noexit", "1"},         {"sv_aim", "2.0"},       {"sv_gravity", "400"},
        {"sv_accelerate", "15"}, {"sv_friction", "2"},    {"sv_maxspeed", "500"},
        {"extra_script", "ran"}, {"skill", "2"},          {"temp1", "37"},
    };
    // The script sits at the path given as QuakeDir and needs the execute permission, because the
    // launcher starts it as the game.
    PutFile(game.at("quake"), WrapperScript(game.path(), readbacks));
    ASSERT_EQ(::chmod(game.at("quake").c_str(), 0755), 0);

    Forms forms;
    forms.Settings.control("QuakeDir").setText(game.at("quake"));
    LaunchSetup()
        .text("mod", "wband")
        .step([](Forms& f) { f.Fragdeck.gctemp = 37; })
        .text("level", "e1m1")
        .spawnServer()
        .choose("listen")
        .text("playernum", "8")
        .text("hostname", kHostname)
        .text("timelimit", "20")
        .text("fraglimit", "50")
        .text("dm", "2")
        .text("teamplay", "2")
        .check("samelevel")
        .check("noexit")
        .advanced("gravity", "400")
        .advanced("accelerate", "15")
        .advanced("friction", "2")
        .advanced("maxspeed", "500")
        .text("AddConfig", "extra")
        .text("skill", "2")
        .applyTo(forms);

    TestServices doubles;
    PosixFileSystem files;
    PosixProcesses processes;
    const Services services = doubles.servicesWith(files, processes);
    ASSERT_TRUE(RunGame(forms, services));
    EXPECT_TRUE(doubles.dialogs.messages.empty());
    // The wait of 60 seconds is longer than the script's own limit of 30, so an engine that hangs
    // is stopped by the script first and its output can still be shown.
    ASSERT_TRUE(WaitForFile(game.at("engine.done"), std::chrono::seconds(60)))
        << "The game's wrapper did not end:\n"
        << ReadWhole(game.at("engine.txt"));

    const std::string output = ReadWhole(game.at("engine.txt"));
    SCOPED_TRACE("The engine printed:\n" + output);
    const auto values = ValuesPrinted(output);
    for (const Readback& r : readbacks) {
        // Looked up with find, so that a variable the engine never named is reported differently
        // from one with a wrong value.
        const auto found = values.find(r.variable);
        if (found == values.end()) {
            ADD_FAILURE() << "The engine named no value of " << r.variable;
        } else {
            EXPECT_EQ(found->second, r.value) << r.variable;
        }
    }
    // The map line is the script's last: the engine got that far and found no map to load.
    EXPECT_NE(output.find("maps/e1m1.bsp"), std::string::npos);
}

}  // namespace
}  // namespace fd::test
