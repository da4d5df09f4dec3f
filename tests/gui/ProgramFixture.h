#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "gui/View.h"
#include "lifecycle/Launcher.h"
#include "platform/posix/PosixDefaultPaths.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcesses.h"
#include "support/Doubles.h"

namespace fd::test {

// A folder of its own under /tmp that is the current directory while the test runs, as the
// program's data folder is.
class StartFolder {
  public:
    StartFolder() : startedIn_(std::filesystem::current_path()) {
        char pattern[] = "/tmp/fragdeck-gui-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        path_ = made != nullptr ? std::filesystem::canonical(made).string() : "";
        if (!path_.empty()) {
            std::filesystem::current_path(path_);
        }
    }
    ~StartFolder() {
        std::filesystem::current_path(startedIn_);
        if (!path_.empty()) {
            std::filesystem::remove_all(path_);
        }
    }
    StartFolder(const StartFolder&) = delete;
    StartFolder& operator=(const StartFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string at(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::filesystem::path startedIn_;
    std::string path_;
};

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWhole(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The program as main() builds it, with the real files and processes and scripted dialogs, so
// no message box blocks and the splash timer ticks only when told.
class ProgramTest : public testing::Test {
  protected:
    StartFolder folder;
    TestServices doubles;
    PosixFileSystem files;
    PosixProcesses processes;
    Launcher launcher{Services{files, processes, doubles.secrets, doubles.random, doubles.dialogs,
                               doubles.timers, doubles.quit, doubles.pictures},
                      PosixDefaultPaths()};
    Forms& forms = launcher.forms();
    gui::View view{forms};
};

}  // namespace fd::test
