/*
 * Checks how the lists of masters, LAN ports and favourites are read from and written to text
 * files, using a file system held in memory. The tests put exact bytes in place, call the readers
 * or writers, and compare the entries, the message for the player and the bytes left behind. Three
 * rules run through them: a missing or unreadable list of masters or ports means its defaults, bad
 * lines are skipped and named by number, and a file that could not be read is not written over.
 */
#include "servers/ServerFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "servers/Favourites.h"
#include "servers/FileLines.h"
#include "support/MemoryFileSystem.h"

namespace fd::test {
namespace {

constexpr const char* kBasedir = "C:\\Games\\Quake\\Fragdeck";

class ServerFilesTest : public ::testing::Test {
  protected:
    // The folder exists from the start but is empty, so each test begins with all the server files
    // missing.
    ServerFilesTest() { files.addFolder(kBasedir); }

    static std::string path(const char* name) { return std::string(kBasedir) + "\\" + name; }
    void put(const char* name, const std::string& bytes) { files.addFile(path(name), bytes); }
    std::string contents(const char* name) const { return files.contents(path(name)); }

    MemoryFileSystem files;
};

TEST(HostPortTest, AddressesAsThePlayerWritesThem) {
    const struct {
        const char* text;
        // The port used when the text names none. Zero means there is no default, so "box" alone
        // is then refused.
        uint16_t defaultPort;
        bool read;
        const char* host;
        uint16_t port;
    } cases[] = {
        {"dpmaster.tchr.no:27950", 0, true, "dpmaster.tchr.no", 27950},
        {"192.0.2.1:26000", 0, true, "192.0.2.1", 26000},
        {"box", 27910, true, "box", 27910},
        {"box", 0, false, "", 0},
        {"[::1]:26001", 0, true, "::1", 26001},
        {"[2001:DB8::0:1]", 26000, true, "2001:db8::1", 26000},
        {"[fe80::1%eth0]:26000", 0, true, "fe80::1%eth0", 26000},
        {"[fe80::1%2]:26000", 0, true, "fe80::1%2", 26000},
        {"::1", 26000, false, "", 0},  // without brackets the port is unclear
        {"2001:db8::1:26000", 26000, false, "", 0},
        {"[192.0.2.1]:26000", 0, false, "", 0},  // brackets hold IPv6 only
        {"[::1", 26000, false, "", 0},
        {"[::1]26000", 0, false, "", 0},
        {"box:0", 26000, false, "", 0},
        {"box:65536", 26000, false, "", 0},
        {"box:65535", 0, true, "box", 65535},
        {"box:+5", 26000, false, "", 0},
        {"box:", 26000, false, "", 0},
        {"bad host:26000", 0, false, "", 0},
        {"bad;host", 26000, false, "", 0},
        {":26000", 0, false, "", 0},
        {"", 26000, false, "", 0},
    };
    for (const auto& each : cases) {
        const auto parsed = ParseHostPort(each.text, each.defaultPort);
        ASSERT_EQ(parsed.has_value(), each.read) << each.text;
        if (parsed) {
            EXPECT_EQ(parsed->host, each.host) << each.text;
            EXPECT_EQ(parsed->port, each.port) << each.text;
            // The default is 0 here, so the round trip works only if the formatted text carries
            // its own port and brackets an IPv6 host.
            EXPECT_EQ(ParseHostPort(FormatHostPort(*parsed), 0), parsed) << each.text;
        }
    }
    EXPECT_EQ(FormatHostPort({"::1", 26000}), "[::1]:26000");
    // Host names compare without regard to case, which is how a favourite is found again when it
    // is typed differently.
    EXPECT_EQ((HostPort{"Box.LAN", 26000}), (HostPort{"box.lan", 26000}));
}

// Reading has no side effects: a missing file is neither reported nor created. Favourites have no
// defaults, so their list is just empty.
TEST_F(ServerFilesTest, MissingFilesMeanTheirDefaultsAndNothingIsWritten) {
    const auto masters = ReadMastersFile(files, kBasedir);
    EXPECT_EQ(masters.entries, DefaultMasters());
    EXPECT_EQ(masters.message, "");
    const auto lan = ReadLanFile(files, kBasedir);
    EXPECT_EQ(lan.entries, DefaultLanPorts());
    EXPECT_EQ(lan.message, "");
    EXPECT_EQ(files.writeCount(), 0);
    EXPECT_TRUE(Favourites::Read(files, kBasedir).entries().empty());
}

// Only files that are missing get written. The first call finds a LAN file with the player's own
// port and leaves it alone; once that file is deleted, the second call writes it.
TEST_F(ServerFilesTest, TheWindowWritesTheDefaultsWhereFilesAreMissing) {
    put(kLanFile, "1 26500\r\n");
    EXPECT_TRUE(WriteMissingServerFiles(files, kBasedir).empty());
    EXPECT_EQ(contents(kMastersFile),
              "dpmaster ghdigital.com:27950 DarkPlaces-Quake\r\n"
              "dpmaster dpmaster.deathmask.net:27950 DarkPlaces-Quake\r\n"
              "dpmaster dpmaster.tchr.no:27950 DarkPlaces-Quake\r\n");
    EXPECT_EQ(contents(kLanFile), "1 26500\r\n");  // the player's own is kept
    EXPECT_TRUE(files.durable(path(kMastersFile)));

    files.deleteFile(path(kLanFile));
    EXPECT_TRUE(WriteMissingServerFiles(files, kBasedir).empty());
    EXPECT_EQ(contents(kLanFile),
              "1 26000\r\n1 26001\r\n1 26002\r\n1 26003\r\n1 26004\r\n"
              "2 27910\r\n2 27911\r\n2 27912\r\n2 27913\r\n2 27914\r\n");
    // What was written must read back as the same defaults, or the lists would change once the
    // files exist.
    EXPECT_EQ(ReadLanFile(files, kBasedir).entries, DefaultLanPorts());
    EXPECT_EQ(ReadMastersFile(files, kBasedir).entries, DefaultMasters());
}

TEST_F(ServerFilesTest, AFailedWriteOfTheDefaultsIsTold) {
    files.setReadOnly(kBasedir);
    const std::vector<std::string> failures = WriteMissingServerFiles(files, kBasedir);
    ASSERT_EQ(failures.size(), 2u);
    // Only the start and the final full stop are compared, as the reason between them comes from
    // the file system.
    EXPECT_EQ(failures[0].rfind("Could not save " + path(kMastersFile) + ": ", 0), 0u)
        << failures[0];
    EXPECT_EQ(failures[0].back(), '.');
    EXPECT_EQ(failures[1].rfind("Could not save " + path(kLanFile) + ": ", 0), 0u);
}

// Bad lines do not stop the reading; the good ones around them are kept in order. The numbers in
// the message are those the player sees in an editor, so the blank third line is counted although
// it is not reported.
TEST_F(ServerFilesTest, BadLinesAreSkippedAndNamedInOneMessage) {
    put(kMastersFile,
        "dpmaster master.example.org:27950 DarkPlaces-Quake\r\n"
        "q2master [2001:db8::7]:27900\r\n"
        "\r\n"
        "dpmaster master.example.org DarkPlaces-Quake\r\n"  // no port
        "q2master q2.example.org:27900 extra\r\n"
        "DPMASTER a:1 b\n"
        "  dpmaster\tspaced.example.org:1   Game  \r"
        "xonotic x:1\r\n");
    const auto masters = ReadMastersFile(files, kBasedir);
    EXPECT_EQ(masters.entries,
              (std::vector<MasterEntry>{
                  {MasterKind::Dpmaster, {"master.example.org", 27950}, "DarkPlaces-Quake"},
                  {MasterKind::Quake2Master, {"2001:db8::7", 27900}, ""},
                  {MasterKind::Dpmaster, {"spaced.example.org", 1}, "Game"}}));
    EXPECT_EQ(masters.message,
              path(kMastersFile) +
                  ": lines 4, 5, 6 and 8 were skipped; a line holds \"dpmaster host:port game\" "
                  "or \"q2master host:port\".");

    put(kLanFile, "1 26000\r\n3 26000\r\n2 70000\r\n2 27910\r\n");
    const auto lan = ReadLanFile(files, kBasedir);
    EXPECT_EQ(lan.entries,
              (std::vector<LanPort>{{ServerGame::Quake, 26000}, {ServerGame::Quake2, 27910}}));
    EXPECT_EQ(lan.message, path(kLanFile) +
                               ": lines 2 and 3 were skipped; a line holds \"1 port\" or \"2 "
                               "port\".");

    put(kLanFile, "1 26000\r\nx\r\n");
    EXPECT_EQ(ReadLanFile(files, kBasedir).message,
              path(kLanFile) + ": line 2 was skipped; a line holds \"1 port\" or \"2 port\".");
}

// The message stays short however bad the file is: of 25 bad lines the first 10 are named and the
// other 15 counted. With no good line left the list is empty; the defaults are not brought back.
TEST_F(ServerFilesTest, AFileOfManyBadLinesNamesTenAndCountsTheRest) {
    std::string lines;
    for (int i = 0; i < 25; ++i) {
        lines += "junk\r\n";
    }
    put(kLanFile, lines);
    const auto lan = ReadLanFile(files, kBasedir);
    EXPECT_TRUE(lan.entries.empty());
    EXPECT_EQ(lan.message, path(kLanFile) +
                               ": lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 15 more were skipped; "
                               "a line holds \"1 port\" or \"2 port\".");
}

// An unreadable file still exists, so it must not be taken for a missing one: the defaults are
// used for now, but they are not written over what the player has there.
TEST_F(ServerFilesTest, AnUnreadableFileMeansItsDefaultsAndSaysSo) {
    put(kMastersFile, "q2master a:1\r\n");
    files.setUnreadable(path(kMastersFile));
    const auto masters = ReadMastersFile(files, kBasedir);
    EXPECT_EQ(masters.entries, DefaultMasters());
    EXPECT_EQ(masters.message, "Could not read " + path(kMastersFile) + ": Permission denied.");
    EXPECT_TRUE(WriteMissingServerFiles(files, kBasedir).empty());
    EXPECT_EQ(files.writeCount(), 1);  // LAN.DEF only
}

TEST_F(ServerFilesTest, AFileTooLargeForAListIsNotReadNorWrittenOver) {
    const std::string line = "1 quake.example.org:26000\r\n";
    std::string large;
    // Stops at the first whole line that takes the size past the limit, so the file is too large
    // by less than one line.
    while (large.size() <= kLargestServerFile) {
        large += line;
    }
    put(kFavouritesFile, large);
    put(kLanFile, large);
    EXPECT_EQ(ReadLanFile(files, kBasedir).entries, DefaultLanPorts());
    EXPECT_EQ(ReadLanFile(files, kBasedir).message,
              "Could not read " + path(kLanFile) + ": it is larger than 1 MiB.");
    Favourites favourites = Favourites::Read(files, kBasedir);
    EXPECT_TRUE(favourites.entries().empty());
    EXPECT_EQ(favourites.message(),
              "Could not read " + path(kFavouritesFile) + ": it is larger than 1 MiB.");
    // The list in memory is empty because the file was not read. Saving it with the new entry
    // would replace all the player's lines, so the add is refused.
    EXPECT_FALSE(favourites.add(files, {ServerGame::Quake, {"two", 26000}}));
    EXPECT_EQ(contents(kFavouritesFile), large);

    // Cuts back to the largest number of whole lines that fits, since half a line could be skipped
    // as bad. A line is 27 bytes, so a limit of 1048576 would leave 1048572 bytes, or 38836 lines.
    large.resize(kLargestServerFile - kLargestServerFile % line.size());
    put(kFavouritesFile, large);
    // The lines are all the same, so this also shows that reading keeps duplicates.
    EXPECT_EQ(Favourites::Read(files, kBasedir).entries().size(), large.size() / line.size());
}

TEST_F(ServerFilesTest, FavouritesAreReadWithTheirGamesDefaultPort) {
    put(kFavouritesFile,
        "1 quake.example.org\r\n"
        "2 192.0.2.5\r\n"
        "1 [::1]:26001\r\n"
        "2 q2.example.org:27999\r\n"
        "3 nowhere:1\r\n"
        "1 ::1\r\n");
    const Favourites favourites = Favourites::Read(files, kBasedir);
    EXPECT_EQ(favourites.entries(),
              (std::vector<Favourite>{{ServerGame::Quake, {"quake.example.org", 26000}},
                                      {ServerGame::Quake2, {"192.0.2.5", 27910}},
                                      {ServerGame::Quake, {"::1", 26001}},
                                      {ServerGame::Quake2, {"q2.example.org", 27999}}}));
    EXPECT_EQ(favourites.message(),
              path(kFavouritesFile) +
                  ": lines 5 and 6 were skipped; a line holds \"1 host:port\" or \"2 "
                  "host:port\".");
}

// Changes are made to the lines of the file, not to a list written out afresh. The typo survives
// each save, and the first line is not given a port it never had.
TEST_F(ServerFilesTest, EachAddOrRemoveWritesAtOnceKeepingTheLinesItCouldNotRead) {
    put(kFavouritesFile, "1 one.example.org\r\nmy typo here\r\n2 two.example.org:27911\r\n");
    Favourites favourites = Favourites::Read(files, kBasedir);
    const int writesBefore = files.writeCount();

    const Favourite added{ServerGame::Quake, {"::1", 26001}};
    ASSERT_TRUE(favourites.add(files, added));
    EXPECT_EQ(contents(kFavouritesFile),
              "1 one.example.org\r\nmy typo here\r\n2 two.example.org:27911\r\n1 [::1]:26001\r\n");
    EXPECT_TRUE(files.durable(path(kFavouritesFile)));
    EXPECT_TRUE(favourites.contains(added));
    EXPECT_TRUE(favourites.add(files, added));  // already there: nothing written
    EXPECT_EQ(files.writeCount(), writesBefore + 1);

    // The same server written another way is the same favourite.
    ASSERT_TRUE(favourites.remove(files, {ServerGame::Quake, {"ONE.example.org", 26000}}));
    EXPECT_EQ(contents(kFavouritesFile),
              "my typo here\r\n2 two.example.org:27911\r\n1 [::1]:26001\r\n");
    EXPECT_EQ(favourites.entries().size(), 2u);
    EXPECT_EQ(favourites.message(),
              path(kFavouritesFile) +
                  ": line 1 was skipped; a line holds \"1 host:port\" or \"2 host:port\".");
    // A server of the other game is another favourite.
    ASSERT_TRUE(favourites.remove(files, {ServerGame::Quake, {"two.example.org", 27911}}));
    EXPECT_EQ(favourites.entries().size(), 2u);

    // The list in memory and the file must still agree after all the changes.
    EXPECT_EQ(Favourites::Read(files, kBasedir).entries(), favourites.entries());
}

TEST_F(ServerFilesTest, TheFirstFavouriteMakesTheFile) {
    Favourites favourites = Favourites::Read(files, kBasedir);
    ASSERT_TRUE(favourites.add(files, {ServerGame::Quake2, {"q2.example.org", 27910}}));
    EXPECT_EQ(contents(kFavouritesFile), "2 q2.example.org:27910\r\n");
    EXPECT_EQ(favourites.path(), path(kFavouritesFile));
}

// The list changes only when the file does. If the new entry stayed in memory after a failed
// write, the player would see a favourite that is gone at the next start.
TEST_F(ServerFilesTest, AFailedWriteKeepsTheListAndAnUnreadableFileIsNeverWrittenOver) {
    put(kFavouritesFile, "1 one.example.org\r\n");
    Favourites favourites = Favourites::Read(files, kBasedir);
    files.setReadOnly(path(kFavouritesFile));
    const WriteResult failed = favourites.add(files, {ServerGame::Quake, {"two", 26000}});
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.error, "");
    EXPECT_EQ(favourites.entries().size(), 1u);
    EXPECT_EQ(contents(kFavouritesFile), "1 one.example.org\r\n");

    put(kFavouritesFile, "1 one.example.org\r\n");
    files.setUnreadable(path(kFavouritesFile));
    Favourites unreadable = Favourites::Read(files, kBasedir);
    EXPECT_EQ(unreadable.message(),
              "Could not read " + path(kFavouritesFile) + ": Permission denied.");
    const int writesBefore = files.writeCount();
    // This object holds no entries, though the file has one. Writing would lose that line, so the
    // add fails and the write count stays the same.
    EXPECT_FALSE(unreadable.add(files, {ServerGame::Quake, {"two", 26000}}));
    EXPECT_EQ(files.writeCount(), writesBefore);
}

}  // namespace
}  // namespace fd::test
