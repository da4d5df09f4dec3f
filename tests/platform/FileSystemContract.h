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
    // A file or a folder its owner may read but not change: its mode on POSIX, the read-only
    // attribute on Windows.
    virtual void setReadOnly(const std::string& path) = 0;
    // Runs an action where file modes bind, as they do for a player; returns what it returned.
    virtual std::string asOrdinaryUser(const std::function<std::string()>& action) {
        return action();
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
    WriteResult writeAsUser(const std::string& path, const std::string& bytes) {
        const std::string outcome = world->asOrdinaryUser([&] {
            const WriteResult result = files().writeText(path, bytes);
            return (result.ok ? "1" : "0") + result.error;
        });
        return WriteResult{outcome.front() == '1', outcome.substr(1)};
    }
    DeleteResult deleteAsUser(const std::string& path) {
        const std::string outcome = world->asOrdinaryUser(
            [&] { return std::to_string(static_cast<int>(files().deleteFile(path))); });
        return static_cast<DeleteResult>(std::stoi(outcome));
    }
    std::vector<std::string> filesIn(const std::string& relativeFolder) {
        const std::string folder = relativeFolder.empty() ? root() : at(relativeFolder);
        return sorted(files().listFiles(folder + files().separator()));
    }
    static std::vector<std::string> sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }

    std::unique_ptr<World> world;
};

// Where the folder's permission decides whether a file may be deleted or created, and a file
// replaced while open reads on as it was: POSIX, and the in-memory double, which follows it.
class PosixStyleContract : public FileSystemContract {};

// Where a read-only file cannot be deleted either: the Windows read-only attribute.
class ReadOnlyAttributeContract : public FileSystemContract {};

inline std::string KindName(const ::testing::TestParamInfo<Kind>& info) {
    return info.param.name;
}

}  // namespace fd::test
