#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engines/Engines.h"

namespace fd::test {

// One run of an engine over its command line and console commands, after which it quits.
struct ConsoleRun {
    Engine engine = Engine::DarkPlaces;
    std::string gameFolder;              // the -basedir, laid out with LayOutGameFolder
    std::vector<std::string> arguments;  // the command line after the fixture's own
    std::vector<std::string> commands;   // console commands run after the command line's
    std::string workingFolder;           // empty: the game folder
    std::chrono::seconds timeout{30};
};

struct ConsoleOutput {
    std::string console;            // what the engine's console printed, byte for byte
    std::string standardOutput;     // what the process wrote to standard output and error
    std::optional<int> exitStatus;  // nothing when the run was stopped at the timeout
};

// Runs the engine in a HOME of its own on a free port, with the fixture's arguments first:
//   QuakeSpasm: -dedicated 8 -basedir <game> -port <free> -condebug
//   DarkPlaces: -basedir <game> -port <free> +sv_public 0 +sys_specialcharactertranslation 0
//               +sys_colortranslation 0   (so values print as the bytes they hold)
// then `arguments`, then +exec of a cfg the fixture writes into id1/ (and removes after) that
// holds `commands` and quit. The console is QuakeSpasm's qconsole.log in the working folder
// or DarkPlaces' standard output. Throws std::runtime_error when the engine cannot start.
ConsoleOutput RunEngineConsole(const ConsoleRun& run);

// The variables a console printed as both engines answer a variable's name,
// `"name" is "value"` (DarkPlaces adds ` ["default"]`); the last one printed wins.
std::map<std::string, std::string> VariablesPrinted(const std::string& console);

}  // namespace fd::test
