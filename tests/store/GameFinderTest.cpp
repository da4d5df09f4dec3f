#include "store/GameFinder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <string>
#include <vector>

#include "platform/posix/PosixFileSystem.h"
#include "support/OrdinaryUser.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

using Paths = std::vector<std::string>;

// The real file system, with every look-up the finder makes recorded by its path.
class CountingFileSystem : public PosixFileSystem {
  public:
    std::vector<std::string> listFiles(const std::string& pattern) const override {
        return note("list " + pattern, PosixFileSystem::listFiles(pattern));
    }
    std::vector<std::string> listDirectories(const std::string& folder) const override {
        return note("list " + folder, PosixFileSystem::listDirectories(folder));
    }
    bool directoryExists(const std::string& path) const override {
        return note(path, PosixFileSystem::directoryExists(path));
    }
    bool fileExists(const std::string& path) const override {
        return note(path, PosixFileSystem::fileExists(path));
    }
    std::optional<std::vector<std::string>> readLines(const std::string& path) const override {
        return note(path, PosixFileSystem::readLines(path));
    }
    std::optional<std::string> readBytes(const std::string& path) const override {
        return note(path, PosixFileSystem::readBytes(path));
    }
    std::unique_ptr<FileReader> openForReading(const std::string& path) const override {
        return note(path, PosixFileSystem::openForReading(path));
    }
    bool canCreateFilesIn(const std::string& folder) const override {
        return note(folder, PosixFileSystem::canCreateFilesIn(folder));
    }
    bool isProgram(const std::string& path) const override {
        return note(path, PosixFileSystem::isProgram(path));
    }

    mutable std::vector<std::string> lookUps;

  private:
    template <typename T>
    T note(const std::string& path, T answer) const {
        lookUps.push_back(path);
        return answer;
    }
};

// A made-up home folder and program folders inside one temporary folder.
class FinderTest : public ::testing::Test {
  protected:
    FinderTest() {
        places.home = root.at("home");
        places.programFolders = {root.at("bin"), root.at("games")};
        for (const char* folder : {"home", "bin", "games"}) {
            ::mkdir(root.at(folder).c_str(), 0755);
        }
    }

    // A file below the root, its folders made as needed.
    void file(const std::string& relative, mode_t mode = 0644) {
        std::filesystem::create_directories(std::filesystem::path(root.at(relative)).parent_path());
        PutFile(root.at(relative), "x");
        ::chmod(root.at(relative).c_str(), mode);
    }
    void engine(const std::string& relative) { file(relative, 0755); }
    void game(const std::string& folder, const char* base = "id1") {
        file(folder + "/" + base + "/pak0.pak");
    }

    TempFolder root;
    SearchPlaces places;
    CountingFileSystem files;
};

TEST_F(FinderTest, SteamLibrariesGogAndProgramFoldersAreFoundInTheirOrder) {
    // A Steam root whose Quake has no pak0.pak, a second root whose list names a library
    // elsewhere that holds Quake (and one named from no root), GOG's Quake II, and engines in
    // both program folders.
    file("home/.steam/steam/steamapps/common/Quake/id1/config.cfg");
    file("home/.local/share/Steam/steamapps/libraryfolders.vdf");
    PutFile(root.at("home/.local/share/Steam/steamapps/libraryfolders.vdf"),
            "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" +
                root.at("home/.local/share/Steam") + "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" +
                root.at("library") +
                "\"\n\t}\n\t\"2\"\n\t{\n\t\t\"path\"\t\t\"relative\"\n\t}\n}\n");
    game("library/steamapps/common/Quake");
    game("home/GOG Games/Quake II", "baseq2");
    game("home/quake");
    engine("bin/vkquake");
    engine("bin/yquake2");
    engine("games/quakespasm");
    file("bin/ironwail");

    const FoundGames found = FindGames(places, files);

    EXPECT_EQ(found.quake.executable, root.at("games/quakespasm"));
    EXPECT_EQ(found.quake.gameFolder, root.at("library/steamapps/common/Quake"));
    EXPECT_FALSE(found.quake.engineInGameFolder);
    EXPECT_EQ(found.quake2.executable, root.at("bin/yquake2"));
    EXPECT_EQ(found.quake2.gameFolder, root.at("home/GOG Games/Quake II"));
    // Quake: three roots' pak0.pak, three lists, the library's pak0.pak and id1, five engines
    // inside it, quakespasm in two folders. Quake II: three roots, the library, GOG's pak0.pak
    // and baseq2, three engines inside it, yquake2 in the first folder.
    EXPECT_EQ(files.lookUps.size(), 3u + 3 + 2 + 5 + 2 + (3 + 1 + 2 + 3 + 1))
        << testing::PrintToString(files.lookUps);
    for (const std::string& path : files.lookUps) {
        EXPECT_EQ(path.rfind(root.path() + "/", 0), 0u) << path;
    }
}

TEST_F(FinderTest, AnEngineInsideTheGameFolderIsPreferredAndNeedsNoGameFolder) {
    game("home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/Quake 2",
         "baseq2");
    engine(
        "home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/Quake 2/q2pro");
    game("home/games/quake");
    engine("home/games/quake/darkplaces");
    engine("bin/quakespasm");
    engine("bin/yquake2");

    const FoundGames found = FindGames(places, files);

    EXPECT_EQ(found.quake.executable, root.at("home/games/quake/darkplaces"));
    EXPECT_EQ(found.quake.gameFolder, "");
    EXPECT_TRUE(found.quake.engineInGameFolder);
    EXPECT_EQ(found.quake2.executable,
              root.at("home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/"
                      "Quake 2/q2pro"));
    EXPECT_EQ(found.quake2.gameFolder, "");
    EXPECT_TRUE(found.quake2.engineInGameFolder);
}

TEST_F(FinderTest, NothingInTheListedPlacesFindsNothing) {
    // Near misses: an id1 without its pack, a pack in the wrong folder, an engine that cannot
    // be started, one under another name, a game beside the listed places.
    file("home/quake/id1/pak1.pak");
    file("home/.quakespasm/pak0.pak");
    file("home/.yq2/baseq2/PAK0.PAK");
    file("bin/quakespasm");
    engine("bin/quakespasm-sdl2");
    game("home/Quake");
    game("home/Desktop/quake");

    const FoundGames found = FindGames(places, files);

    for (const FoundGame* game : {&found.quake, &found.quake2}) {
        EXPECT_EQ(game->executable, "");
        EXPECT_EQ(game->gameFolder, "");
        EXPECT_FALSE(game->engineInGameFolder);
    }
    const SearchPlaces nowhere;
    files.lookUps.clear();
    const FoundGames none = FindGames(nowhere, files);
    EXPECT_EQ(none.quake.gameFolder, "");
    EXPECT_EQ(files.lookUps, Paths{}) << "no home and no program folder: nothing to look at";
}

// FD.cfg must go into the base folder, so one the player cannot write is passed over, as is
// a library list the player cannot read.
TEST_F(FinderTest, AFolderTheScriptCannotGoIntoAndAnUnreadableListArePassedOver) {
    game("home/.steam/steam/steamapps/common/Quake");
    ::chmod(root.at("home/.steam/steam/steamapps/common/Quake/id1").c_str(), 0555);
    file("home/.steam/steam/steamapps/libraryfolders.vdf", 0000);
    PutFile(root.at("home/.steam/steam/steamapps/libraryfolders.vdf"),
            "\"path\" \"" + root.at("hidden") + "\"");
    game("hidden/steamapps/common/Quake 2", "baseq2");
    game("home/GOG Games/Quake");
    const std::string answer = AsOrdinaryUser(root.path(), [this] {
        const FoundGames found = FindGames(places, files);
        return found.quake.gameFolder + "|" + found.quake2.gameFolder;
    });
    EXPECT_EQ(answer, root.at("home/GOG Games/Quake") + "|");
}

}  // namespace
}  // namespace fd::test
