/*
 * Checks that SteamLibraryPaths picks the library folders out of Steam's list, in the order they
 * stand there. One test runs a table of small inputs, well formed and broken, and the other checks
 * the upper limit on the number of paths.
 */
#include "store/SteamLibraries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fd::test {
namespace {

using Paths = std::vector<std::string>;

TEST(SteamLibraries, ThePathValuesOfTheListInItsOrder) {
    // The label and the app number are there to be passed over: they are quoted texts too, but not
    // values of a path key.
    const std::string current =
        "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/p/.local/share/Steam\"\n"
        "\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"2310\"\t\t\"123\"\n\t\t}\n\t}\n"
        "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/mnt/games/Steam Library\"\n\t}\n}\n";
    const struct {
        const char* what;
        std::string vdf;
        Paths paths;
    } cases[] = {
        {"two libraries", current, {"/home/p/.local/share/Steam", "/mnt/games/Steam Library"}},
        {"escaped backslashes and quotes",
         "\"0\" { \"path\" \"D:\\\\Steam \\\"x\\\"\" }",
         {"D:\\Steam \"x\""}},
        {"a value that reads path is no key", "\"label\" \"path\" \"path\" \"/lib\"", {"/lib"}},
        {"a key that opens a block has no value", "\"path\" { \"path\" \"/lib\" }", {"/lib"}},
        {"comments and an empty path",
         "// \"path\" \"/no\"\n\"path\" \"\" \"path\" \"/lib\"",
         {"/lib"}},
        {"a cut file", "\"path\" \"/lib", {"/lib"}},
        {"no list at all",
         "\x7f"
         "ELF\x02\x01",
         {}},
    };
    for (const auto& c : cases) {
        // The case's description is printed on failure, since the loop alone would not tell which
        // input broke.
        EXPECT_EQ(SteamLibraryPaths(c.vdf), c.paths) << c.what;
    }
}

TEST(SteamLibraries, AtMostSixtyFourAreTaken) {
    std::string vdf;
    for (int i = 0; i < 1000; ++i) {
        vdf += "\"path\" \"/lib" + std::to_string(i) + "\"\n";
    }
    const Paths paths = SteamLibraryPaths(vdf);
    ASSERT_EQ(paths.size(), kMostLibraries);
    // Counting starts at /lib0, so the 64th path is /lib63: the first ones are kept and the rest
    // dropped.
    EXPECT_EQ(paths.back(), "/lib63");
}

}  // namespace
}  // namespace fd::test
