#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "maps/ByteSource.h"

namespace fd {

// One file inside a pack: its game path ("maps/e1m1.bsp") and where its bytes lie.
struct PackEntry {
    std::string name;
    uint32_t offset = 0;
    uint32_t length = 0;
};

// The directory of a pack, both games' format: "PACK", the directory's offset and length,
// then 64-byte entries of a 56-byte name, offset and length. Nothing for a file that is no
// pack or whose directory lies outside it; entries without a NUL in their name or whose bytes
// lie outside the file are left out.
std::optional<std::vector<PackEntry>> ReadPackDirectory(const ByteSource& pack);

}  // namespace fd
