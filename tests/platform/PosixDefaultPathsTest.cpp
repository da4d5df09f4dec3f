/*
 * Pins down how the default folders and program search places are worked out from HOME,
 * XDG_DATA_HOME and PATH, and how EnterDataFolder creates and enters the data folder. ScopedEnv
 * objects set the variables before the calls and last until the end of their scope. Entering a
 * folder changes the current directory of the process, so the fixture for those tests notes it at
 * the start and goes back at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "ScopedEnv.h"
#include "platform/posix/PosixDefaultPaths.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/OrdinaryUser.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

TEST(PosixDefaultPathsTest, ConfigurationFolderFollowsXdgDataHomeElseHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    // XDG_DATA_HOME counts when it is absolute; unset or relative, it gives way to .local/share
    // below HOME.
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

TEST(PosixDefaultPathsTest, EnginesAreLookedForAlongPathThenInTheGamesFolder) {
    // The first PATH splits into /usr/bin, an empty entry, bin, /usr/bin and /usr/local/bin; the
    // empty, relative and repeated entries fall out and /usr/games is added last. In the second,
    // /usr/games is already there and keeps its place at the front, with no second entry.
    const std::vector<std::pair<std::optional<std::string>, std::vector<std::string>>> cases = {
        {std::string("/usr/bin::bin:/usr/bin:/usr/local/bin"),
         {"/usr/bin", "/usr/local/bin", "/usr/games"}},
        {std::string("/usr/games:/usr/bin"), {"/usr/games", "/usr/bin"}},
        {std::string(""), {"/usr/games"}},
        {std::nullopt, {"/usr/games"}},
    };
    const ScopedEnv home("HOME", std::string("/home/player"));
    for (const auto& [path, folders] : cases) {
        const ScopedEnv env("PATH", path);
        const SearchPlaces places = PosixDefaultPaths().searchPlaces;
        EXPECT_EQ(places.programFolders, folders) << path.value_or("(unset)");
        EXPECT_EQ(places.home, "/home/player");
    }
}

class EnterDataFolderTest : public ::testing::Test {
  protected:
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time folder goes.
    ~EnterDataFolderTest() override { files.setCurrentDirectory(start); }

    TempFolder folder;
    PosixFileSystem files;
    // Must stay below files, which its initialiser calls: members are set up in order of
    // declaration.
    std::string start = files.currentDirectory();
};

TEST_F(EnterDataFolderTest, CreatesThePrivateFolderWithParentsAndPluginsAndEntersIt) {
    const ScopedEnv xdg("XDG_DATA_HOME", folder.at("home/data"));
    EXPECT_EQ(EnterDataFolder(), "");
    EXPECT_EQ(files.currentDirectory(), folder.at("home/data/fragdeck"));
    for (const char* created :
         {"home", "home/data", "home/data/fragdeck", "home/data/fragdeck/plugins"}) {
        struct stat st {};
        ASSERT_EQ(::stat(folder.at(created).c_str(), &st), 0) << created;
        // Parents made on the way get 0700 too, not just the last folder.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << created;
    }
}

TEST_F(EnterDataFolderTest, AnExistingFolderIsEnteredAndGetsItsMissingPluginsFolder) {
    ASSERT_EQ(::mkdir(folder.at("fragdeck").c_str(), 0755), 0);
    PutFile(folder.at("fragdeck/SETTINGS.DEF"), "kept");
    const ScopedEnv xdg("XDG_DATA_HOME", folder.path());
    EXPECT_EQ(EnterDataFolder(), "");
    EXPECT_EQ(files.currentDirectory(), folder.at("fragdeck"));
    EXPECT_EQ(folder.entries("fragdeck"), (std::vector<std::string>{"SETTINGS.DEF", "plugins"}));
    EXPECT_EQ(ReadWhole(folder.at("fragdeck/SETTINGS.DEF")), "kept");
}

// The answer is the player's message; the launcher goes on where it was started.
TEST_F(EnterDataFolderTest, AFolderThatCannotBeUsedIsNamedWithTheReasonAndTheStartFolder) {
    PutFile(folder.at("file"), "a file, not a folder");
    ASSERT_EQ(::mkdir(folder.at("locked").c_str(), 0555), 0);
    struct Case {
        std::string dataHome;
        std::string reason;
    };
    // A file as parent gives ENOTDIR; the 0555 folder gives EACCES, though not to root, whom modes
    // do not bind, hence the ordinary user below.
    const std::vector<Case> cases = {
        {folder.at("file"), std::strerror(ENOTDIR)},
        {folder.at("locked"), std::strerror(EACCES)},
    };
    for (const Case& c : cases) {
        const ScopedEnv xdg("XDG_DATA_HOME", c.dataHome);
        const std::string answer = AsOrdinaryUser(folder.path(), [] {
            const std::string message = EnterDataFolder();
            return message + "|" + PosixFileSystem().currentDirectory();
        });
        EXPECT_EQ(answer, "Could not use the folder " + c.dataHome + "/fragdeck: " + c.reason +
                              ". Fragdeck works in " + start + " this time.|" + start);
    }
    // Neither try left a file or folder behind.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"file", "locked"}));
    EXPECT_TRUE(folder.entries("locked").empty());
}

}  // namespace
}  // namespace fd::test
