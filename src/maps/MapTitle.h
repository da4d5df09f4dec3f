#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "maps/ByteSource.h"

namespace fd {

// The title of the map whose BSP lies at start, length bytes long, in a file (a loose map, or
// a pack that holds it): the world's "message" in the entity lump, read without the rest of
// the map. Quake's version 29 and Quake II's "IBSP" version 38 are read; nothing for any other
// file, a lump outside the map, or entities that do not read. Control characters become
// blanks, so a title is one line.
std::optional<std::string> ReadMapTitle(const ByteSource& file, uint64_t start, uint64_t length);

}  // namespace fd
