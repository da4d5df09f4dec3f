#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ScopedEnv.h"
#include "platform/posix/PosixDefaultPaths.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

TEST(PosixDefaultPathsTest, ConfigurationFolderFollowsXdgDataHomeElseHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {std::string("/xdg/data"), "/xdg/data/fragdeck"},
        {std::nullopt, "/home/player/.local/share/fragdeck"},
        {std::string("relative/data"), "/home/player/.local/share/fragdeck"},
    };
    const ScopedEnv home("HOME", std::string("/home/player"));
    for (const Case& c : cases) {
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        const DefaultPaths paths = PosixDefaultPaths();
        EXPECT_EQ(paths.configDir, c.expected) << c.xdg.value_or("(unset)");
        EXPECT_EQ(paths.quake, "/usr/local/games/quake/quake");
        EXPECT_EQ(paths.quake2, "/usr/local/games/quake2/quake2");
        EXPECT_EQ(paths.chooserStart, "/usr/local/games/quake/");
    }
}

class EnterDataFolderTest : public ::testing::Test {
  protected:
    ~EnterDataFolderTest() override { files.setCurrentDirectory(start); }

    TempFolder folder;
    PosixFileSystem files;
    std::string start = files.currentDirectory();
};

TEST_F(EnterDataFolderTest, CreatesThePrivateFolderWithParentsAndEntersIt) {
    const ScopedEnv xdg("XDG_DATA_HOME", folder.at("home/data"));
    ASSERT_TRUE(EnterDataFolder());
    EXPECT_EQ(files.currentDirectory(), folder.at("home/data/fragdeck"));
    for (const char* created : {"home", "home/data", "home/data/fragdeck"}) {
        struct stat st {};
        ASSERT_EQ(::stat(folder.at(created).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << created;
    }
    EXPECT_TRUE(EnterDataFolder()) << "an existing folder is entered as well";
}

TEST_F(EnterDataFolderTest, FailsAndStaysWhereItWasWhenAFileIsInTheWay) {
    PutFile(folder.at("data"), "a file, not a folder");
    const ScopedEnv xdg("XDG_DATA_HOME", folder.at("data"));
    EXPECT_FALSE(EnterDataFolder());
    EXPECT_EQ(files.currentDirectory(), start);
}

}  // namespace
}  // namespace fd::test
