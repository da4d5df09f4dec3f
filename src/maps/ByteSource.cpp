/*
 * Reads exact byte ranges from an open file or from memory and decodes little-endian numbers; a
 * range that does not fit gives nothing, never a shorter string.
 */
#include "maps/ByteSource.h"

namespace fd {

std::optional<std::string> FileBytes::read(uint64_t offset, size_t length) const {
    if (!holds(offset, length)) {
        return std::nullopt;
    }
    auto bytes = file_.read(offset, length);
    // The file may have shrunk since it was opened.
    if (!bytes || bytes->size() != length) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> MemoryBytes::read(uint64_t offset, size_t length) const {
    if (!holds(offset, length)) {
        return std::nullopt;
    }
    // holds() has kept offset within size(), so the cast loses nothing and substr cannot throw.
    return std::string(bytes_.substr(static_cast<size_t>(offset), length));
}

// The caller makes sure that four bytes lie at at; nothing is checked here. The bytes 26 00 00 00
// in hex give 38.
int32_t LittleInt32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return static_cast<int32_t>(value);
}

}  // namespace fd
