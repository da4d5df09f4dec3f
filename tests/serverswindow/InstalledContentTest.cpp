/*
 * Checks how InstalledContent tells whether a server's modification and map are on the disk, and
 * what it says when they are not. A check that lacks a listing answers Unknown and queues the read
 * in HeldWork; finishAll runs the queue, and a later check uses what came in. The game folder's
 * listing is read before the maps, so a verdict can take two rounds of check and finishAll. Both
 * kinds of read go through the same queue, which lets a test count them and decide when they end.
 */
#include "serverswindow/InstalledContent.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "support/GameFiles.h"
#include "support/MemoryFileSystem.h"

namespace fd::test {
namespace {

// Background work that runs only when the test says, as a slow disk would.
class HeldWork : public BackgroundWork {
  public:
    // Neither function is called here, so the caller always goes on before its read has happened.
    void run(std::function<void()> work, std::function<void()> done) override {
        held.emplace_back(std::move(work), std::move(done));
    }
    void finishAll() {
        // The queue is looked at again after each entry, so work that a done function adds is run
        // in the same call. Each pair is taken out before it runs, which leaves the queue free to
        // grow meanwhile.
        while (!held.empty()) {
            auto [work, done] = std::move(held.front());
            held.pop_front();
            work();
            done();
        }
    }
    std::deque<std::pair<std::function<void()>, std::function<void()>>> held;
};

ServerRow Replied(ServerKind kind, const std::string& modification, const std::string& map) {
    ServerRow row;
    // Without a reply there is nothing to look for: the plain ServerRow() among the cases is
    // expected to stay Unknown.
    row.hasReply = true;
    row.kind = kind;
    row.game = GameOfKind(kind);
    row.modification = modification;
    row.map = map;
    return row;
}

// The catalogue read on the held work, as the program's is read on its background work.
ReadMaps HeldReads(const FileSystem& files, BackgroundWork& work) {
    // Shared by all reads made through the returned function and kept alive by it and by reads
    // still queued. The file system and the work are captured by reference, so they have to
    // outlive both.
    auto catalogue = std::make_shared<MapCatalogue>();
    return [&files, &work, catalogue](MapFolders folders,
                                      std::function<void(std::vector<MapEntry>)> done) {
        // Carries the result from the work function to the done function. Each holds a share, so
        // the vector lives until the second has passed it on.
        auto maps = std::make_shared<std::vector<MapEntry>>();
        work.run([&files, catalogue, maps, folders] { *maps = catalogue->read(files, folders); },
                 [maps, done] { done(std::move(*maps)); });
    };
}

class InstalledContentTest : public testing::Test {
  protected:
    InstalledContentTest() {
        files.addFile("C:\\Games\\Quake\\id1\\pak0.pak",
                      Pack({{"maps/start.bsp", QuakeMap(World("Introduction"))},
                            {"maps/e1m1.bsp", QuakeMap(World("the Slipgate Complex"))}}));
        files.addFile("C:\\Games\\Quake\\id1\\maps\\dm4.bsp", QuakeMap(World("The Bad Place")));
        // The folder is spelt Arena while the rows say arena and ARENA, which is what tries the
        // lookup without regard to case.
        files.addFile("C:\\Games\\Quake\\Arena\\maps\\arenamap.bsp", QuakeMap(World("The Arena")));
        files.addFile("C:\\Games\\Quake2\\baseq2\\maps\\q2dm1.bsp", Quake2Map(World("The Edge")));
        content.setGameFolders("C:\\Games\\Quake\\", "C:\\Games\\Quake2\\");
    }

    MemoryFileSystem files;
    HeldWork work;
    // Declared last because it is built from files and work, and members are constructed in the
    // order of their declaration.
    InstalledContent content{files, work, HeldReads(files, work)};
};

TEST_F(InstalledContentTest, TheModificationFolderAndTheMapAreLookedForIgnoringCase) {
    using State = InstalledContent::State;
    // The message names the folders that were searched: id1 alone without a modification, "id1 or
    // arena" with one. A modification that is not there is told before the map is considered, so
    // ctf with the map start does not mention start.
    const struct {
        ServerRow row;
        State state;
        const char* missing;
        const char* title;
    } cases[] = {
        {Replied(ServerKind::DarkPlaces, "", "start"), State::Installed, "", "Introduction"},
        {Replied(ServerKind::DarkPlaces, "", "E1M1"), State::Installed, "", "the Slipgate Complex"},
        {Replied(ServerKind::NetQuake, "", "dm4"), State::Installed, "", "The Bad Place"},
        {Replied(ServerKind::DarkPlaces, "", "xyz"), State::Missing, "The map xyz is not in id1.",
         ""},
        {Replied(ServerKind::DarkPlaces, "arena", "arenamap"), State::Installed, "", "The Arena"},
        {Replied(ServerKind::DarkPlaces, "ARENA", "e1m1"), State::Installed, "",
         "the Slipgate Complex"},
        {Replied(ServerKind::DarkPlaces, "arena", "xyz"), State::Missing,
         "The map xyz is not in id1 or arena.", ""},
        // Found only in another modification's folder is not installed for this one.
        {Replied(ServerKind::DarkPlaces, "", "arenamap"), State::Missing,
         "The map arenamap is not in id1.", ""},
        {Replied(ServerKind::DarkPlaces, "ctf", "start"), State::Missing,
         "The modification ctf is not in C:\\Games\\Quake.", ""},
        {Replied(ServerKind::Quake2, "", "q2dm1"), State::Installed, "", "The Edge"},
        {Replied(ServerKind::Quake2, "", "start"), State::Missing,
         "The map start is not in baseq2.", ""},
        {Replied(ServerKind::Quake2, "arena", "q2dm1"), State::Missing,
         "The modification arena is not in C:\\Games\\Quake2.", ""},
        {ServerRow(), State::Unknown, "", ""},
    };
    for (const auto& c : cases) {
        // The game folder's listing first, then the maps it holds.
        for (int read = 0; read < 2; ++read) {
            content.check(c.row);
            work.finishAll();
        }
        // The first check asks for the listing, the second for the maps, and this third one gives
        // the verdict. All cases share one content, so folders read for earlier cases may be known
        // already.
        const InstalledContent::Verdict verdict = content.check(c.row);
        EXPECT_EQ(verdict.state, c.state) << c.row.modification << " " << c.row.map;
        EXPECT_EQ(verdict.missing, c.missing);
        EXPECT_EQ(verdict.title, c.title);
    }
}

TEST_F(InstalledContentTest, NothingIsKnownUntilTheReadsEndAndEachFolderIsReadOnce) {
    const ServerRow arena = Replied(ServerKind::DarkPlaces, "arena", "arenamap");
    EXPECT_EQ(content.check(arena).state, InstalledContent::State::Unknown);
    EXPECT_EQ(content.check(arena).state, InstalledContent::State::Unknown);
    ASSERT_EQ(work.held.size(), 1u) << "the game folder's listing, asked once";
    work.finishAll();
    // Asking takes the mark away, so the second call is false until another read ends.
    EXPECT_TRUE(content.takeChanged());
    EXPECT_FALSE(content.takeChanged());
    // The listing tells just that the folder is there; this check queues the read of its maps.
    EXPECT_EQ(content.check(arena).state, InstalledContent::State::Unknown);
    ASSERT_EQ(work.held.size(), 1u) << "the modification's maps";
    work.finishAll();
    EXPECT_TRUE(content.takeChanged());
    EXPECT_EQ(content.check(arena).state, InstalledContent::State::Installed);
    EXPECT_TRUE(work.held.empty());

    // Another game folder in the settings: what was known of the old one is forgotten, and a
    // read of the old one that ends late is dropped.
    files.addFile("D:\\Quake\\id1\\maps\\start.bsp", QuakeMap(World("Elsewhere")));
    const ServerRow start = Replied(ServerKind::DarkPlaces, "", "start");
    // Asked before the folders change, so whatever it queues ends after the change.
    content.check(start);
    content.setGameFolders("D:\\Quake\\", "C:\\Games\\Quake2\\");
    EXPECT_TRUE(content.takeChanged());
    content.check(start);
    work.finishAll();
    content.check(start);
    work.finishAll();
    // Both game folders hold a map called start, and the title tells which was read:
    // "Introduction" would be the old one.
    EXPECT_EQ(content.check(start).title, "Elsewhere");
    EXPECT_EQ(content.check(arena).missing, "The modification arena is not in D:\\Quake.");
}

}  // namespace
}  // namespace fd::test
