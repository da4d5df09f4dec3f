#include <sys/stat.h>

#include "FileSystemContract.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

class PosixWorld : public World {
  public:
    PosixWorld() : startDirectory_(files_.currentDirectory()) {}
    ~PosixWorld() override { files_.setCurrentDirectory(startDirectory_); }
    FileSystem& files() override { return files_; }
    std::string root() const override { return folder_.path(); }
    void addFolder(const std::string& path) override { ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); }

  private:
    PosixFileSystem files_;
    TempFolder folder_;
    std::string startDirectory_;
};

INSTANTIATE_TEST_SUITE_P(Posix, FileSystemContract,
                         ::testing::Values(Kind{
                             "Posix", [] { return std::unique_ptr<World>(new PosixWorld); }}),
                         KindName);

}  // namespace
}  // namespace fd::test
