/*
 * Pins down which maps the catalogue lists, in what order, with which title and source, and when
 * it reads a file again. The tests lay out game folders of real files, except the last, which uses
 * a file system in memory with Windows paths. The fixture's catalogue lives for a whole test, so a
 * second read also shows what was kept from the first.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include "GameFolder.h"
#include "support/MemoryFileSystem.h"

namespace fd::test {
namespace {

using Maps = std::vector<MapEntry>;

// The palette, the model and the map in a subfolder of maps are left out, while a world without a
// message is listed with an empty title. The comment line before the custom map's world does not
// hide its title.
TEST_F(GameFolderTest, TitlesComeFromTheWorldOfBothGamesMapsInPacksAndLoose) {
    put("id1/pak0.pak", Pack({{"maps/e1m1.bsp", QuakeMap(World("the Slipgate Complex"))},
                              {"gfx/palette.lmp", std::string(768, '\0')},
                              {"maps/b_shell0.bsp", QuakeMap("{\"classname\" \"worldspawn\"}")},
                              {"maps/sub/deep.bsp", QuakeMap(World("Deeper"))},
                              {"progs/player.mdl", "IDPO"}}));
    put("id1/maps/custom.bsp", QuakeMap("// made by hand\n" + World("Custom")));
    EXPECT_EQ(read(Game::Quake), (Maps{{"e1m1", "the Slipgate Complex", "id1/pak0.pak"},
                                       {"b_shell0", "", "id1/pak0.pak"},
                                       {"custom", "Custom", "id1/maps/custom.bsp"}}));

    put("baseq2/pak0.pak", Pack({{"maps/base1.bsp", Quake2Map(World("Outer Base"))},
                                 {"maps/q2dm1.bsp", Quake2Map(World("The Edge"))}}));
    EXPECT_EQ(read(Game::Quake2), (Maps{{"base1", "Outer Base", "baseq2/pak0.pak"},
                                        {"q2dm1", "The Edge", "baseq2/pak0.pak"}}));
}

// Titles name the place a copy came from, so the result tells which one won. The chosen
// modification goes before the base folder; within a folder the higher pack goes first and loose
// files last. For example, e1m4 is in the modification's pack twice, loose beside it, and in id1's
// pak0: the first entry of the modification's pack wins.
TEST_F(GameFolderTest, TheFirstOfANameInTheGamesSearchOrderWins) {
    const auto map = [](const std::string& name, const std::string& title) {
        return std::make_pair("maps/" + name + ".bsp", QuakeMap(World(title)));
    };
    put("id1/maps/e1m1.bsp", QuakeMap(World("base loose")));
    put("id1/maps/start.bsp", QuakeMap(World("base loose start")));
    put("id1/pak0.pak", Pack({map("e1m1", "base pak0"), map("e1m2", "base pak0"),
                              map("e1m3", "base pak0"), map("e1m4", "base pak0")}));
    put("id1/pak1.pak", Pack({map("e1m2", "base pak1"), map("e1m3", "base pak1")}));
    put("mymod/maps/e1m3.bsp", QuakeMap(World("mod loose")));
    put("mymod/maps/e1m4.bsp", QuakeMap(World("mod loose")));
    put("mymod/pak0.pak", Pack({map("e1m4", "mod pak0"), map("e1m4", "later in the pack")}));

    EXPECT_EQ(read(Game::Quake, "mymod"),
              (Maps{{"e1m4", "mod pak0", "mymod/pak0.pak"},
                    {"e1m3", "mod loose", "mymod/maps/e1m3.bsp"},
                    {"e1m2", "base pak1", "id1/pak1.pak"},
                    {"e1m1", "base pak0", "id1/pak0.pak"},
                    {"start", "base loose start", "id1/maps/start.bsp"}}));
    // With the modification gone, e1m3 falls back to pak1 and e1m4 to pak0, though the same
    // catalogue has just listed the modification's copies.
    EXPECT_EQ(read(Game::Quake), (Maps{{"e1m2", "base pak1", "id1/pak1.pak"},
                                       {"e1m3", "base pak1", "id1/pak1.pak"},
                                       {"e1m1", "base pak0", "id1/pak0.pak"},
                                       {"e1m4", "base pak0", "id1/pak0.pak"},
                                       {"start", "base loose start", "id1/maps/start.bsp"}}));
}

// Packs 0, 2, 9 and 10 exist. Quake ends at the missing 1 and so uses only 0; Quake II passes over
// the gaps but does not take 10. The baseq2 packs hold Quake maps and still get titles, so the
// format is told from the map, not from the game asked for.
TEST_F(GameFolderTest, QuakeStopsAtTheFirstMissingPackAndQuake2SkipsGaps) {
    for (const char* base : {"id1", "baseq2"}) {
        for (const int number : {0, 2, 9, 10}) {
            const std::string name = "n" + std::to_string(number);
            put(std::string(base) + "/pak" + std::to_string(number) + ".pak",
                Pack({{"maps/" + name + ".bsp", QuakeMap(World(name))}}));
        }
    }
    EXPECT_EQ(read(Game::Quake), (Maps{{"n0", "n0", "id1/pak0.pak"}}));
    EXPECT_EQ(read(Game::Quake2), (Maps{{"n9", "n9", "baseq2/pak9.pak"},
                                        {"n2", "n2", "baseq2/pak2.pak"},
                                        {"n0", "n0", "baseq2/pak0.pak"}}));
}

TEST_F(GameFolderTest, AModificationAddsItsMapsOnlyWhileItIsChosen) {
    put("baseq2/pak0.pak", Pack({{"maps/base1.bsp", Quake2Map(World("Outer Base"))}}));
    put("ctf/pak0.pak", Pack({{"maps/q2ctf1.bsp", Quake2Map(World("McKinley Revival"))}}));
    put("ctf/maps/q2ctf9.bsp", Quake2Map(World("Homemade")));
    EXPECT_EQ(read(Game::Quake2, "ctf"), (Maps{{"q2ctf1", "McKinley Revival", "ctf/pak0.pak"},
                                               {"q2ctf9", "Homemade", "ctf/maps/q2ctf9.bsp"},
                                               {"base1", "Outer Base", "baseq2/pak0.pak"}}));
    EXPECT_EQ(read(Game::Quake2), (Maps{{"base1", "Outer Base", "baseq2/pak0.pak"}}));
    EXPECT_EQ(read(Game::Quake2, "missing"), (Maps{{"base1", "Outer Base", "baseq2/pak0.pak"}}));
}

// Sets a file's time of last change, so a test can make two versions look alike.
void SetModified(const std::string& path, time_t seconds) {
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    // ASSERT leaves only this function when it fails, so the calling test records the failure and
    // runs on.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Before and Behind have equal lengths, as do Loose A and Loose B, so a rewritten file keeps its
// size and the time set by hand decides.
TEST_F(GameFolderTest, WhatWasReadIsKeptWhileSizeAndTimeStayTheSame) {
    put("id1/pak0.pak", Pack({{"maps/e1m1.bsp", QuakeMap(World("Before"))}}));
    put("id1/maps/loose.bsp", QuakeMap(World("Loose A")));
    SetModified(game.at("id1/pak0.pak"), 1000);
    SetModified(game.at("id1/maps/loose.bsp"), 1000);
    const Maps before = {{"e1m1", "Before", "id1/pak0.pak"},
                         {"loose", "Loose A", "id1/maps/loose.bsp"}};
    ASSERT_EQ(read(Game::Quake), before);

    // Same sizes and times: the catalogue does not look inside again.
    put("id1/pak0.pak", Pack({{"maps/e1m1.bsp", QuakeMap(World("Behind"))}}));
    put("id1/maps/loose.bsp", QuakeMap(World("Loose B")));
    SetModified(game.at("id1/pak0.pak"), 1000);
    SetModified(game.at("id1/maps/loose.bsp"), 1000);
    EXPECT_EQ(read(Game::Quake), before);

    // Only the pack's time moves. Its new title appears, while loose still shows Loose A although
    // the file now says Loose B: each file is judged by itself. The new pak1 is found too.
    SetModified(game.at("id1/pak0.pak"), 2000);
    put("id1/pak1.pak", Pack({{"maps/e1m2.bsp", QuakeMap(World("New pack"))}}));
    EXPECT_EQ(read(Game::Quake), (Maps{{"e1m2", "New pack", "id1/pak1.pak"},
                                       {"e1m1", "Behind", "id1/pak0.pak"},
                                       {"loose", "Loose A", "id1/maps/loose.bsp"}}));
    std::filesystem::remove(game.at("id1/maps/loose.bsp"));
    put("id1/maps/loose.bsp", QuakeMap(World("Loose C, longer")));
    EXPECT_EQ(read(Game::Quake).back(),
              (MapEntry{"loose", "Loose C, longer", "id1/maps/loose.bsp"}));
}

// Both packs have the same relative path, size and time, so only the folder can tell them apart. A
// catalogue that kept readings by relative path would answer Alpha twice.
TEST_F(GameFolderTest, AnotherGameFolderIsReadForItself) {
    TempFolder other;
    for (const auto& [folder, title] : {std::pair{&game, "Alpha"}, std::pair{&other, "Bravo"}}) {
        std::filesystem::create_directories(folder->at("id1"));
        PutFile(folder->at("id1/pak0.pak"), Pack({{"maps/e1m1.bsp", QuakeMap(World(title))}}));
        SetModified(folder->at("id1/pak0.pak"), 1000);
    }
    EXPECT_EQ(read(Game::Quake), (Maps{{"e1m1", "Alpha", "id1/pak0.pak"}}));
    EXPECT_EQ(catalogue.read(files, other.path() + "/", Game::Quake, ""),
              (Maps{{"e1m1", "Bravo", "id1/pak0.pak"}}));
}

// E1M1.BSP counts as the pack's e1m1, and the pack wins with its own spelling; Mine keeps its
// capital.
TEST(MapCatalogueWindows, NamesThatDifferInCaseAreOneMapAndSourcesUseBackslashes) {
    MemoryFileSystem files;
    files.addFile("C:\\Games\\Quake\\id1\\pak0.pak",
                  Pack({{"maps/e1m1.bsp", QuakeMap(World("Packed"))}}));
    files.addFile("C:\\Games\\Quake\\id1\\maps\\E1M1.BSP", QuakeMap(World("Loose")));
    files.addFile("C:\\Games\\Quake\\id1\\maps\\Mine.bsp", QuakeMap(World("Mine")));
    MapCatalogue catalogue;
    EXPECT_EQ(catalogue.read(files, "C:\\Games\\Quake\\", Game::Quake, ""),
              (Maps{{"e1m1", "Packed", "id1\\pak0.pak"}, {"Mine", "Mine", "id1\\maps\\Mine.bsp"}}));
}

}  // namespace
}  // namespace fd::test
