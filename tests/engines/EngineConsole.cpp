/*
 * Runs an engine once over a script of console commands and collects what it printed.
 * RunEngineConsole writes the commands and a final quit to a cfg in id1/, starts the engine with a
 * command line that executes it last, waits, then removes the cfg and reads the output.
 * VariablesPrinted is a separate step that callers apply to the returned console text.
 */
#include "engines/EngineConsole.h"

#include <unistd.h>

#include <sstream>
#include <utility>

#include "engines/ChildProcess.h"
#include "engines/UdpSocket.h"
#include "support/DirectFiles.h"
#include "support/TempFolder.h"

namespace fd::test {

namespace {

const char kCommandsFile[] = "fixture-console.cfg";

std::vector<std::string> fixtureArguments(const ConsoleRun& run, uint16_t port) {
    const std::string portText = std::to_string(port);
    if (run.engine == Engine::QuakeSpasm) {
        // -condebug makes the engine write the qconsole.log that RunEngineConsole reads back.
        return {"-dedicated", "8", "-basedir", run.gameFolder, "-port", portText, "-condebug"};
    }
    return {"-basedir",
            run.gameFolder,
            "-port",
            portText,
            "+sv_public",
            "0",
            "+sys_specialcharactertranslation",
            "0",
            "+sys_colortranslation",
            "0"};
}

std::string commandsFile(const std::vector<std::string>& commands) {
    std::string text;
    for (const std::string& command : commands) {
        text += command + "\n";
    }
    // The quit ends the process, so a run without commands still finishes before the timeout.
    return text + "quit\n";
}

// `"name" is "value"`, or `"name" is "value" ["default"]`
std::optional<std::pair<std::string, std::string>> variableLine(const std::string& line) {
    static const std::string kIs = "\" is \"";
    static const std::string kDefaultStart = "\" [\"";
    static const std::string kDefaultEnd = "\"]";
    const size_t nameEnd = line.find(kIs);
    if (line.empty() || line[0] != '"' || nameEnd == std::string::npos) {
        return std::nullopt;
    }
    // In `"skill" is "2" ["1"]` nameEnd is 6, so the value starts at 12; the last `" ["` is at 13,
    // which leaves "2".
    const size_t valueStart = nameEnd + kIs.size();
    size_t valueEnd = std::string::npos;
    if (line.size() >= kDefaultEnd.size() &&
        line.compare(line.size() - kDefaultEnd.size(), kDefaultEnd.size(), kDefaultEnd) == 0) {
        // Searched from the end, because the value may itself hold `" ["`.
        valueEnd = line.rfind(kDefaultStart);
    } else if (line.back() == '"') {
        valueEnd = line.size() - 1;
    }
    // A line that stops right after the opening quote, `"cut" is "`, has that quote taken as the
    // closing one: valueEnd is 9 and valueStart 10. Equal positions are a valid empty value.
    if (valueEnd == std::string::npos || valueEnd < valueStart) {
        return std::nullopt;
    }
    return std::make_pair(line.substr(1, nameEnd - 1),
                          line.substr(valueStart, valueEnd - valueStart));
}

}  // namespace

ConsoleOutput RunEngineConsole(const ConsoleRun& run) {
    TempFolder scratch;
    const std::string working = run.workingFolder.empty() ? run.gameFolder : run.workingFolder;
    const std::string commandsPath = run.gameFolder + "/id1/" + kCommandsFile;
    PutFile(commandsPath, commandsFile(run.commands));

    ChildSetup setup;
    setup.program = EnginePath(run.engine);
    setup.arguments = fixtureArguments(run, FreeUdpPort());
    setup.arguments.insert(setup.arguments.end(), run.arguments.begin(), run.arguments.end());
    // Last, so that the caller's own + commands run before the cfg and its quit.
    setup.arguments.insert(setup.arguments.end(), {"+exec", kCommandsFile});
    setup.workingFolder = working;
    setup.home = scratch.path();
    setup.outputFile = scratch.at("output.txt");

    ConsoleOutput output;
    {
        // The inner scope destroys the ChildProcess before the cfg is removed and the output files
        // are read.
        ChildProcess engine(setup);
        output.exitStatus = engine.waitForExit(run.timeout);
    }
    ::unlink(commandsPath.c_str());
    output.standardOutput = ReadWhole(setup.outputFile);
    output.console = run.engine == Engine::QuakeSpasm ? ReadWhole(working + "/qconsole.log")
                                                      : output.standardOutput;
    return output;
}

std::map<std::string, std::string> VariablesPrinted(const std::string& console) {
    std::map<std::string, std::string> values;
    std::istringstream lines(console);
    std::string line;
    while (std::getline(lines, line)) {
        if (auto variable = variableLine(line)) {
            // Assigning replaces an earlier value of the same name, where emplace would keep the
            // first.
            values[variable->first] = std::move(variable->second);
        }
    }
    return values;
}

}  // namespace fd::test
