#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/services/Processes.h"

namespace fd::test {

// What a system's processes service is tried in: a fresh folder with the stand-in game in it.
class ProcessWorld {
  public:
    virtual ~ProcessWorld() = default;
    virtual Processes& processes() = 0;
    // The folder the game is installed in and started in.
    virtual std::string folder() const = 0;
    // The stand-in's file name there ("quake", "Quake.exe") and its full path.
    virtual std::string gameName() const = 0;
    virtual std::string executable() const = 0;
    // The arguments the started stand-in read, its own name first, once it has told them;
    // nothing when no game started. Each call waits for the next start's record.
    virtual std::optional<std::vector<std::string>> argumentsSeen() = 0;
    // A folder path with a blank in it, in the system's style, as a game folder may be named.
    virtual std::string folderWithBlanks() const = 0;
};

struct ProcessKind {
    std::string name;
    std::function<std::unique_ptr<ProcessWorld>()> make;
};

inline void PrintTo(const ProcessKind& kind, std::ostream* out) {
    *out << kind.name;
}

class ProcessesContract : public ::testing::TestWithParam<ProcessKind> {
  protected:
    void SetUp() override { world = GetParam().make(); }
    std::unique_ptr<ProcessWorld> world;
};

inline std::string ProcessKindName(const ::testing::TestParamInfo<ProcessKind>& info) {
    return info.param.name;
}

}  // namespace fd::test
