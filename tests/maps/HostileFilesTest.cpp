/*
 * Feeds the catalogue damaged packs, damaged loose maps, odd file names and things that are not
 * regular files, and checks the exact list that comes back. The helpers build packs and maps byte
 * by byte, so a case can state offsets and lengths that disagree with the data behind them.
 */
#include <sys/stat.h>

#include "GameFolder.h"

namespace fd::test {
namespace {

using Maps = std::vector<MapEntry>;

std::string Header(int32_t offset, int32_t length) {
    return "PACK" + Int32(offset) + Int32(length);
}

// A pack whose directory has one entry, at the offsets given.
std::string OneEntryPack(const std::string& name, int32_t offset, int32_t length,
                         const std::string& data = "") {
    // The data lies straight behind the 12-byte header, so four bytes of it would put the
    // directory at 16. The length of 64 stands for exactly one entry.
    const auto directory = static_cast<int32_t>(12 + data.size());
    return Header(directory, 64) + data + PackEntryBytes(name, offset, length);
}

// A Quake map whose entity lump is said to lie at offset, length bytes long.
std::string MapWithLump(int32_t offset, int32_t length, const std::string& rest) {
    std::string map = Int32(29) + Int32(offset) + Int32(length);
    // A Quake header is a 4-byte version and 15 lumps of 8 bytes, 124 in all. Only the first lump
    // is filled in, and rest begins at offset 124.
    map.resize(124, '\0');
    return map + rest;
}

struct Hostile {
    const char* what;
    std::string pack;
    Maps maps;
};

TEST_F(GameFolderTest, HostilePacksGiveNoEntryOrNoTitleAndNeverReadOutsideTheFile) {
    const std::string good = QuakeMap(World("Good"));
    const std::string unterminated = "{\n\"classname\" \"worldspawn\"\n\"message\" \"Open";
    // A bad directory range or a bad entry yields no map. A sound entry whose world cannot be read
    // keeps its name and gets an empty title. In a title CR, LF and tab each turn into one space,
    // so a CR LF pair gives two, while a backslash and an n written out stay as they are.
    const std::vector<Hostile> cases = {
        {"empty file", "", {}},
        {"truncated header", "PACK\x0c\0", {}},
        {"another magic", "KCAP" + Pack({{"maps/a.bsp", good}}).substr(4), {}},
        {"directory past the end", Header(1 << 30, 64), {}},
        {"negative directory offset", Header(-64, 64), {}},
        {"negative directory length", Header(12, -64), {}},
        {"huge count", Header(12, 0x7fffffc0), {}},
        {"directory running past the end", Header(12, 64) + std::string(63, 'x'), {}},
        {"part of an entry counts for nothing",
         Pack({{"maps/a.bsp", good}}) + "maps/b.bsp",
         {{"a", "Good", "id1/pak0.pak"}}},
        {"name without a NUL", OneEntryPack(std::string(56, 'm'), 12, 0), {}},
        {"entry past the end", OneEntryPack("maps/a.bsp", 12, 1 << 30), {}},
        {"entry at a negative offset", OneEntryPack("maps/a.bsp", -1, 4), {}},
        {"entry of negative length", OneEntryPack("maps/a.bsp", 12, -4), {}},
        {"map too short for a header",
         Pack({{"maps/a.bsp", Int32(29)}}),
         {{"a", "", "id1/pak0.pak"}}},
        {"unknown version",
         Pack({{"maps/a.bsp", Int32(30) + good.substr(4)}}),
         {{"a", "", "id1/pak0.pak"}}},
        {"IBSP of another version",
         Pack({{"maps/a.bsp", "IBSP" + Int32(37) + good}}),
         {{"a", "", "id1/pak0.pak"}}},
        {"entity lump past the map's end, inside the pack",
         Pack({{"maps/a.bsp", MapWithLump(124, 4096, "")}, {"maps/b.bsp", good}}),
         {{"a", "", "id1/pak0.pak"}, {"b", "Good", "id1/pak0.pak"}}},
        {"entity lump at a negative offset",
         Pack({{"maps/a.bsp", MapWithLump(-124, 8, "")}}),
         {{"a", "", "id1/pak0.pak"}}},
        {"entity lump of negative length",
         Pack({{"maps/a.bsp", MapWithLump(124, -8, "{}")}}),
         {{"a", "", "id1/pak0.pak"}}},
        {"world without its closing brace",
         Pack({{"maps/a.bsp", QuakeMap("{\"message\" \"Almost\"\n")}}),
         {{"a", "", "id1/pak0.pak"}}},
        {"quote without its end",
         Pack({{"maps/a.bsp", QuakeMap(unterminated)}}),
         {{"a", "", "id1/pak0.pak"}}},
        {"NUL before the closing brace",
         Pack({{"maps/a.bsp", QuakeMap(std::string("{\"message\" \"Cut\"\0}", 17))}}),
         {{"a", "", "id1/pak0.pak"}}},
        {"key without a value",
         Pack({{"maps/a.bsp", QuakeMap("{\"message\" }")}}),
         {{"a", "", "id1/pak0.pak"}}},
        {"no entity at all",
         Pack({{"maps/a.bsp", QuakeMap("\"message\" \"Loose\"")}}),
         {{"a", "", "id1/pak0.pak"}}},
        {"message only in a later entity",
         Pack({{"maps/a.bsp", QuakeMap("{\"classname\" \"worldspawn\"}\n{\"message\" \"x\"}")}}),
         {{"a", "", "id1/pak0.pak"}}},
        {"line breaks and tabs in the title",
         Pack({{"maps/a.bsp", QuakeMap(World("Two\r\nlines\tand\\na tab"))}}),
         {{"a", "Two  lines and\\na tab", "id1/pak0.pak"}}},
        {"a world longer than the first read",
         Pack({{"maps/a.bsp",
                QuakeMap("{\"wad\" \"" + std::string(10000, 'w') + "\" \"message\" \"Far\"}")}}),
         {{"a", "Far", "id1/pak0.pak"}}},
        {"a world without its brace filling the lump",
         Pack({{"maps/a.bsp", QuakeMap("{\"wad\" \"x\" " + std::string(100000, ' '))}}),
         {{"a", "", "id1/pak0.pak"}}},
        {"names with a line break or a tab",
         Pack({{"maps/a\nquit.bsp", good}, {"maps/b\tc.bsp", good}, {"maps/d e.bsp", good}}),
         {{"d e", "Good", "id1/pak0.pak"}}},
        {"names that are not maps",
         Pack({{"maps/.bsp", good},
               {"maps/a.BSP", good},
               {"MAPS/b.bsp", good},
               {"maps/c.bsp.txt", good},
               {"sound/maps/d.bsp", good}}),
         {}},
    };
    for (const Hostile& c : cases) {
        // Every case reuses one path and one catalogue, which keeps a reading while size and time
        // stay the same, so the loop relies on each rewrite being noticed.
        put("id1/pak0.pak", c.pack);
        EXPECT_EQ(read(Game::Quake), c.maps) << c.what;
    }
}

// A loose map gets its name from the folder, so bad contents cost it the title but not its place
// in the list. The second case ends after the lump's offset, before its length.
TEST_F(GameFolderTest, HostileLooseMapsAreListedWithoutATitle) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"header only", Int32(29) + Int32(124)},
        {"lump past the end", MapWithLump(124, 1 << 30, "{}")},
        {"IBSP cut after its version", "IBSP" + Int32(38) + Int32(160)},
    };
    for (const auto& [what, bytes] : cases) {
        put("id1/maps/a.bsp", bytes);
        EXPECT_EQ(read(Game::Quake), (Maps{{"a", "", "id1/maps/a.bsp"}})) << what;
    }
}

// POSIX allows a line break in a file name, so this file can really be made. The plain map beside
// it shows that one bad name does not drop the rest.
TEST_F(GameFolderTest, ALooseMapWhoseNameHoldsALineBreakIsLeftOut) {
    put("id1/maps/e1m1\nquit.bsp", QuakeMap(World("Hidden command")));
    put("id1/maps/e1m2.bsp", QuakeMap(World("Plain")));
    EXPECT_EQ(read(Game::Quake), (Maps{{"e1m2", "Plain", "id1/maps/e1m2.bsp"}}));
}

// The names match what the catalogue looks for, but both are directories. Neither may be listed,
// and neither may stop the search before it reaches e1m1.
TEST_F(GameFolderTest, AFolderNamedLikeAPackOrAMapIsNoFile) {
    std::filesystem::create_directories(game.at("id1/pak0.pak"));
    std::filesystem::create_directories(game.at("id1/maps/folder.bsp"));
    put("id1/maps/e1m1.bsp", QuakeMap(World("Loose")));
    EXPECT_EQ(read(Game::Quake), (Maps{{"e1m1", "Loose", "id1/maps/e1m1.bsp"}}));
}

// Opening a pipe for reading normally blocks until a writer comes, and none does here, so a plain
// open would hang this test instead of failing it.
TEST_F(GameFolderTest, ANamedPipeDoesNotHangTheCatalogue) {
    std::filesystem::create_directories(game.at("id1/maps"));
    // Without the pipes the folder would be empty and give the same empty list, so the test must
    // stop if they cannot be made.
    ASSERT_EQ(::mkfifo(game.at("id1/pak0.pak").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(game.at("id1/maps/pipe.bsp").c_str(), 0600), 0);
    EXPECT_EQ(read(Game::Quake), Maps{});
}

}  // namespace
}  // namespace fd::test
