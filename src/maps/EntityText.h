#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fd {

// What the start of an entity lump says about the world, the lump's first entity.
struct WorldReading {
    // The entity closed: the reading is final.
    bool complete = false;
    // Its "message" key, the map's title; nothing when the world has none or the text is no
    // entity the game could read.
    std::optional<std::string> message;
};

// Reads the first entity of an entity lump's text, as far as the text goes: { "key" "value"
// ... }. A NUL ends the text, as it ends it for the game. Text that stops before the closing
// brace is not complete, so a caller can read on.
WorldReading ReadWorld(std::string_view text);

}  // namespace fd
