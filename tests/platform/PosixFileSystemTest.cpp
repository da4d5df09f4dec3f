#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/posix/PosixFileSystem.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

using Names = std::vector<std::string>;

// Makes writes beyond a size fail with EFBIG, which root cannot bypass as it can file modes.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit saved_{};
    sighandler_t oldHandler_;
};

class PosixFileSystemTest : public ::testing::Test {
  protected:
    TempFolder folder;
    PosixFileSystem files;
};

TEST_F(PosixFileSystemTest, WriteFailingMidwayKeepsTheOldFileAndNoTemporary) {
    PutFile(folder.at("FD.DEF"), "old\r\n");
    bool written = true;
    {
        FileSizeLimit limit(1024);
        written = files.writeText(folder.at("FD.DEF"), std::string(8192, 'n')).ok;
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(files.readBytes(folder.at("FD.DEF")), "old\r\n");
    EXPECT_EQ(folder.entries(), Names{"FD.DEF"});
}

TEST_F(PosixFileSystemTest, WriteOverAFolderFailsAndLeavesItAlone) {
    ::mkdir(folder.at("id1").c_str(), 0755);
    PutFile(folder.at("id1/pak0.pak"), "pak");
    EXPECT_FALSE(files.writeText(folder.at("id1"), "text"));
    EXPECT_EQ(folder.entries(), Names{"id1"});
    EXPECT_EQ(folder.entries("id1"), Names{"pak0.pak"});
}

TEST_F(PosixFileSystemTest, WriteBelowAnOrdinaryFileFails) {
    PutFile(folder.at("id1"), "not a folder");
    EXPECT_FALSE(files.writeText(folder.at("id1/FD.cfg"), "text"));
    EXPECT_EQ(files.readBytes(folder.at("id1")), "not a folder");
    EXPECT_EQ(folder.entries(), Names{"id1"});
}

TEST_F(PosixFileSystemTest, ReplacedFileKeepsItsModeAndNoTemporaryRemains) {
    PutFile(folder.at("SETTINGS.DEF"), "old");
    ::chmod(folder.at("SETTINGS.DEF").c_str(), 0640);
    ASSERT_TRUE(files.writeText(folder.at("SETTINGS.DEF"), "new"));
    struct stat st {};
    ASSERT_EQ(::stat(folder.at("SETTINGS.DEF").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(files.readBytes(folder.at("SETTINGS.DEF")), "new");
    EXPECT_EQ(folder.entries(), Names{"SETTINGS.DEF"});
}

TEST_F(PosixFileSystemTest, NamesAsLongAsTheSystemAllowsCanBeWritten) {
    const std::string name = std::string(251, 'n') + ".fdc";
    ASSERT_TRUE(files.writeText(folder.at(name), "long"));
    EXPECT_EQ(files.readBytes(folder.at(name)), "long");
    EXPECT_EQ(folder.entries(), Names{name});
}

TEST_F(PosixFileSystemTest, DeletingAFolderFailsAndKeepsIt) {
    ::mkdir(folder.at("maps").c_str(), 0755);
    EXPECT_EQ(files.deleteFile(folder.at("maps")), DeleteResult::Failed);
    EXPECT_TRUE(files.directoryExists(folder.at("maps")));
}

TEST_F(PosixFileSystemTest, PatternsKnowOnlyStarAndQuestionMarkAndKeepCase) {
    for (const char* name : {"a[1].cfg", "a1.cfg", "b\\x.cfg", "Map.BSP"}) {
        PutFile(folder.at(name), "x");
    }
    struct Case {
        std::string mask;
        Names names;
    };
    const std::vector<Case> cases = {
        {"a[1].cfg", {"a[1].cfg"}}, {"[ab]1.cfg", {}},
        {"b\\x.cfg", {"b\\x.cfg"}}, {"*.bsp", {}},
        {"*.BSP", {"Map.BSP"}},     {"a?.cfg", {"a1.cfg"}},
    };
    for (const Case& c : cases) {
        Names names = files.listFiles(folder.at(c.mask));
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.names) << c.mask;
    }
}

TEST_F(PosixFileSystemTest, SymbolicLinksCountAsWhatTheyPointTo) {
    PutFile(folder.at("real.bsp"), "x");
    ::mkdir(folder.at("realdir").c_str(), 0755);
    ASSERT_EQ(::symlink("real.bsp", folder.at("link.bsp").c_str()), 0);
    ASSERT_EQ(::symlink("realdir", folder.at("linkdir").c_str()), 0);
    ASSERT_EQ(::symlink("nothing", folder.at("dangling.bsp").c_str()), 0);
    Names fileNames = files.listFiles(folder.at("*"));
    Names folderNames = files.listDirectories(folder.path());
    std::sort(fileNames.begin(), fileNames.end());
    std::sort(folderNames.begin(), folderNames.end());
    EXPECT_EQ(fileNames, (Names{"link.bsp", "real.bsp"}));
    EXPECT_EQ(folderNames, (Names{"linkdir", "realdir"}));
}

TEST_F(PosixFileSystemTest, NamedPipeReadsAsNothingWithoutBlocking) {
    ASSERT_EQ(::mkfifo(folder.at("pipe.cfg").c_str(), 0644), 0);
    EXPECT_FALSE(files.readBytes(folder.at("pipe.cfg")).has_value());
    EXPECT_FALSE(files.fileExists(folder.at("pipe.cfg")));
}

}  // namespace
}  // namespace fd::test
