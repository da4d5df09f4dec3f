#include "platform/posix/PosixProcesses.h"

#include <limits.h>
#include <unistd.h>

#include "core/TextHelpers.h"
#include "platform/posix/DetachedStart.h"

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

std::string ownExecutableName() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : "fragdeck";
}

}  // namespace

StartResult PosixProcesses::start(const std::string& commandLine,
                                  const std::string& workingDirectory, WindowState) {
    const std::vector<std::string> words = splitAtBlanks(commandLine);
    if (words.empty()) {
        return {false, "The command line names no program."};
    }
    // The first word is a file name in the working directory, never a path to elsewhere.
    if (words.front().find('/') != std::string::npos) {
        return {false, words.front() + ": not a file name in " + workingDirectory};
    }
    const std::string folder = workingDirectory.empty() ? "." : workingDirectory;
    return StartDetached(JoinPath(folder, words.front(), '/'), words, folder);
}

StartResult PosixProcesses::restartSelf(const std::string& workingDirectory) {
    // /proc/self/exe still names this program when its file has been replaced since.
    return StartDetached("/proc/self/exe", {ownExecutableName()}, workingDirectory);
}

}  // namespace fd
