/*
 * Checks how many bytes the search for titles may read, for one world and for a whole pack.
 * RecordedBytes notes each part asked of a map in memory, and CountingFiles adds up what real
 * files return, so the tests judge the reads as well as the titles.
 */
#include <algorithm>
#include <utility>

#include "GameFolder.h"
#include "maps/EntityText.h"
#include "maps/MapTitle.h"

namespace fd::test {
namespace {

using Maps = std::vector<MapEntry>;

// Bytes in memory that remember every part asked of them.
class RecordedBytes : public ByteSource {
  public:
    explicit RecordedBytes(std::string bytes) : bytes_(std::move(bytes)), memory_(bytes_) {}
    uint64_t size() const override { return memory_.size(); }
    std::optional<std::string> read(uint64_t offset, size_t length) const override {
        reads.emplace_back(offset, length);
        return memory_.read(offset, length);
    }
    mutable std::vector<std::pair<uint64_t, size_t>> reads;

  private:
    // Must stay declared before memory_, which is built from it: members are initialised in the
    // order of declaration.
    std::string bytes_;
    MemoryBytes memory_;
};

constexpr size_t kLumpStart = 124;  // after a Quake map's header

// A world of exactly the given length that closes with its last byte.
std::string ClosedWorldOf(size_t bytes) {
    // The start has 24 characters and the end two, so a world of 10000 bytes gets 9974 letters. A
    // length below 26 would wrap around.
    const std::string start = "{\"message\" \"Far\" \"wad\" \"";
    return start + std::string(bytes - start.size() - 2, 'w') + "\"}";
}

// ClosedWorldOf puts the title at the front, yet it counts only if the closing brace also falls
// within the limit.
TEST(MapTitleTest, ASearchReadsTheWorldOnceFromItsStartAndNoMoreThan64KiB) {
    struct Case {
        const char* what;
        std::string entities;
        std::optional<std::string> title;
    };
    const std::vector<Case> cases = {
        {"a short world", World("Near"), "Near"},
        {"a world longer than the first read", ClosedWorldOf(10000), "Far"},
        {"a world that closes with the limit's last byte", ClosedWorldOf(kWorldBytes), "Far"},
        {"a world that closes one byte later", ClosedWorldOf(kWorldBytes + 1), std::nullopt},
        {"a world of a MiB that never closes", UnclosedWorld(1 << 20), std::nullopt},
    };
    for (const Case& c : cases) {
        const RecordedBytes map(QuakeMap(c.entities));
        TitleBudget budget(kPackTitleBytes);
        EXPECT_EQ(ReadMapTitle(map, 0, map.size(), budget), c.title) << c.what;
        // Each read of the world must start where the last one ended: after 4096 bytes at 124 the
        // next must be at 4220. That rules out both gaps and second reads.
        uint64_t next = kLumpStart;
        for (const auto& [offset, length] : map.reads) {
            if (offset < kLumpStart) {
                continue;  // the header
            }
            EXPECT_EQ(offset, next) << c.what;
            next = offset + length;
        }
        const uint64_t read = next - kLumpStart;
        EXPECT_EQ(read, std::min<uint64_t>(kWorldBytes, c.entities.size())) << c.what;
        // Only the world's bytes are taken from the budget, not the header's.
        EXPECT_EQ(budget.left(), kPackTitleBytes - read) << c.what;
    }
}

// A pack of entries that all point at one map whose world never closes within the limit, then
// one map with a title.
std::string SpentPack(int unclosed) {
    const std::string endless = QuakeMap(UnclosedWorld(kWorldBytes + 1000));
    const std::string titled = QuakeMap(World("Last"));
    constexpr int32_t kHeader = 12;
    const auto directory = static_cast<int32_t>(kHeader + endless.size() + titled.size());
    std::string pack = "PACK" + Int32(directory) + Int32((unclosed + 1) * 64) + endless + titled;
    for (int i = 0; i < unclosed; ++i) {
        pack += PackEntryBytes("maps/h" + std::to_string(i) + ".bsp", kHeader,
                               static_cast<int32_t>(endless.size()));
    }
    return pack + PackEntryBytes("maps/last.bsp", kHeader + static_cast<int32_t>(endless.size()),
                                 static_cast<int32_t>(titled.size()));
}

TEST_F(GameFolderTest, APacksTitleSearchesStopAt16MiBAndLaterMapsAreListedWithoutATitle) {
    // 16 MiB over 64 KiB is 256 searches. After 255 unclosed worlds one search is left and the
    // last map gets its title; after 256 none is.
    const int searchesInBudget = static_cast<int>(kPackTitleBytes / kWorldBytes);
    for (const auto& [unclosed, title] :
         {std::pair{searchesInBudget - 1, "Last"}, std::pair{searchesInBudget, ""}}) {
        put("id1/pak0.pak", SpentPack(unclosed));
        const Maps maps = read(Game::Quake);
        // Must hold before back() and end() - 1 are used, as both need a list that is not empty.
        ASSERT_EQ(maps.size(), size_t(unclosed + 1));
        EXPECT_EQ(maps.back(), (MapEntry{"last", title, "id1/pak0.pak"})) << unclosed;
        EXPECT_TRUE(std::all_of(maps.begin(), maps.end() - 1,
                                [](const MapEntry& map) { return map.title.empty(); }));
    }
}

// The real files, counting every byte read through them.
class CountingFiles : public PosixFileSystem {
  public:
    std::unique_ptr<FileReader> openForReading(const std::string& path) const override {
        auto file = PosixFileSystem::openForReading(path);
        return file ? std::make_unique<Counted>(std::move(file), bytesRead) : nullptr;
    }
    mutable uint64_t bytesRead = 0;

  private:
    class Counted : public FileReader {
      public:
        Counted(std::unique_ptr<FileReader> file, uint64_t& count)
            : file_(std::move(file)), count_(count) {}
        FileStamp stamp() const override { return file_->stamp(); }
        std::optional<std::string> read(uint64_t offset, size_t length) const override {
            auto bytes = file_->read(offset, length);
            // Counts what came back, not what was asked for; a failed read adds nothing.
            count_ += bytes ? bytes->size() : 0;
            return bytes;
        }

      private:
        std::unique_ptr<FileReader> file_;
        // Refers to bytesRead of the CountingFiles that opened it, so a reader must not outlive
        // that object.
        uint64_t& count_;
    };
};

TEST_F(GameFolderTest, AnEightMiBPackOf2000EntriesAtOneEndlessWorldReadsAtMost16MiB) {
    constexpr int kEntries = 2000;
    constexpr size_t kPack = 8 << 20;
    // Takes the directory's 128000 bytes, the 12 of the pack's header and the 124 of the map's
    // from 8 MiB, which leaves a world of 8260472 bytes. Searching 64 KiB of it for every entry,
    // without a common budget, would come to 125 MiB of reads.
    const std::string pack = UnclosedWorldPack(kEntries, kPack - kEntries * 64 - 12 - kLumpStart);
    ASSERT_EQ(pack.size(), kPack);
    put("id1/pak0.pak", pack);
    CountingFiles counting;
    const Maps maps = catalogue.read(counting, game.path() + "/", Game::Quake, "");
    ASSERT_EQ(maps.size(), size_t(kEntries));
    EXPECT_EQ(maps.front(), (MapEntry{"h0", "", "id1/pak0.pak"}));
    EXPECT_EQ(maps.back(), (MapEntry{"h1999", "", "id1/pak0.pak"}));
    // The titles' budget, the directory, and a header for each entry.
    EXPECT_LE(counting.bytesRead, kPackTitleBytes + 12 + kEntries * (64 + 16));
}

}  // namespace
}  // namespace fd::test
