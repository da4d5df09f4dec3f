#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fd::test {

// Map and pack files as the games write them, small enough to build in a test.

// A little-endian 32-bit number.
std::string Int32(int32_t value);

// The world entity with a message: {"classname" "worldspawn" "message" "..."}.
std::string World(const std::string& message);

// A Quake map (version 29) or a Quake II map ("IBSP" version 38) holding only the entity lump.
std::string QuakeMap(const std::string& entities);
std::string Quake2Map(const std::string& entities);

// A pack of files, each with its game path: "PACK", the directory's offset and length, the
// files, then the directory.
std::string Pack(const std::vector<std::pair<std::string, std::string>>& files);

// A directory entry as it lies in a pack: a 56-byte name, offset and length.
std::string PackEntryBytes(const std::string& name56, int32_t offset, int32_t length);

// Entity text of a world that runs on for this many bytes of keys and values without its
// closing brace, so a title search finds no end in it.
std::string UnclosedWorld(size_t bytes);

// A hostile pack: entries maps/h0.bsp, maps/h1.bsp, ... that all point at one Quake map whose
// entity lump is an unclosed world of lumpBytes.
std::string UnclosedWorldPack(int entries, size_t lumpBytes);

}  // namespace fd::test
