#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/TextHelpers.h"
#include "core/services/FileSystem.h"

namespace fd::test {

// The cases every file system passes; each system instantiates them with its own world, an
// empty folder to work in.
class World {
  public:
    virtual ~World() = default;
    virtual FileSystem& files() = 0;
    virtual std::string root() const = 0;
    virtual void addFolder(const std::string& path) = 0;
    // Only for systems whose read-only mark holds for the user running the tests.
    virtual void makeReadOnly(const std::string& path) {
        FAIL() << "no read-only mark for " << path;
    }

    // A path below the root; '/' in the relative part becomes the system's separator.
    std::string at(std::string relative) {
        std::replace(relative.begin(), relative.end(), '/', files().separator());
        return JoinPath(root(), relative, files().separator());
    }
};

struct Kind {
    std::string name;
    std::function<std::unique_ptr<World>()> make;
};

inline void PrintTo(const Kind& kind, std::ostream* out) {
    *out << kind.name;
}

class FileSystemContract : public ::testing::TestWithParam<Kind> {
  protected:
    void SetUp() override { world = GetParam().make(); }

    FileSystem& files() { return world->files(); }
    std::string at(const std::string& relative) { return world->at(relative); }
    std::string root() { return world->root(); }
    void put(const std::string& relative, const std::string& bytes = "x") {
        ASSERT_TRUE(files().writeText(at(relative), bytes)) << relative;
    }
    static std::vector<std::string> sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }

    std::unique_ptr<World> world;
};

// The cases of systems with a read-only mark that holds for the user: on Windows the
// read-only attribute, which the player sets to keep a file as it is.
class ReadOnlyContract : public FileSystemContract {};

inline std::string KindName(const ::testing::TestParamInfo<Kind>& info) {
    return info.param.name;
}

}  // namespace fd::test
