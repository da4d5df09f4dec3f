/*
 * Runs the real Windows file system through the shared file system suites. The factory in kWindows
 * makes a new world at each call, with a temporary folder of its own as root. A world notes the
 * process's current directory when it is made and goes back there when it is destroyed.
 */
#include <filesystem>

#include "FileSystemContract.h"
#include "WindowsTempFolder.h"
#include "platform/windows/WindowsFileSystem.h"

namespace fd::test {
namespace {

class WindowsWorld : public World {
  public:
    WindowsWorld() : startDirectory_(files_.currentDirectory()) {}
    // This body runs before folder_ is destroyed, and Windows does not remove a folder that is a
    // process's current directory.
    ~WindowsWorld() override { files_.setCurrentDirectory(startDirectory_); }
    FileSystem& files() override { return files_; }
    std::string root() const override { return folder_.path(); }
    void addFolder(const std::string& path) override {
        ASSERT_TRUE(std::filesystem::create_directory(path)) << path;
    }

    // The owner-write bit is the read-only attribute here.
    void setReadOnly(const std::string& path) override {
        std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
    }

  private:
    WindowsFileSystem files_;
    WindowsTempFolder folder_;
    // Must stay declared after files_, which the constructor asks for its value.
    std::string startDirectory_;
};

const Kind kWindows{"Windows", [] { return std::unique_ptr<World>(new WindowsWorld); }};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Windows, FileSystemContract, ::testing::Values(kWindows), KindName);
INSTANTIATE_TEST_SUITE_P(Windows, ReadOnlyAttributeContract, ::testing::Values(kWindows), KindName);

}  // namespace fd::test
