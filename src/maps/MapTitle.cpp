#include "maps/MapTitle.h"

#include <algorithm>

#include "maps/EntityText.h"

namespace fd {

namespace {

constexpr int32_t kQuakeVersion = 29;
constexpr int32_t kQuake2Version = 38;
constexpr size_t kQuakeHeader = 12;
constexpr size_t kQuake2Header = 16;
// Worlds are short; the first read takes a whole world in nearly every map.
constexpr uint64_t kFirstRead = 4096;

struct Lump {
    uint64_t offset = 0;
    uint64_t length = 0;
};

// Where the entity lump lies inside the map, for the two formats.
std::optional<Lump> EntityLump(const ByteSource& file, uint64_t start, uint64_t length) {
    if (length < kQuakeHeader) {
        return std::nullopt;
    }
    const auto header = file.read(start, std::min<uint64_t>(length, kQuake2Header));
    if (!header) {
        return std::nullopt;
    }
    size_t at = 0;
    if (LittleInt32(*header, 0) == kQuakeVersion) {
        at = 4;
    } else if (header->size() == kQuake2Header && header->compare(0, 4, "IBSP") == 0 &&
               LittleInt32(*header, 4) == kQuake2Version) {
        at = 8;
    } else {
        return std::nullopt;
    }
    const int32_t offset = LittleInt32(*header, at);
    const int32_t size = LittleInt32(*header, at + 4);
    if (offset < 0 || size < 0 || uint64_t(offset) > length ||
        uint64_t(size) > length - uint64_t(offset)) {
        return std::nullopt;
    }
    return Lump{start + uint64_t(offset), uint64_t(size)};
}

std::string OneLine(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') {
            c = ' ';
        }
    }
    return text;
}

// Reads the world on from where the last read ended, each read as long as all before it, until
// it closes or the lump, the limit or the budget ends.
std::optional<WorldReading> ReadWorldOf(const ByteSource& file, const Lump& lump,
                                        TitleBudget& budget) {
    WorldReader world;
    const uint64_t limit = std::min(lump.length, kWorldBytes);
    for (uint64_t done = 0; done < limit && !world.reading().complete;) {
        const uint64_t take = std::min({std::max(done, kFirstRead), limit - done, budget.left()});
        if (take == 0) {
            break;
        }
        budget.spend(take);
        const auto text = file.read(lump.offset + done, static_cast<size_t>(take));
        if (!text) {
            return std::nullopt;
        }
        world.read(*text);
        done += take;
    }
    return world.reading();
}

}  // namespace

std::optional<std::string> ReadMapTitle(const ByteSource& file, uint64_t start, uint64_t length,
                                        TitleBudget& budget) {
    if (budget.left() == 0) {
        return std::nullopt;
    }
    const auto lump = EntityLump(file, start, length);
    if (!lump) {
        return std::nullopt;
    }
    const auto world = ReadWorldOf(file, *lump, budget);
    if (!world || !world->complete || !world->message) {
        return std::nullopt;
    }
    return OneLine(*world->message);
}

}  // namespace fd
