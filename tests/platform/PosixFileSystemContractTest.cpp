/*
 * Runs the shared file system contracts against PosixFileSystem, through a world that gives them a
 * temporary folder, raw system calls to prepare it and a way to act as an ordinary user.
 */
#include <sys/stat.h>

#include "FileSystemContract.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/OrdinaryUser.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

class PosixWorld : public World {
  public:
    // Taken before a contract can change the process's directory; files_ is declared above
    // startDirectory_ and so is ready here.
    PosixWorld() : startDirectory_(files_.currentDirectory()) {}
    ~PosixWorld() override { files_.setCurrentDirectory(startDirectory_); }
    FileSystem& files() override { return files_; }
    std::string root() const override { return folder_.path(); }
    void addFolder(const std::string& path) override { ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); }
    void setReadOnly(const std::string& path) override {
        // Folders keep their execute bits, without which nothing inside could be reached.
        ASSERT_EQ(::chmod(path.c_str(), files_.directoryExists(path) ? 0555 : 0444), 0);
    }
    std::string asOrdinaryUser(const std::function<std::string()>& action) override {
        return AsOrdinaryUser(root(), action);
    }

  private:
    PosixFileSystem files_;
    TempFolder folder_;
    std::string startDirectory_;
};

const Kind kPosix{"Posix", [] { return std::unique_ptr<World>(new PosixWorld); }};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Posix, FileSystemContract, ::testing::Values(kPosix), KindName);
INSTANTIATE_TEST_SUITE_P(Posix, PosixStyleContract, ::testing::Values(kPosix), KindName);

}  // namespace fd::test
