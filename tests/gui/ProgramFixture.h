#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/View.h"
#include "lifecycle/Launcher.h"
#include "platform/posix/PosixDefaultPaths.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcesses.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"

namespace fd::test {

// A folder of its own under /tmp that is the current directory while the test runs, as the
// program's data folder is.
class StartFolder {
  public:
    StartFolder() { std::filesystem::current_path(folder_.path()); }

    const std::string& path() const { return folder_.path(); }
    std::string at(const std::string& name) const { return folder_.at(name); }
    std::vector<std::string> entries() const { return folder_.entries(); }

  private:
    TempFolder folder_;
    KeepCurrentDirectory keep_;
};

// The system's paths with nowhere to look for engines and games, so what this machine has
// installed never reaches a test's first start.
inline DefaultPaths PosixPathsSearchingNowhere() {
    DefaultPaths paths = PosixDefaultPaths();
    paths.searchPlaces = {};
    return paths;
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
                               doubles.timers, doubles.quit, doubles.pictures, doubles.work},
                      PosixPathsSearchingNowhere()};
    Forms& forms = launcher.forms();
    gui::View view{forms};
};

}  // namespace fd::test
