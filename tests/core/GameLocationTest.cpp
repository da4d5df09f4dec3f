/*
 * Runs LocateGame over a table of executables and QuakeDir/QuakeGameDir settings, and
 * WithoutTrailingSeparator over single folders. The separator is an argument, so Windows and POSIX
 * paths are both tested on one platform.
 */
#include "core/GameLocation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fd {
namespace {

TEST(GameLocation, TheGameFolderSettingDecidesWhereTheFilesAreAndWhetherTheEngineIsTold) {
    struct Case {
        char separator;
        std::string executable;
        std::string setting;
        std::string folder;
        bool apart;
    };
    // With no setting, the folder is the executable's own part of the path and apart is false. A
    // setting loses its surplus separators and gets one back before the comparison: /opt/quake//
    // becomes /opt/quake/, which matches. Paths are compared as text, so /usr/games/../games
    // counts as apart although it leads to the same folder.
    const std::vector<Case> cases = {
        {'/', "/opt/quake/quake", "", "/opt/quake/", false},
        {'/', "quake", "", "", false},
        {'/', "/opt/quake/quake", "/opt/quake", "/opt/quake/", false},
        {'/', "/opt/quake/quake", "/opt/quake//", "/opt/quake/", false},
        {'/', "/usr/games/quakespasm", "/home/p/quake", "/home/p/quake/", true},
        {'/', "/usr/games/quakespasm", "/usr/games/../games", "/usr/games/../games/", true},
        {'/', "/quake", "/", "/", false},
        {'/', "/quake", "//", "/", false},
        {'/', "/opt/quake", "/", "/", true},
        {'\\', "C:\\Games\\Quake\\Quake", "C:\\Games\\Quake\\", "C:\\Games\\Quake\\", false},
        {'\\', "C:\\Quake", "C:\\", "C:\\", false},
        {'\\', "D:\\Engines\\Quake", "C:\\Games\\quake", "C:\\Games\\quake\\", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executable + " | " + c.setting);
        SettingsForm settings;
        settings.control("QuakeDir").setText(c.executable);
        settings.control("QuakeGameDir").setText(c.setting);
        const GameLocation game = LocateGame(settings, false, c.separator);
        EXPECT_EQ(game.executable, c.executable);
        EXPECT_EQ(game.folder, c.folder);
        EXPECT_EQ(game.folderSet, !c.setting.empty());
        EXPECT_EQ(game.apart, c.apart);
        // With true as the second argument, folderSet stays false even in the rows that have a
        // setting.
        EXPECT_EQ(LocateGame(settings, true, c.separator).folderSet, false) << "Quake II's own";
    }
}

TEST(GameLocation, AFolderIsNamedWithoutItsTrailingSeparatorsButARootKeepsOne) {
    const std::vector<std::pair<std::string, std::string>> posix = {
        {"/home/p/quake/", "/home/p/quake"},
        {"/home/p/quake//", "/home/p/quake"},
        {"/", "/"},
        {"", ""},
        {"quake", "quake"}};
    for (const auto& [folder, named] : posix) {
        EXPECT_EQ(WithoutTrailingSeparator(folder, '/'), named) << folder;
    }
    // Cutting the separator here would leave C:, which names no root.
    EXPECT_EQ(WithoutTrailingSeparator("C:\\", '\\'), "C:\\");
    EXPECT_EQ(WithoutTrailingSeparator("C:\\Games\\", '\\'), "C:\\Games");
}

}  // namespace
}  // namespace fd
