/*
 * Builds the bytes of Quake maps, Quake II maps and packs in memory. Each offset is computed from
 * the sizes of the parts in front of it, and the parts are then joined in that same order, so
 * changing the order means changing the sums.
 */
#include "support/GameFiles.h"

namespace fd::test {

namespace {

constexpr int32_t kQuakeLumps = 15;
constexpr int32_t kQuake2Lumps = 19;
constexpr size_t kNameSize = 56;

// The header (magic and version, or the version alone) and the lumps, entities first.
std::string Map(const std::string& magic, int32_t lumps, const std::string& entities) {
    // The entity text starts right behind the lump table: 4 + 15 * 8 = 124 for Quake, 8 + 19 * 8 =
    // 160 for Quake II.
    const auto header = static_cast<int32_t>(magic.size()) + lumps * 8;
    std::string bytes = magic;
    bytes += Int32(header);
    bytes += Int32(static_cast<int32_t>(entities.size()));
    for (int32_t i = 1; i < lumps; ++i) {
        // Empty lumps point at the end of the entity text, so their offsets stay within the file.
        bytes += Int32(header + static_cast<int32_t>(entities.size())) + Int32(0);
    }
    return bytes + entities;
}

}  // namespace

std::string Int32(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    std::string bytes;
    for (int i = 0; i < 4; ++i) {
        bytes += static_cast<char>((bits >> (8 * i)) & 0xff);
    }
    return bytes;
}

std::string World(const std::string& message) {
    return "{\n\"classname\" \"worldspawn\"\n\"message\" \"" + message +
           "\"\n\"wad\" \"gfx/base.wad\"\n}\n{\n\"classname\" \"info_player_start\"\n}\n";
}

std::string QuakeMap(const std::string& entities) {
    return Map(Int32(29), kQuakeLumps, entities);
}

std::string Quake2Map(const std::string& entities) {
    return Map("IBSP" + Int32(38), kQuake2Lumps, entities);
}

std::string PackEntryBytes(const std::string& name56, int32_t offset, int32_t length) {
    std::string name = name56;
    // Pads a short name with NUL bytes and cuts a longer one, so an entry always takes 64 bytes.
    name.resize(kNameSize, '\0');
    return name + Int32(offset) + Int32(length);
}

std::string UnclosedWorld(size_t bytes) {
    std::string world = "{\n";
    const std::string pair = "\"classname\" \"worldspawn\"\n";
    // Only whole pairs go in, and spaces fill the rest: 60 bytes are 2 + 25 + 25 and 8 spaces.
    while (world.size() + pair.size() <= bytes) {
        world += pair;
    }
    world.resize(bytes, ' ');
    return world;
}

std::string UnclosedWorldPack(int entries, size_t lumpBytes) {
    const std::string map = QuakeMap(UnclosedWorld(lumpBytes));
    constexpr int32_t kHeader = 12;
    const auto directory = static_cast<int32_t>(kHeader + map.size());
    std::string pack = "PACK" + Int32(directory) + Int32(entries * 64) + map;
    for (int i = 0; i < entries; ++i) {
        pack += PackEntryBytes("maps/h" + std::to_string(i) + ".bsp", kHeader,
                               static_cast<int32_t>(map.size()));
    }
    return pack;
}

std::string Pack(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string data;
    std::string directory;
    constexpr int32_t kHeader = 12;
    for (const auto& [name, bytes] : files) {
        // Taken before the file's bytes are appended. Files of 5 and 7 bytes get offsets 12 and
        // 17, and the directory follows at 24.
        directory += PackEntryBytes(name, kHeader + static_cast<int32_t>(data.size()),
                                    static_cast<int32_t>(bytes.size()));
        data += bytes;
    }
    return "PACK" + Int32(kHeader + static_cast<int32_t>(data.size())) +
           Int32(static_cast<int32_t>(directory.size())) + data + directory;
}

}  // namespace fd::test
