#include "platform/posix/PosixProcesses.h"

#include <utility>

#include "core/TextHelpers.h"
#include "platform/posix/DetachedStart.h"
#include "platform/posix/OwnProgram.h"

namespace fd {

namespace {

// Blanks separate arguments; a run of blanks gives no empty ones.
std::vector<std::string> splitAtBlanks(const std::string& commandLine) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : commandLine) {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    return words;
}

// The arguments after the program's name, which may itself hold blanks; a first word that
// merely begins with the name is not the name.
std::vector<std::string> argumentsOf(const std::string& commandLine, const std::string& name) {
    const bool namedFirst = commandLine.compare(0, name.size(), name) == 0 &&
                            (commandLine.size() == name.size() || commandLine[name.size()] == ' ');
    if (namedFirst) {
        return splitAtBlanks(commandLine.substr(name.size()));
    }
    std::vector<std::string> words = splitAtBlanks(commandLine);
    if (!words.empty()) {
        words.erase(words.begin());
    }
    return words;
}

}  // namespace

std::vector<std::string> ArgvFor(const std::string& executable,
                                 const std::vector<std::string>& leadingArguments,
                                 const std::string& commandLine) {
    const std::string name = FilePart(executable, '/');
    std::vector<std::string> argv = argumentsOf(commandLine, name);
    argv.insert(argv.begin(), leadingArguments.begin(), leadingArguments.end());
    argv.insert(argv.begin(), name);
    return argv;
}

std::vector<std::string> ArgvFor(const std::string& executable, const std::string& commandLine) {
    return ArgvFor(executable, {}, commandLine);
}

StartResult PosixProcesses::start(const std::string& executable,
                                  const std::vector<std::string>& leadingArguments,
                                  const std::string& commandLine,
                                  const std::string& workingDirectory, WindowState) {
    const std::string name = FilePart(executable, '/');
    if (name.empty()) {
        return {false, "The command line names no program."};
    }
    // A relative executable would be looked up from wherever the launcher happens to be.
    if (executable.front() != '/') {
        return {false, executable + ": not a full path"};
    }
    const std::string folder = workingDirectory.empty() ? "." : workingDirectory;
    return startKept(executable, ArgvFor(executable, leadingArguments, commandLine), folder);
}

StartResult PosixProcesses::restartSelf(const std::string& workingDirectory) {
    const OwnProgram own = ThisProgram();
    StartResult result = startKept(own.program, {own.name}, workingDirectory);
    if (!result.started) {
        // The player knows the program by its path, not by the link that may have reached it.
        result.error = own.path + result.error.substr(own.program.size());
    }
    return result;
}

bool PosixProcesses::reapEnded() {
    return children_.reapEnded();
}

void PosixProcesses::onStarted(std::function<void()> started) {
    started_ = std::move(started);
}

StartResult PosixProcesses::startKept(const std::string& program,
                                      const std::vector<std::string>& argv,
                                      const std::string& workingDirectory) {
    children_.reapEnded();
    pid_t child = 0;
    StartResult result = StartDetached(program, argv, workingDirectory, child);
    if (result.started) {
        children_.keep(child);
        if (started_) {
            started_();
        }
    }
    return result;
}

}  // namespace fd
