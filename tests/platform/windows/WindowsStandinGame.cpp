#include "WindowsStandinGame.h"

#include <filesystem>
#include <sstream>
#include <thread>

#include "WindowsTempFolder.h"

namespace fd::test {

namespace {

std::optional<WindowsStandinRecord> parseRecord(const std::string& bytes) {
    std::istringstream in(bytes);
    WindowsStandinRecord record;
    std::string given;
    std::string state;
    std::getline(in, record.commandLine);
    std::getline(in, record.executable);
    std::getline(in, record.workingDirectory);
    std::getline(in, given);
    std::getline(in, state);
    std::getline(in, record.scriptPath);
    // Fails when the text ends before the sixth line, and the caller then looks again. An empty
    // script path still passes, since its line end is there to read.
    if (!in) {
        return std::nullopt;
    }
    record.windowStateGiven = given == "1";
    record.windowState = std::stoi(state);
    // Takes the rest as it is, so the script keeps its own line ends.
    record.script.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return record;
}

}  // namespace

bool InstallWindowsStandinGame(const std::string& folder, const std::string& name) {
    std::error_code error;
    // Does not overwrite: if the name is taken, the copy fails and the result is false.
    return std::filesystem::copy_file(FRAGDECK_WINDOWS_STANDIN_GAME_PATH,
                                      std::filesystem::path(folder) / name, error);
}

std::optional<WindowsStandinRecord> WaitForWindowsStandinRecord(const std::string& folder,
                                                                std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const std::string path = folder + "\\standin-record.txt";
    for (;;) {
        // Under Wine the moved record can show a moment before it opens.
        if (std::filesystem::exists(path)) {
            if (auto record = parseRecord(ReadWhole(path))) {
                return record;
            }
        }
        // Checked after the look, so even a timeout of zero looks once.
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace fd::test
