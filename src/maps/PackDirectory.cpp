/*
 * Reads a pack's directory: the header gives the offset and length of a table, whose entries each
 * hold a name, an offset and a length. A bad header or table yields nothing at all, while a bad
 * entry is only left out. The entries returned lie wholly inside the pack, so a caller can read
 * their bytes by offset and length.
 */
#include "maps/PackDirectory.h"

#include <cstring>

namespace fd {

namespace {

constexpr size_t kHeaderSize = 12;
constexpr size_t kEntrySize = 64;
constexpr size_t kNameSize = 56;

std::optional<PackEntry> ReadEntry(const std::string& directory, size_t at,
                                   const ByteSource& pack) {
    const char* name = directory.data() + at;
    // The search stays within the name field: a name that fills all 56 bytes has no end, and its
    // entry is left out.
    const void* end = std::memchr(name, '\0', kNameSize);
    if (end == nullptr) {
        return std::nullopt;
    }
    const int32_t offset = LittleInt32(directory, at + kNameSize);
    const int32_t length = LittleInt32(directory, at + kNameSize + 4);
    if (offset < 0 || length < 0 || !pack.holds(uint64_t(offset), uint64_t(length))) {
        return std::nullopt;
    }
    return PackEntry{std::string(name, static_cast<const char*>(end)), uint32_t(offset),
                     uint32_t(length)};
}

}  // namespace

std::optional<std::vector<PackEntry>> ReadPackDirectory(const ByteSource& pack) {
    const auto header = pack.read(0, kHeaderSize);
    if (!header || header->compare(0, 4, "PACK") != 0) {
        return std::nullopt;
    }
    const int32_t offset = LittleInt32(*header, 4);
    const int32_t length = LittleInt32(*header, 8);
    if (offset < 0 || length < 0 || !pack.holds(uint64_t(offset), uint64_t(length))) {
        return std::nullopt;
    }
    // The engines count whole entries only.
    const size_t count = size_t(length) / kEntrySize;
    // A length of 200 counts as three entries: 192 bytes are read and the last 8 ignored.
    const auto directory = pack.read(uint64_t(offset), count * kEntrySize);
    if (!directory) {
        return std::nullopt;
    }
    std::vector<PackEntry> entries;
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (auto entry = ReadEntry(*directory, i * kEntrySize, pack)) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

}  // namespace fd
