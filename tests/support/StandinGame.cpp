/*
 * Puts a small program in place of a real game and reads back what it saw at start. A test copies
 * the program into a folder, has it started there, then waits for its record, which is parsed from
 * lines in a fixed order into a StandinRecord. The functions share only the folder's files.
 */
#include "support/StandinGame.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace fd::test {

namespace {

std::optional<std::string> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first line gives the argument count, so the reader knows where the arguments end: after a 2
// come two argument lines, then the working directory.
std::optional<StandinRecord> parseRecord(const std::string& bytes) {
    std::istringstream in(bytes);
    StandinRecord record;
    std::string countLine;
    if (!std::getline(in, countLine)) {
        return std::nullopt;
    }
    record.argv.resize(std::stoul(countLine));
    for (std::string& argument : record.argv) {
        std::getline(in, argument);
    }
    std::getline(in, record.workingDirectory);
    std::getline(in, record.blockedSignals);
    std::getline(in, record.ignoredSignals);
    std::string session;
    std::string descriptors;
    std::getline(in, session);
    std::getline(in, descriptors);
    std::getline(in, record.scriptPath);
    // Once one getline fails the later ones fail too, so this single check covers a record that
    // ends early.
    if (!in) {
        return std::nullopt;
    }
    record.session = std::stol(session);
    std::istringstream numbers(descriptors);
    for (int fd = 0; numbers >> fd;) {
        record.descriptors.push_back(fd);
    }
    record.script.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return record;
}

}  // namespace

std::string StandinGamePath() {
    return FRAGDECK_STANDIN_GAME_PATH;
}

bool InstallStandinGame(const std::string& folder, const std::string& name) {
    const auto program = readWhole(StandinGamePath());
    const std::string target = folder + "/" + name;
    if (!program) {
        return false;
    }
    {
        // The inner block closes the file before chmod; Linux refuses to run a program still open
        // for writing.
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out << *program;
        if (!out.flush()) {
            return false;
        }
    }
    return ::chmod(target.c_str(), 0755) == 0;
}

std::optional<StandinRecord> WaitForStandinRecord(const std::string& folder,
                                                  std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The file is looked for before the clock is, so a zero timeout still gives it one try.
        if (const auto bytes = readWhole(folder + "/standin-record.txt")) {
            return parseRecord(*bytes);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace fd::test
